/*
 * Turns progress calls into console text in one of two ways, chosen once by whether the console is
 * a terminal. On a terminal text_ is rewritten in place for each document line; otherwise a page
 * is reported once, when its number differs from the last one. page_ and lineNo_ describe what
 * text_ holds, so code that changes one must keep the others in step.
 */
#include "texor/progress_reporter.h"

namespace texor {

namespace {

constexpr std::string_view LineLabel = ", Line ";

}  // namespace

ProgressReporter::ProgressReporter(Console& console, std::string_view sourceName)
    : console_(console),
      overwrite_(console.IsTerminal()),
      prefix_("Working on " + std::string(sourceName) + ", Page ") {}

void ProgressReporter::PassStarted(int pass) {
    if (pass == 1) {
        console_.WriteLine("First pass...");
    } else {
        if (overwrite_) console_.WriteLine("");  // ends the last progress line
        console_.WriteLine("Second pass...");
    }
    // With -1 as the last page, the next call formats its text in full, and a log reports the page
    // again in the new pass.
    page_ = lineNo_ = -1;
    console_.Flush();
}

void ProgressReporter::Rebuild(std::int64_t page, std::int64_t lineNo) {
    text_ = prefix_;
    text_ += std::to_string(page);
    text_ += LineLabel;
    lineDigitsAt_ = text_.size();
    text_ += std::to_string(lineNo);
}

// Carries from the right, never left of lineDigitsAt_: 1299 becomes 1200 in the loop, then 1300.
void ProgressReporter::NextLineNumber() {
    std::size_t i = text_.size();
    while (i > lineDigitsAt_ && text_[i - 1] == '9')
        text_[--i] = '0';
    if (i > lineDigitsAt_)
        ++text_[i - 1];
    else
        text_.insert(lineDigitsAt_, 1, '1');  // 999 -> 1000
}

void ProgressReporter::LineDone(std::int64_t page, std::int64_t lineNo) {
    if (!overwrite_) {
        if (page != page_) PageDone(page, lineNo);
        return;
    }
    // Counting up is valid only from the line just before on the same page; above 1, the digits
    // already in text_ are a positive number.
    if (page == page_ && lineNo == lineNo_ + 1 && lineNo > 1)
        NextLineNumber();
    else
        Rebuild(page, lineNo);
    page_ = page;
    lineNo_ = lineNo;
    console_.Write(text_);
    console_.ReturnToLineStart();
}

void ProgressReporter::LinesDone(std::int64_t page, std::int64_t firstLineNo,
                                 std::int64_t lastLineNo) {
    if (overwrite_) {
        for (std::int64_t lineNo = firstLineNo; lineNo <= lastLineNo; ++lineNo)
            LineDone(page, lineNo);
    } else if (page != page_) {
        PageDone(page, firstLineNo);
    }
}

void ProgressReporter::PageDone(std::int64_t page, std::int64_t lineNo) {
    Rebuild(page, lineNo);
    page_ = page;
    lineNo_ = lineNo;
    console_.WriteLine(text_);
}

void ProgressReporter::PossibleError(std::int64_t lineNo) {
    // Moves off the progress line, which the message would otherwise overwrite.
    if (overwrite_) console_.WriteLine("");
    console_.Write("Possible error in line #");
    console_.WriteNumber(lineNo);
    console_.WriteLine("");
}

}  // namespace texor
