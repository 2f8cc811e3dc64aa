#pragma once
// texor's console report of a run: the passes, the progress, and the lines with an
// unmatched index marker. On a terminal a progress line for every line worked on, each
// overwriting the last; into a file or a pipe (a log) every text on a line of its own and
// the progress once per page, so that the log stays readable and small.

#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/formatter_options.h"
#include "texor/console.h"

namespace texor {

class ProgressReporter final : public formatter::FormatterReporter {
  public:
    ProgressReporter(Console& console, std::string_view sourceName);

    void PassStarted(int pass) override;
    void LineDone(std::int64_t page, std::int64_t lineNo) override;
    void LinesDone(std::int64_t page, std::int64_t firstLineNo, std::int64_t lastLineNo) override;
    void PossibleError(std::int64_t lineNo) override;

  private:
    void Rebuild(std::int64_t page, std::int64_t lineNo);
    void NextLineNumber();

    void PageDone(std::int64_t page, std::int64_t lineNo);

    Console& console_;
    const bool overwrite_;      // on a terminal: every line, back to column 1 after each
    const std::string prefix_;  // "Working on <source>, Page "
    // The last progress line. A document has millions of lines, so the next one is made
    // by counting up the digits of this one rather than by formatting it anew.
    std::string text_;
    std::size_t lineDigitsAt_ = 0;
    std::int64_t page_ = -1;
    std::int64_t lineNo_ = -1;
};

}  // namespace texor
