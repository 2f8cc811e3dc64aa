#pragma once
// The search for the next line end, where most of a formatter run's time goes: it looks at
// 32 or 16 bytes at a time where the processor can, and notes on the way whether a watched
// character (the one every macro holds) comes before the line end.

#include <cstddef>

namespace formatter {

struct LineEndScan {
    std::size_t at;    // the first CR, Ctrl-Z (or LF, when it ends lines) in [from, to), or to
    bool watchedSeen;  // the watched character stands in [from, at)
};

// One byte at a time; the reference for the others.
LineEndScan ScanBytes(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                      char watched);
LineEndScan ScanSse2(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                     char watched);
// Only where the processor has AVX2 (see HaveAvx2()).
LineEndScan ScanAvx2(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                     char watched);
bool HaveAvx2();

// The fastest of the above that this processor runs, chosen once: a reader calls it for
// every line, and the choice made on each call cost as much as a short line's scan.
using LineEndScanner = LineEndScan (*)(const char* data, std::size_t from, std::size_t to,
                                       bool lineFeedEnds, char watched);
LineEndScanner FastestScanner();
LineEndScan ScanForLineEnd(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                           char watched);

}  // namespace formatter
