#include "formatter/format_document.h"
#include "formatter/window_reader.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace formatter {
namespace {

namespace fs = std::filesystem;

// Records every event in order, as texor and the IDE would see them.
class RecordingReporter : public FormatterReporter {
  public:
    void PassStarted(int pass) override { events.push_back("pass " + std::to_string(pass)); }
    // Line progress goes into counters and not into events, so tests can compare the list of
    // passes and errors without an entry for each line.
    void LineDone(std::int64_t page, std::int64_t lineNo) override {
        lastPage = page;
        lastLine = lineNo;
        ++linesDone;
    }
    void PossibleError(std::int64_t lineNo) override {
        events.push_back("error " + std::to_string(lineNo));
    }
    std::vector<std::string> events;
    std::int64_t lastPage = 0, lastLine = 0, linesDone = 0;
};

// Each test runs in a directory of its own, where "texor.$$$" is made.
class FormatDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = scratch_.Path().string();
        ASSERT_FALSE(dir_.empty());
        // The working directory belongs to the whole process. It is saved here so that TearDown
        // can go back to it before scratch_ is destroyed with the fixture.
        home_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override { fs::current_path(home_); }

    static void WriteFile(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR, LF and Ctrl-Z bytes as given, and the unnamed stream is closed by
        // the end of the statement, before the formatter opens the file.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Formats the given source bytes and returns the output bytes.
    std::string Format(const std::string& source, const FormatterOptions& options = {}) {
        WriteFile("doc.txr", source);
        result_ = FormatDocument("doc.txr", "doc.doc", options, reporter_);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a string. After a failure the test goes on with whatever doc.doc holds.
        // reporter_ is not cleared between calls, so a test that compares events should format
        // just once.
        EXPECT_TRUE(result_.Ok()) << DescribeFileError(result_.error);
        EXPECT_FALSE(fs::exists(TempFileName));
        return ReadFile("doc.doc");
    }
    static std::string NumberedLines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "L" + std::to_string(i) + "\r\n";
        return text;
    }

    testsupport::ScratchDir scratch_{"formatter-run"};
    std::string dir_;
    fs::path home_;
    RecordingReporter reporter_;
    FormatResult result_;
};

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}
// The odd blank goes right: "Page 2" has 36 blanks on both sides, "Page 10" has 35 on the left and
// 36 on the right, always 78 characters in all.
std::string Centred(int page) {
    std::string text = "Page " + std::to_string(page);
    std::size_t left = (78 - text.size()) / 2;
    return Blanks(left) + text + Blanks(78 - text.size() - left);
}
// Four lines: an empty one, the page line and two more empty ones. PageHeader itself ends one line
// end earlier; the last one is added when the header is written out.
std::string Header(int page) {
    return "\r\n" + Centred(page) + "\r\n\r\n\r\n";
}

TEST_F(FormatDocumentTest, EmptySourceGivesEmptyOutput) {
    EXPECT_EQ(Format(""), "");
    EXPECT_TRUE(fs::exists("doc.doc"));
    // Both passes run even when there is not a single line to format.
    EXPECT_EQ(reporter_.events, (std::vector<std::string>{"pass 1", "pass 2"}));
    EXPECT_EQ(result_.firstErrorLine, 0);
}

TEST_F(FormatDocumentTest, HeaderStandsBeforeEveryMultipleOfLinesPerPage) {
    std::string output = Format(NumberedLines(200));
    std::string expected;
    for (int i = 1; i <= 200; ++i) {
        if (i % 63 == 0) expected += Header(i / 63 + 1);
        expected += "L" + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(output, expected);
    EXPECT_NE(output.find("L62\r\n" + Header(2) + "L63\r\n"), std::string::npos);
    EXPECT_NE(output.find("L188\r\n" + Header(4) + "L189\r\n"), std::string::npos);
    EXPECT_EQ(output.find("Page 5"), std::string::npos);
    EXPECT_EQ(output.find("Page 1 "), std::string::npos);  // page 1 has no header
    // Pass 2 counts the header lines too: 200 + 3 headers of 4 lines.
    EXPECT_EQ(reporter_.lastLine, 212);
}

TEST_F(FormatDocumentTest, OneLinePerPageAndPrintingLayout) {
    FormatterOptions options;
    options.linesPerPage = 1;
    EXPECT_EQ(Format("a\r\nb\r\n", options), Header(2) + "a\r\n" + Header(3) + "b\r\n");

    options.linesPerPage = 2;
    options.optimizeForPrinting = true;
    options.pageTitle = "Doc";
    EXPECT_EQ(Format("a\r\nb\r\n", options),
              "a\r\n\r\n\f\n   Doc" + Blanks(60) + "Page 2\r\n\r\n\r\nb\r\n");
}

TEST_F(FormatDocumentTest, NoPageBreaksWhenLinesPerPageIsNotPositive) {
    for (std::int16_t lines : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
        SCOPED_TRACE(lines);
        FormatterOptions options;
        options.linesPerPage = lines;
        // Without page breaks every entry is on page 1. The index has one entry in a row meant for
        // two, so a single line end closes it. The contents always end with two empty lines. Both
        // lists use "t" without its markers, and the index raises its first letter.
        EXPECT_EQ(Format(NumberedLines(70) + "%%1 H %!t!%\r\n%~INDEX\r\n%~CONTENTS\r\n", options),
                  NumberedLines(70) + "1 H t\r\n" + "   T " + std::string(26, '.') + "   1\r\n" +
                      Blanks(3) + "1 H t " + std::string(62, '.') + "   1\r\n\r\n\r\n");
    }
}

TEST_F(FormatDocumentTest, ContentsAndIndexReplaceTheirMarkers) {
    FormatterOptions options;
    options.linesPerPage = 4;
    const std::string source =
        "Title\r\n"
        "%~contents\r\n"
        "%%1 Intro\r\n"            // line 3: page 1
        "%%1.1 Use %!apple!%\r\n"  // line 4: page 2
        "text %!zebra!% and %!Pear!%\r\n"
        "%%2.1.3 Details\r\n"
        "%%\r\n"
        "x %~Index y\r\n";
    std::string dots = ".";
    // Three leading blanks, then a field of 68 that holds the indent, the text, one blank and the
    // dots, then the page number in four places. The three fixed blanks before the number are
    // right for one-digit pages only.
    auto contents = [](int indent, const std::string& text, int page) {
        return Blanks(3 + indent) + text + " " + std::string(68 - indent - text.size() - 1, '.') +
               "   " + std::to_string(page) + "\r\n";
    };
    // With two columns the field is (63 - 4 - 2) / 2 = 28 characters wide, rounded down.
    auto entry = [](const std::string& term, int page) {
        return term + " " + std::string(28 - term.size() - 1, '.') + "   " + std::to_string(page);
    };
    std::string expected = "Title\r\n" + contents(0, "1 Intro", 1) +
                           contents(4, "1.1 Use apple", 2) + contents(8, "2.1.3 Details", 2) +
                           contents(0, "", 2) + "\r\n\r\n" + "1 Intro\r\n" + Header(2) +
                           "1.1 Use apple\r\n" + "text zebra and Pear\r\n2.1.3 Details\r\n\r\n" +
                           Header(3) + "   " + entry("Apple", 2) + "   " + entry("Pear", 2) +
                           "\r\n" + "   " + entry("Zebra", 2) + "\r\n";
    EXPECT_EQ(Format(source, options), expected);
    // Pass 2 counted the 4 contents and 3 index entries it wrote.
    EXPECT_EQ(reporter_.lastLine, 8 + 8 + 4 + 3);
}

// Whether a line is a heading is decided by its first two characters as read, before the
// index markers go: a "%%" may lend its second "%" to a "%!", and markers removed from a
// plain line may leave a "%%" at its start.
TEST_F(FormatDocumentTest, HeadingIsDecidedBeforeTheIndexMarkersGo) {
    struct Row {
        const char* line;
        std::string document;  // the line as the output holds it
        std::string contents;  // the contents entry, or empty for none
        std::string index;     // the one index entry
    };
    // First row: the line starts with "%%", so it is a heading. Taking out the markers leaves
    // "%Intro to it", and dropping two characters for the heading sign leaves "ntro to it". Second
    // row: the line starts with "%!", so it is plain text; the "%%" left over is copied and gets
    // no contents entry, and the term between the markers is empty.
    const Row rows[] = {
        {"%%!Intro!% to it", "ntro to it",
         Blanks(3) + "ntro to it " + std::string(57, '.') + "   1",
         "Intro " + std::string(52, '.') + "   1"},
        {"%!!%%%", "%%", "", " " + std::string(57, '.') + "   1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        FormatterOptions options;
        options.indexColumns = 1;
        // The contents close with two empty lines even without entries. With one column each index
        // entry fills its row, so the line end that closes the index shows up as an empty line.
        std::string expected = (row.contents.empty() ? "" : row.contents + "\r\n") + "\r\n\r\n" +
                               row.document + "\r\n" + "   " + row.index + "\r\n\r\n";
        EXPECT_EQ(Format("%~CONTENTS\r\n" + std::string(row.line) + "\r\n%~INDEX\r\n", options),
                  expected);
    }
}

TEST_F(FormatDocumentTest, LineWithBothMarkersGetsTheContentsOnly) {
    // The index marker on this line is dropped without a trace; not even the closing line end of
    // an index is written.
    EXPECT_EQ(Format("%%A\r\n%~INDEX %~CONTENTS\r\n"),
              "A\r\n" + Blanks(3) + "A " + std::string(66, '.') + "   1\r\n\r\n\r\n");
}

TEST_F(FormatDocumentTest, ContentsMarkerOfEachFrontEnd) {
    const std::string source = "x ~contents y\r\n%%A\r\n";
    const std::string contents = "   A " + std::string(66, '.') + "   1\r\n\r\n\r\n";
    EXPECT_EQ(Format(source), "x ~contents y\r\nA\r\n");  // texor wants the percent sign
    FormatterOptions ide;
    ide.contentsMarker = IdeContentsMarker;
    EXPECT_EQ(Format(source, ide), contents + "A\r\n");
    // The IDE's shorter marker is also found inside the longer one, so sources written for texor
    // work there too.
    EXPECT_EQ(Format("%~Contents\r\n%%A\r\n", ide), contents + "A\r\n");
}

TEST_F(FormatDocumentTest, IndexIsSortedByBytesWithoutDuplicates) {
    FormatterOptions options;
    options.linesPerPage = 5;
    options.indexColumns = 1;
    std::string source = "%~INDEX\r\n%!zebra!% %!apple!% %!ABc!% %!Abc!% %!apple!%\r\n";
    for (int i = 3; i <= 60; ++i)
        source += (i == 10 || i == 60) ? "%!apple!%\r\n" : "x\r\n";  // pages 3 and 13
    std::string output = Format(source, options);
    auto entry = [](const std::string& term, int page) {
        std::string number = std::to_string(page);
        // The page number is right-aligned in four places. This is what lets a sort by bytes put
        // page 3 before page 13: "   3" is lower than "  13" because a blank is lower than "1".
        return "   " + term + " " + std::string(58 - term.size() - 1, '.') +
               Blanks(4 - number.size()) + number + "\r\n";
    };
    // With one column the index ends in an empty line, so the first double line end marks where it
    // stops.
    EXPECT_EQ(output.substr(0, output.find("\r\n\r\n") + 4),
              entry("ABc", 1) + entry("Abc", 1) + entry("Apple", 1) + entry("Apple", 3) +
                  entry("Apple", 13) + entry("Zebra", 1) + "\r\n");
}

TEST_F(FormatDocumentTest, IndexColumnsFillRowByRow) {
    std::string source = "%~INDEX\r\n";
    for (char c = 'a'; c <= 'g'; ++c)
        source += std::string("%!") + c + "!%\r\n";
    struct Row {
        std::uint8_t columns;
        std::uint8_t leadingSpaces;
        std::vector<std::string> rows;  // the entry letters of each output row
    };
    // A last row that is full has already ended its line, so the closing line end adds an empty
    // row, written here as "". Seven entries in three columns leave "G" alone in an open row, and
    // no empty row follows.
    const Row rows[] = {
        {3, 3, {"ABC", "DEF", "G"}},
        {1, 3, {"A", "B", "C", "D", "E", "F", "G", ""}},
        {7, 0, {"ABCDEFG", ""}},
        {0, 3, {"A", "B", "C", "D", "E", "F", "G", ""}},  // 0 is taken as 1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.columns));
        FormatterOptions options;
        options.indexColumns = row.columns;
        options.leadingSpaces = row.leadingSpaces;
        std::string output = Format(source, options);
        int columns = row.columns == 0 ? 1 : row.columns;
        // The width of term and dots, rounded down: 18 for three columns, (63 - 4 - 7) / 7 = 7 for
        // seven and 58 for one.
        int w = (63 - 4 - columns) / columns;
        std::string expected;
        for (const std::string& letters : row.rows) {
            for (std::size_t i = 0; i < letters.size(); ++i) {
                bool last = i + 1 == std::size_t(columns);
                // leadingSpaces applies to all columns but the last, which is always set off by
                // three blanks. With one column the only entry is the last, so the setting has no
                // effect there.
                expected += last ? Blanks(3) : Blanks(row.leadingSpaces);
                expected += std::string(1, letters[i]) + " " + std::string(w - 2, '.') + "   1";
            }
            expected += "\r\n";
        }
        EXPECT_EQ(output.substr(0, expected.size()), expected);
        EXPECT_EQ(output.substr(expected.size()), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
    }
}

TEST_F(FormatDocumentTest, IndexWithoutTermsIsOneEmptyLine) {
    // No entries are written, but the line end that closes the index still is.
    EXPECT_EQ(Format("a\r\n%~INDEX\r\nb\r\n"), "a\r\n\r\nb\r\n");
}

TEST_F(FormatDocumentTest, UnmatchedMarkersAreReportedAndCopied) {
    std::string source;
    for (int i = 1; i <= 45; ++i)
        source += i == 12 ? "see %!index\r\n" : i == 40 ? "x!% y\r\n" : "line\r\n";
    std::string output = Format(source);
    // Errors are reported in pass 1 alone, with source line numbers, and they do not stop the run.
    // firstErrorLine keeps the first of them, 12, and not the latest.
    EXPECT_EQ(reporter_.events,
              (std::vector<std::string>{"pass 1", "error 12", "error 40", "pass 2"}));
    EXPECT_EQ(result_.firstErrorLine, 12);
    EXPECT_NE(output.find("line\r\nsee %!index\r\nline\r\n"), std::string::npos);
    EXPECT_NE(output.find("x!% y\r\n"), std::string::npos);
    EXPECT_EQ(output.substr(output.size() - 6), "line\r\n");
}

TEST_F(FormatDocumentTest, OutputMayBeTheSource) {
    WriteFile("same.txt", "%%1 One\r\n%~CONTENTS\r\n");
    // The expected text can come out only if the source has been read to its end before the output
    // is created over it.
    FormatResult result = FormatDocument("same.txt", "same.txt", {}, reporter_);
    ASSERT_TRUE(result.Ok()) << DescribeFileError(result.error);
    EXPECT_EQ(ReadFile("same.txt"),
              "1 One\r\n" + Blanks(3) + "1 One " + std::string(62, '.') + "   1\r\n\r\n\r\n");
}

TEST_F(FormatDocumentTest, UnixLineEndsAndCtrlZ) {
    // Ctrl-Z ends the source: the rest, including the contents marker, is neither copied nor
    // obeyed. Bare LF line ends are accepted and written as CR LF.
    EXPECT_EQ(Format("%%1 A\nb\n\x1a"
                     "junk\n%~CONTENTS\n"),
              "1 A\r\nb\r\n");
    // A source line is cut to 255 characters, and the rest does not run on into another line.
    EXPECT_EQ(Format(std::string(300, 'x') + "\n"), std::string(255, 'x') + "\r\n");
}

TEST_F(FormatDocumentTest, ExtremeSettingsStayInBounds) {
    const std::string source =
        "%~CONTENTS\r\n%%1.2.3.4 Deep %!t!%\r\n%~INDEX\r\n" + NumberedLines(10);
    struct Row {
        const char* name;
        FormatterOptions options;
    };
    // Starts from the default options and applies one change, so each row states just the settings
    // that differ.
    auto with = [](auto change) {
        FormatterOptions o;
        change(o);
        return o;
    };
    const Row rows[] = {
        {"all zero", with([](FormatterOptions& o) {
             o.linesPerPage = 0;
             o.contentsWidth = o.leadingSpaces = o.indentCount = o.indexColumns = 0;
         })},
        {"all max", with([](FormatterOptions& o) {
             o.linesPerPage = 32767;
             o.contentsWidth = o.leadingSpaces = o.indentCount = o.indexColumns = 255;
             o.pageTitle = std::string(255, 'T');
         })},
        {"negative pages", with([](FormatterOptions& o) { o.linesPerPage = -3; })},
        {"deep indent", with([](FormatterOptions& o) { o.indentCount = 100; })},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string output = Format(source, row.options);
        // The line end directly behind the text picks out the heading in the body, since a
        // contents entry goes on with dots or a page number.
        EXPECT_NE(output.find("1.2.3.4 Deep t\r\n"), std::string::npos);
        // The body is intact behind the contents and the index.
        EXPECT_NE(output.find("L1\r\nL2\r\n"), std::string::npos);
    }
}

TEST_F(FormatDocumentTest, FileErrorsNameNumberActionAndFile) {
    FormatResult missing = FormatDocument("nothing.txr", "out.doc", {}, reporter_);
    EXPECT_EQ(missing.error.code, ENOENT);
    EXPECT_EQ(missing.error.action, "opening");
    EXPECT_EQ(missing.error.fileName, "nothing.txr");
    // The source is opened first, so a missing one leaves no intermediate file behind.
    EXPECT_FALSE(fs::exists(TempFileName));

    WriteFile("doc.txr", "text\r\n");
    FormatResult noDir = FormatDocument("doc.txr", "no/such/out.doc", {}, reporter_);
    EXPECT_EQ(noDir.error.code, ENOENT);
    EXPECT_EQ(noDir.error.action, "creating");
    EXPECT_EQ(noDir.error.fileName, "no/such/out.doc");
    EXPECT_TRUE(fs::exists(TempFileName));  // left behind after a stop
    EXPECT_EQ(DescribeFileError(noDir.error),
              "Run-time error 2: No such file or directory (creating no/such/out.doc)");

    // This Linux device can be opened but refuses written data for lack of space, so the failure
    // comes from writing and not from creating.
    FormatResult full = FormatDocument("doc.txr", "/dev/full", {}, reporter_);
    EXPECT_EQ(full.error.code, ENOSPC);
    EXPECT_EQ(full.error.action, "writing");
}

TEST_F(FormatDocumentTest, FileCutShortWhileBeingReadFailsTheRun) {
    // Another program truncates the source, or the intermediate file, once the pass
    // reading it has begun: the run fails as on any read error, and the program (the IDE
    // runs this in its own process) lives on.
    class Cutting : public FormatterReporter {
      public:
        Cutting(int pass, const char* name, std::uintmax_t size)
            : pass_(pass), name_(name), size_(size) {}
        void PassStarted(int pass) override { now_ = pass; }
        void LineDone(std::int64_t, std::int64_t) override {
            if (now_ != pass_ || done_) return;
            fs::resize_file(name_, size_);
            done_ = true;
        }
        bool done_ = false;

      private:
        int pass_;
        int now_ = 0;
        const char* name_;
        std::uintmax_t size_;
    };
    auto document = [](std::size_t size) {
        std::string source = "%~CONTENTS\r\n";
        for (int i = 0; source.size() < size; ++i)
            source += i % 100 != 0 ? "Body text of the document.\r\n"
                                   : "%%Heading " + std::to_string(i) + " %!term" +
                                         std::to_string(i % 97) + "!%\r\n";
        return source + "%~INDEX\r\n";
    };
    // Larger than the reader reads ahead; and one the reader holds whole from the start,
    // so that only the copies of its lines into the output meet the cut.
    const std::string large = document(2 * WindowReader::WindowCount * WindowReader::WindowSize);
    const std::string small = document(WindowReader::WindowSize / 4);
    struct Row {
        const std::string& source;
        int pass;
        const char* file;
        std::uintmax_t cutTo;
    };
    for (const Row& row :
         {Row{large, 1, "doc.txr", 0}, Row{large, 1, "doc.txr", large.size() / 2 + 5},
          Row{large, 2, TempFileName, 0}, Row{small, 2, TempFileName, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << row.file << " of " << row.source.size() << " cut to " << row.cutTo);
        WriteFile("doc.txr", row.source);
        WriteFile("doc.doc", "older output\r\n");
        Cutting reporter(row.pass, row.file, row.cutTo);
        FormatResult result = FormatDocument("doc.txr", "doc.doc", {}, reporter);
        ASSERT_TRUE(reporter.done_);
        EXPECT_EQ(result.error.code, EIO);
        EXPECT_EQ(result.error.action, "reading");
        EXPECT_EQ(result.error.fileName, row.file);
        EXPECT_EQ(DescribeFileError(result.error),
                  std::string("Run-time error 5: Input/output error (reading ") + row.file + ")");
        EXPECT_EQ(ReadFile("doc.doc"), "older output\r\n");
        fs::remove(TempFileName);
    }
}

TEST_F(FormatDocumentTest, IntermediateFileCutShortInPlaceFailsTheRun) {
    // Another program truncates texor.$$$ in place (": > texor.$$$") while pass 1 writes
    // it, or once pass 1 has closed it and before pass 2 reads it.  What pass 2 would read
    // is not what pass 1 wrote (text missing, or a gap of zero bytes where the writing went
    // on at its old offset), so the run fails as on a read error.
    class Cutting : public FormatterReporter {
      public:
        Cutting(int pass, bool toHalf) : pass_(pass), toHalf_(toHalf) {}
        void PassStarted(int pass) override {
            now_ = pass;
            if (pass == 2 && pass_ == 2) Cut();
        }
        void LineDone(std::int64_t, std::int64_t) override {
            // Once the first of pass 1's bytes are in the file, with more to come.
            std::error_code ec;
            if (now_ == 1 && pass_ == 1 && !done_ && fs::file_size(TempFileName, ec) > 0) Cut();
        }
        bool done_ = false;

      private:
        void Cut() {
            const std::uintmax_t size = fs::file_size(TempFileName);
            fs::resize_file(TempFileName, toHalf_ ? size / 2 : 0);
            done_ = true;
        }
        int pass_;
        bool toHalf_;
        int now_ = 0;
    };
    // Several of the writer's buffers and the reader's windows.
    const std::string source = NumberedLines(300000);
    for (int pass : {1, 2}) {
        for (bool toHalf : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "cut in pass " << pass << (toHalf ? " to half" : " to 0"));
            WriteFile("doc.txr", source);
            WriteFile("doc.doc", "older output\r\n");
            Cutting reporter(pass, toHalf);
            FormatResult result = FormatDocument("doc.txr", "doc.doc", {}, reporter);
            ASSERT_TRUE(reporter.done_);
            EXPECT_EQ(DescribeFileError(result.error),
                      "Run-time error 5: Input/output error (reading texor.$$$)");
            EXPECT_EQ(ReadFile("doc.doc").substr(0, 100), "older output\r\n");  // as it was
            fs::remove(TempFileName);
        }
    }
}

TEST_F(FormatDocumentTest, AnIntermediateFileAnotherRunMadeAnewIsNeitherReadNorDeleted) {
    // Two runs in one directory share texor.$$$: one that starts while another formats
    // makes the name anew for its own file.  The other must not take that file's text for
    // its document, nor delete it.  Made anew in pass 1 the run fails; in pass 2 it goes
    // on with its own file, which it has open.
    class Replacing : public FormatterReporter {
      public:
        explicit Replacing(int pass) : pass_(pass) {}
        void PassStarted(int pass) override { now_ = pass; }
        void LineDone(std::int64_t, std::int64_t) override {
            if (now_ != pass_ || done_) return;
            fs::remove(TempFileName);
            WriteFile(TempFileName, "the other run's text\r\n");
            done_ = true;
        }
        bool done_ = false;

      private:
        int pass_;
        int now_ = 0;
    };
    for (int pass : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "made anew in pass " << pass);
        WriteFile("doc.txr", "first line\r\nsecond line\r\n");
        WriteFile("doc.doc", "older output\r\n");
        Replacing reporter(pass);
        FormatResult result = FormatDocument("doc.txr", "doc.doc", {}, reporter);
        ASSERT_TRUE(reporter.done_);
        if (pass == 1) {
            EXPECT_EQ(DescribeFileError(result.error),
                      "Run-time error 16: Device or resource busy (another run has made anew "
                      "texor.$$$)");
            EXPECT_EQ(ReadFile("doc.doc"), "older output\r\n");
        } else {
            EXPECT_TRUE(result.Ok()) << DescribeFileError(result.error);
            const std::string output = ReadFile("doc.doc");
            EXPECT_NE(output.find("first line\r\nsecond line\r\n"), std::string::npos) << output;
        }
        EXPECT_EQ(RemoveTempFile(result.tempFile), 0);  // as the IDE does after a failure
        EXPECT_EQ(ReadFile(TempFileName), "the other run's text\r\n");
        fs::remove(TempFileName);
    }
}

TEST_F(FormatDocumentTest, RemovingTheIntermediateFileARunLeftSparesAnyOther) {
    // A run that failed before making it: a file of that name is someone else's.
    WriteFile(TempFileName, "someone's\r\n");
    FormatResult missing = FormatDocument("nothing.txr", "out.doc", {}, reporter_);
    EXPECT_FALSE(missing.tempFile.made);
    EXPECT_EQ(RemoveTempFile(missing.tempFile), 0);
    EXPECT_EQ(ReadFile(TempFileName), "someone's\r\n");
    // One that failed after making it left its own, unless another run has made the name
    // anew since (while this one still exists, so that the two differ).
    WriteFile("doc.txr", "text\r\n");
    for (bool madeAnew : {false, true}) {
        SCOPED_TRACE(madeAnew ? "made anew" : "as left");
        FormatResult failed = FormatDocument("doc.txr", "no/such/out.doc", {}, reporter_);
        ASSERT_TRUE(failed.tempFile.made);
        EXPECT_EQ(ReadFile(TempFileName), "text\r\n");
        if (madeAnew) {
            WriteFile("other.$$$", "the other run's text\r\n");
            fs::rename("other.$$$", TempFileName);
        }
        EXPECT_EQ(RemoveTempFile(failed.tempFile), 0);
        EXPECT_EQ(fs::exists(TempFileName), madeAnew);
        EXPECT_EQ(ReadFile(TempFileName), madeAnew ? "the other run's text\r\n" : "");
    }
    // A run that succeeded has deleted its own.
    fs::remove(TempFileName);
    EXPECT_EQ(Format("text\r\n"), "text\r\n");
    EXPECT_FALSE(result_.tempFile.made);
}

TEST_F(FormatDocumentTest, IntermediateFileThatCannotBeCreated) {
    WriteFile("doc.txr", "text\r\n");
    fs::create_directory(TempFileName);  // in the way of the intermediate file
    FormatResult result = FormatDocument("doc.txr", "doc.doc", {}, reporter_);
    EXPECT_EQ(result.error.code, EISDIR);
    EXPECT_EQ(result.error.action, "creating");
    EXPECT_EQ(result.error.fileName, TempFileName);
    // The intermediate file is created before the output, so this failure leaves no output file.
    EXPECT_FALSE(fs::exists("doc.doc"));
}

TEST_F(FormatDocumentTest, IntermediateFileIsNeitherSourceNorOutput) {
    WriteFile(TempFileName, "precious\r\n");
    FormatResult asSource = FormatDocument(TempFileName, "doc.doc", {}, reporter_);
    // The source is refused before the intermediate file is created, which would have emptied it.
    EXPECT_EQ(asSource.error.code, EINVAL);
    EXPECT_EQ(DescribeFileError(asSource.error),
              "Run-time error 22: Invalid argument (the source is the intermediate file "
              "texor.$$$)");
    EXPECT_EQ(ReadFile(TempFileName), "precious\r\n");

    WriteFile("doc.txr", "text\r\n");
    // The other spelling of the path must be recognised too, which a plain comparison of names
    // would miss. This check comes after pass 1, so the old content of the file has by then been
    // replaced.
    FormatResult asOutput = FormatDocument("doc.txr", "./texor.$$$", {}, reporter_);
    EXPECT_EQ(asOutput.error.code, EINVAL);
    EXPECT_EQ(asOutput.error.fileName, "./texor.$$$");
    EXPECT_EQ(ReadFile(TempFileName), "text\r\n");  // the formatted text stays there
}

}  // namespace
}  // namespace formatter
