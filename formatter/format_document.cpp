#include "formatter/format_document.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/text.h"
#include "formatter/layout.h"
#include "formatter/paged_index.h"
#include "formatter/text_file.h"

namespace formatter {

namespace {

constexpr std::string_view HeadingMark = "%%";

bool IsFile(const struct stat& info, const TempFile& file) {
    return file.made && std::uint64_t(info.st_dev) == file.device &&
           std::uint64_t(info.st_ino) == file.inode;
}

// One run's state: the settings, the two lists and the first faulty line.
class Run {
  public:
    Run(const FormatterOptions& options, FormatterReporter& reporter)
        : options_(options),
          reporter_(reporter),
          contentsMarker_(common::UpperStr(options.contentsMarker)),
          index_(options) {}

    bool FirstPass(const std::string& sourceName);
    bool SecondPass(const std::string& outputName);

    FormatResult result;

  private:
    bool Fail(int code, const char* action, std::string_view name) {
        result.error = {code, action, std::string(name)};
        return false;
    }
    void ResetCounters() {
        lineNo_ = 0;
        page_ = 1;
        linesToBreak_ = options_.linesPerPage;
    }
    // Counts a line; true when it starts a new page (its number is a multiple of
    // linesPerPage; never when linesPerPage is 0 or less).
    bool CountLine() {
        ++lineNo_;
        if (--linesToBreak_ != 0) return false;
        linesToBreak_ = options_.linesPerPage;
        ++page_;
        return true;
    }
    // How many lines may follow one another on one page: only the first of them may start
    // a page (and get a page header before it in pass 1).
    std::size_t LinesBeforeHeader() const {
        if (linesToBreak_ <= 0) return SIZE_MAX;  // no page breaks
        if (linesToBreak_ > 1) return std::size_t(linesToBreak_ - 1);
        return std::size_t(options_.linesPerPage);  // the next line starts a page
    }
    // Counts lines that follow a counted one on the same page (see LinesBeforeHeader).
    void CountMoreLines(std::size_t n) {
        lineNo_ += std::int64_t(n);
        linesToBreak_ -= std::int64_t(n);
    }
    void ProcessSourceLine(std::string& line);
    void WriteContents(LineWriter& out);
    void WriteIndex(LineWriter& out);

    const FormatterOptions& options_;
    FormatterReporter& reporter_;
    const std::string contentsMarker_;
    std::vector<std::string> contents_;
    PagedIndex index_;
    std::int64_t lineNo_ = 0;
    std::int64_t page_ = 1;
    std::int64_t linesToBreak_ = 0;  // lines until the next page break; below 0: none come
    // The intermediate file pass 1 made is result.tempFile: another run in the same
    // directory makes the name anew for its own, which pass 2 must neither read nor delete.
    std::uint64_t tempSize_ = 0;  // the bytes pass 1 wrote into it
    bool IsOurTempFile(int fd) const {
        struct stat info;
        return ::fstat(fd, &info) == 0 && IsFile(info, result.tempFile);
    }
};

bool Run::FirstPass(const std::string& sourceName) {
    // A lone line feed ends a source line too: files written on this system end their
    // lines that way, and would otherwise become one line cut at 255 characters.
    LineReader source(LoneLineFeed::EndsLine);
    if (int e = source.Open(sourceName)) return Fail(e, "opening", sourceName);
    // Creating the intermediate file anew would remove the source's name. (A link of that
    // name leading to the source is only a link: it is removed, the source stays.)
    if (source.IsFile(TempFileName, Links::Refuse))
        return Fail(EINVAL, "the source is the intermediate file", sourceName);
    source.Watch('%');
    LineWriter temp;
    if (int e = temp.CreateAnew(TempFileName)) return Fail(e, "creating", TempFileName);
    struct stat made;
    if (::fstat(temp.Descriptor(), &made) != 0) return Fail(errno, "creating", TempFileName);
    result.tempFile = {true, std::uint64_t(made.st_dev), std::uint64_t(made.st_ino)};
    ResetCounters();
    result.firstErrorLine = 0;
    reporter_.PassStarted(1);

    std::string_view view;
    std::string line;
    LineReader::PlainLines plain;
    for (;;) {
        // Most lines hold no macro and go out as they came in: runs of them up to the next
        // page break are taken and written at once.
        if (source.ReadPlainLines(LinesBeforeHeader(), plain) != 0) {
            if (CountLine()) temp.WriteLine(PageHeader(page_, options_));
            const std::int64_t first = lineNo_;
            CountMoreLines(plain.count - 1);
            reporter_.LinesDone(page_, first, lineNo_);
            temp.Write(plain.bytes);
            if (temp.Error()) return Fail(temp.Error(), "writing", TempFileName);
            continue;
        }
        if (!source.ReadLine(view)) break;
        if (CountLine()) temp.WriteLine(PageHeader(page_, options_));
        reporter_.LineDone(page_, lineNo_);
        // Every macro holds a "%": other lines go through untouched and uncopied.
        if (!source.LineMayHoldWatched() || view.find('%') == std::string_view::npos) {
            temp.WriteLine(view);
        } else {
            line.assign(view);
            ProcessSourceLine(line);
            temp.WriteLine(line);
        }
        if (temp.Error()) return Fail(temp.Error(), "writing", TempFileName);
    }
    if (source.Error()) return Fail(source.Error(), "reading", sourceName);
    if (int e = source.Close()) return Fail(e, "closing", sourceName);
    if (int e = temp.Close()) return Fail(e, "writing", TempFileName);
    tempSize_ = temp.BytesWritten();
    return true;
}

void Run::ProcessSourceLine(std::string& line) {
    // Decided on the line as read: removing the index markers can make or break a "%%".
    const bool heading = line.starts_with(HeadingMark);
    IndexMarkers found =
        TakeIndexTerms(line, [this](std::string_view term) { index_.Add(term, page_); });
    if (found == IndexMarkers::Unmatched) {
        if (result.firstErrorLine == 0) result.firstErrorLine = lineNo_;
        reporter_.PossibleError(lineNo_);
    }
    if (heading) {
        line.erase(0, HeadingMark.size());  // the markers may have left less
        contents_.push_back(ContentsEntry(line, page_, options_));
    }
}

bool Run::SecondPass(const std::string& outputName) {
    LineReader temp(LoneLineFeed::IsCharacter);  // our own file: the headers hold CR LF FF LF
    // Only the file pass 1 made is read: no link planted since then under its name, nor
    // the file another run in this directory has made anew there.
    if (int e = temp.Open(TempFileName, Links::Refuse)) return Fail(e, "opening", TempFileName);
    if (!IsOurTempFile(temp.Descriptor())) return Fail(EBUSY, TempFileTakenAction, TempFileName);
    // Another program may cut it short in place, before or while it is read: what is left
    // (or zero bytes where pass 1 wrote on) is not the document.
    if (int e = temp.ExpectSize(tempSize_)) return Fail(e, "reading", TempFileName);
    // Both markers hold a "~" (unless a caller chose a contents marker without one).
    const bool watching = contentsMarker_.find('~') != std::string::npos;
    if (watching) temp.Watch('~');
    ResetCounters();
    // An output written over the intermediate file would be deleted with it.
    if (temp.IsFile(outputName))
        return Fail(EINVAL, "the output is the intermediate file", outputName);
    LineWriter out;
    if (int e = out.CreateReplacing(outputName)) return Fail(e, "creating", outputName);
    // The copies' source is the intermediate file: where reading it failed, that is the
    // fault, not the output.
    auto outFailed = [&](int e) {
        return out.SourceFailed() ? Fail(e, "reading", TempFileName)
                                  : Fail(e, "writing", outputName);
    };
    reporter_.PassStarted(2);

    // Nearly every line goes out as it came in: runs of such lines are copied as one span
    // of the intermediate file, without passing through this process.
    LineReader::Span run;
    auto copyRun = [&] {
        if (run.length != 0) out.CopyFrom(temp.Descriptor(), run.offset, run.length);
        run = {};
    };
    std::string_view line;
    LineReader::PlainLines plain;
    for (;;) {
        // Lines without the watched character hold no marker.
        if (watching && temp.ReadPlainLines(LinesBeforeHeader(), plain) != 0) {
            CountLine();
            const std::int64_t first = lineNo_;
            CountMoreLines(plain.count - 1);
            reporter_.LinesDone(page_, first, lineNo_);
            if (run.length != 0 && run.offset + run.length == plain.offset) {
                run.length += plain.bytes.size();
            } else {
                copyRun();
                run = {plain.offset, plain.bytes.size()};
            }
            continue;
        }
        if (!temp.ReadLine(line)) break;
        CountLine();
        reporter_.LineDone(page_, lineNo_);
        const bool marker = temp.LineMayHoldWatched() && (ContainsMarker(line, contentsMarker_) ||
                                                          ContainsMarker(line, IndexMarker));
        LineReader::Span span = temp.VerbatimSpan();
        if (!marker && span.length != 0) {
            if (run.length != 0 && run.offset + run.length == span.offset) {
                run.length += span.length;
            } else {
                copyRun();
                run = span;
            }
            continue;
        }
        copyRun();
        if (!marker)
            out.WriteLine(line);
        else if (ContainsMarker(line, contentsMarker_))
            WriteContents(out);
        else
            WriteIndex(out);
        if (out.Error()) return outFailed(out.Error());
    }
    copyRun();
    // Copies come from the intermediate file too: when reading it failed, so may they.
    if (temp.Error()) return Fail(temp.Error(), "reading", TempFileName);
    if (out.Error()) return outFailed(out.Error());
    if (int e = out.Close()) return outFailed(e);
    if (int e = temp.Close()) return Fail(e, "closing", TempFileName);
    if (int e = RemoveTempFile(result.tempFile)) return Fail(e, "deleting", TempFileName);
    result.tempFile = {};
    return true;
}

void Run::WriteContents(LineWriter& out) {
    for (const std::string& entry : contents_) {
        out.WriteLine(entry);
        CountLine();
        reporter_.LineDone(page_, lineNo_);
    }
    out.WriteLine(options_.optimizeForPrinting ? "\r\n\f" : "\r\n");
}

void Run::WriteIndex(LineWriter& out) {
    const std::string lead(options_.leadingSpaces, ' ');
    const std::size_t columns = std::size_t(IndexColumns(options_));
    std::size_t k = 0;
    index_.ForEachEntry([&](std::string_view entry) {
        ++k;
        if (k % columns != 0) {
            out.Write(lead);
            out.Write(entry);
        } else {
            out.Write("   ");
            out.WriteLine(entry);
        }
        CountLine();
        reporter_.LineDone(page_, lineNo_);
    });
    out.WriteLine("");
}

}  // namespace

FormatResult FormatDocument(std::string_view sourceName, std::string_view outputName,
                            const FormatterOptions& options, FormatterReporter& reporter) {
    Run run(options, reporter);
    if (run.FirstPass(std::string(sourceName))) run.SecondPass(std::string(outputName));
    return run.result;
}

int RemoveTempFile(const TempFile& file) {
    struct stat info;
    if (!file.made) return 0;
    if (::lstat(TempFileName, &info) != 0) return errno == ENOENT ? 0 : errno;
    // Not when another run has made the name anew since.
    if (!IsFile(info, file)) return 0;
    return ::unlink(TempFileName) == 0 || errno == ENOENT ? 0 : errno;
}

std::string DescribeFileError(const FileError& error) {
    return "Run-time error " + std::to_string(error.code) + ": " + std::strerror(error.code) +
           " (" + error.action + " " + error.fileName + ")";
}

}  // namespace formatter
