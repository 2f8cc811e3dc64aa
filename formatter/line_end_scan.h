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

// Runs of plain lines: from the start of a line on, the lines that end in CR LF before
// `to`, hold at most maxLength characters and no Ctrl-Z, no watched character (when
// watching) and no lone line feed (when it ends lines); up to maxLines of them.
struct PlainLinesScan {
    std::size_t lines;
    std::size_t end;  // where the first line not taken starts
};
struct PlainLinesRule {
    std::size_t maxLines;
    std::size_t maxLength;
    bool lineFeedEnds;
    bool watching;
    char watched;
};
// One line at a time with the scanner; the reference for the others.
PlainLinesScan ScanPlainLinesByLine(const char* data, std::size_t from, std::size_t to,
                                    const PlainLinesRule& rule, LineEndScanner scan);
// 64 bytes at a time, each block looked at once however many lines it holds; only where
// the processor has AVX2. Near `to` it goes on line by line.
PlainLinesScan ScanPlainLinesAvx2(const char* data, std::size_t from, std::size_t to,
                                  const PlainLinesRule& rule);
using PlainLinesScanner = PlainLinesScan (*)(const char* data, std::size_t from, std::size_t to,
                                             const PlainLinesRule& rule);
// The fastest that this processor runs.
PlainLinesScanner FastestPlainLinesScanner();

}  // namespace formatter
