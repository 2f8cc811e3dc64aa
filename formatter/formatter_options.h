#pragma once
// The formatter's settings and the events it reports while it runs.

#include <cstdint>
#include <string>

namespace formatter {

inline constexpr const char* TexorContentsMarker = "%~CONTENTS";
inline constexpr const char* IdeContentsMarker = "~CONTENTS";
inline constexpr const char* IndexMarker = "%~INDEX";
// The intermediate file, in the current directory.
inline constexpr const char* TempFileName = "texor.$$$";
// The action of the error that ends a run whose intermediate file another run, in the
// same directory, has made anew meanwhile: the file of that name is the other run's.
inline constexpr const char* TempFileTakenAction = "another run has made anew";

// Defaults are texor's.
struct FormatterOptions {
    std::int16_t linesPerPage = 63;    // 0 or less: no page breaks at all
    std::uint8_t contentsWidth = 68;   // contents text with dot leader, indentation included
    std::uint8_t leadingSpaces = 3;    // before contents entries and all index columns but the last
    std::uint8_t indentCount = 4;      // per heading level; also narrows the index entries
    std::uint8_t indexColumns = 2;     // 1 to 4 in use; 0 counts as 1
    std::string pageTitle;             // empty: "Page n" centred
    bool optimizeForPrinting = false;  // form feeds at page breaks and after the contents
    std::string contentsMarker = TexorContentsMarker;
};

// Receives the progress of a run. Line and page numbers count from 1 and are 64-bit, so
// they stay right in documents of any length.
class FormatterReporter {
  public:
    virtual ~FormatterReporter() = default;
    // Pass 1 before its first line; pass 2 once pass 1 has closed its files.
    virtual void PassStarted(int /*pass*/) {}
    // After the counters of a line, or of an entry written in place of a marker, went on.
    virtual void LineDone(std::int64_t /*page*/, std::int64_t /*lineNo*/) {}
    // The same for the lines firstLineNo..lastLineNo, all on one page.
    virtual void LinesDone(std::int64_t page, std::int64_t firstLineNo, std::int64_t lastLineNo) {
        for (std::int64_t lineNo = firstLineNo; lineNo <= lastLineNo; ++lineNo)
            LineDone(page, lineNo);
    }
    // A source line holds one index marker without the other; the run goes on.
    virtual void PossibleError(std::int64_t /*lineNo*/) {}
};

}  // namespace formatter
