// The document compiler on editor windows with real files: output names, the settings it
// hands the engine, its two messages, a source it replaces, an untitled window, and file
// errors that leave nothing behind.

#include "ide/doccompiler/doc_compiler.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "ide/settings/config_record.h"
#include "tests/ide/editor/windows_fixture.h"

namespace ide::doccompiler {
namespace {

namespace fs = std::filesystem;
using editor::testing::WindowsTest;

TEST(DocCompilerNames, OutputBesideTheSourceWithTheOutputExtension) {
    struct {
        const char* source;
        const char* ext;
        const char* output;
    } cases[] = {
        {"/doc/manual.txt", "DOC", "/doc/manual.DOC"},
        {"README", "DOC", "README.DOC"},
        {"/doc/README", "DOC", "/doc/README.DOC"},
        {"/doc/prog.v1.txt", "DOC", "/doc/prog.v1.DOC"},  // the last dot
        {"/v1.2/notes", "TXT", "/v1.2/notes.TXT"},        // a dot in a directory
        {"/doc/.plan", "DOC", "/doc/.plan.DOC"},          // a leading dot starts no extension
        {"/doc/manual.txt", "", "/doc/manual."},
        {"/doc/manual.DOC", "DOC", "/doc/manual.DOC"},  // the source itself
        {"", "DOC", ".DOC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputName(c.source, c.ext), c.output) << c.source;
}

TEST(DocCompilerOptions, SettingsPassUncorrected) {
    FormatterSetup setup{};
    setup.pageTitle = std::string(45, 'T');
    setup.linesPerPage = 70000;  // low 16 bits: 4464
    setup.contentsWidth = 300;   // low 8 bits: 44
    setup.leadingSpaces = 258;   // 2
    setup.indentCount = 0;
    setup.indexColumns = 0;  // texor would make this 2
    setup.optimizeForPrinting = 1;
    formatter::FormatterOptions o = IdeFormatterOptions(setup);
    EXPECT_EQ(o.linesPerPage, 4464);
    EXPECT_EQ(o.contentsWidth, 44);
    EXPECT_EQ(o.leadingSpaces, 2);
    EXPECT_EQ(o.indentCount, 0);
    EXPECT_EQ(o.indexColumns, 0);
    EXPECT_EQ(o.pageTitle, std::string(45, 'T'));
    EXPECT_TRUE(o.optimizeForPrinting);
    EXPECT_EQ(o.contentsMarker, "~CONTENTS");

    setup.indexColumns = 7;
    setup.linesPerPage = -1;
    setup.optimizeForPrinting = 2;  // only 1 turns it on
    o = IdeFormatterOptions(setup);
    EXPECT_EQ(o.indexColumns, 7);
    EXPECT_EQ(o.linesPerPage, -1);
    EXPECT_FALSE(o.optimizeForPrinting);
}

TEST(DocCompilerMessages, Texts) {
    EXPECT_EQ(CompiledText("/doc/manual.txt"), "\x03/doc/manual.txt compiled successfully.");
    EXPECT_EQ(FaultyLineText(5),
              "\x03"
              "Error in line #5");
    EXPECT_EQ(FileErrorText({28, "writing", "/doc/manual.DOC"}),
              "\x03"
              "Error writing file /doc/manual.DOC\r\x03No space left on device");
    EXPECT_EQ(FileErrorText({22, "the output is the intermediate file", "/w/texor.$$$"}),
              "\x03"
              "Cannot format with /w/texor.$$$\r\x03the output is the intermediate file");
}

class DocCompilerTest : public WindowsTest {
  protected:
    DocCompilerTest() : here_(fs::current_path()) {
        fs::current_path(dir.Path());  // where texor.$$$ is made
        ApplyDefaults();
        setup = Config.formatter;  // the built-in settings: output extension "DOC"
    }
    ~DocCompilerTest() override { fs::current_path(here_); }

    // The names in the scratch directory.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FormatterSetup setup{};

  private:
    fs::path here_;
};

constexpr const char* SmallDocument =
    "~CONTENTS\r\n"
    "%%1 Start\r\n"
    "Use %!vorn!%.\r\n"
    "%~INDEX\r\n";

TEST_F(DocCompilerTest, CompilesTheSavedWindowBesideItsFile) {
    dir.Write("manual.txt", "old text\r\n");
    editor::EditorWindow* w = Open(dir.File("manual.txt"));
    ASSERT_NE(w, nullptr);
    // What is in the window, not on disk, is formatted: the command saves first.
    const std::string_view text = SmallDocument;
    w->fileEditor->LoadText(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    w->fileEditor->SetModified(true);
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::Compiled);
    EXPECT_EQ(r.sourceName, dir.File("manual.txt"));
    EXPECT_EQ(r.outputName, dir.File("manual.DOC"));
    EXPECT_EQ(r.message, "\x03" + dir.File("manual.txt") + " compiled successfully.");
    EXPECT_FALSE(w->fileEditor->Modified());
    EXPECT_EQ(dir.Read("manual.txt"), SmallDocument);
    // "~CONTENTS" without the percent sign is the contents marker here.
    EXPECT_EQ(dir.Read("manual.DOC"),
              "   1 Start ............................................................   1\r\n"
              "\r\n"
              "\r\n"
              "1 Start\r\n"
              "Use vorn.\r\n"
              "   Vorn .......................   1\r\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"manual.BAK", "manual.DOC", "manual.txt"}));
}

TEST_F(DocCompilerTest, FirstFaultyLineIsReportedAndTheOutputIsComplete) {
    std::string text;
    for (int line = 1; line <= 12; ++line)
        text += line == 5 || line == 9 ? "half %!marker\r\n" : "line\r\n";
    text += "the end\r\n";
    dir.Write("faulty.txt", text);
    editor::EditorWindow* w = Open(dir.File("faulty.txt"));
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::FaultyLine);
    EXPECT_EQ(r.message,
              "\x03"
              "Error in line #5");
    const std::string out = dir.Read("faulty.DOC");
    EXPECT_TRUE(out.ends_with("the end\r\n")) << out;
    EXPECT_FALSE(fs::exists(dir.File("texor.$$$")));
}

TEST_F(DocCompilerTest, SameExtensionReplacesTheSourceAndTheWindowKeepsItsText) {
    dir.Write("notes.DOC", SmallDocument);
    editor::EditorWindow* w = Open(dir.File("notes.DOC"));
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::Compiled);
    EXPECT_EQ(r.outputName, dir.File("notes.DOC"));
    EXPECT_TRUE(dir.Read("notes.DOC").starts_with("   1 Start ..."));
    const std::vector<std::uint8_t> shown = w->fileEditor->Text();
    EXPECT_EQ(std::string(shown.begin(), shown.end()), SmallDocument);
}

TEST_F(DocCompilerTest, UntitledWindowIsNamedFirstAndCancellingEndsTheCommand) {
    editor::EditorWindow* w = Open("");
    Type("%%1 Only");
    Run();
    // Cancelled: nothing is saved, formatted or shown.
    CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::NotRun);
    EXPECT_TRUE(r.message.empty());
    ASSERT_EQ(messages.Codes(), (std::vector<std::int16_t>{editor::dlgSaveAs}));
    EXPECT_TRUE(Files().empty());

    // Named: saved under the name, then compiled beside it.
    messages.answers = {editor::answerYes};
    messages.saveAsName = dir.File("chapter");
    r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::Compiled);
    EXPECT_EQ(r.outputName, dir.File("chapter.DOC"));
    EXPECT_EQ(dir.Read("chapter.DOC"), "1 Only\r\n");
}

TEST_F(DocCompilerTest, NoWindowOrNoFileDoesNothing) {
    EXPECT_EQ(CompileDocument(nullptr, setup).outcome, CompileOutcome::NotRun);
    // A file that went away after the window opened cannot be saved back there either
    // when its directory is gone: the save fails, the command ends silently.
    fs::create_directory(dir.File("sub"));
    dir.Write("sub/gone.txt", "x\r\n");
    editor::EditorWindow* w = Open(dir.File("sub/gone.txt"));
    fs::remove_all(dir.File("sub"));
    messages.answers.clear();
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::NotRun);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

TEST_F(DocCompilerTest, OutputThatCannotBeCreatedIsReported) {
    dir.Write("manual.txt", SmallDocument);
    fs::create_directory(dir.File("manual.DOC"));  // a directory in the output's place
    editor::EditorWindow* w = Open(dir.File("manual.txt"));
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::FileError);
    EXPECT_EQ(r.message,
              "\x03"
              "Error creating file " +
                  dir.File("manual.DOC") + "\r\x03Is a directory");
    EXPECT_EQ(Files(), (std::vector<std::string>{"manual.BAK", "manual.DOC", "manual.txt"}));
}

TEST_F(DocCompilerTest, IntermediateFileThatCannotBeCreatedIsReportedAndKept) {
    dir.Write("manual.txt", SmallDocument);
    fs::create_directory(dir.File("texor.$$$"));  // not the compiler's to remove
    editor::EditorWindow* w = Open(dir.File("manual.txt"));
    const CompileReport r = CompileDocument(w, setup);
    EXPECT_EQ(r.outcome, CompileOutcome::FileError);
    EXPECT_EQ(r.message,
              "\x03"
              "Error creating file texor.$$$\r\x03Is a directory");
    EXPECT_TRUE(fs::is_directory(dir.File("texor.$$$")));
    EXPECT_FALSE(fs::exists(dir.File("manual.DOC")));
}

// A write that fails part way (here at the file size limit, as on a full disk): the
// earlier output stays as it was and no partial or intermediate file is left.
TEST_F(DocCompilerTest, FailedWriteLeavesNothingBehind) {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "%%" + std::to_string(i) + " Heading\r\n";
    text += "~CONTENTS\r\n";  // 40 contents entries of 75 bytes each
    dir.Write("big.txt", text);
    dir.Write("big.DOC", "earlier output\r\n");
    editor::EditorWindow* w = Open(dir.File("big.txt"));

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 2048;  // the source and texor.$$$ fit, the output does not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const CompileReport r = CompileDocument(w, setup);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(r.outcome, CompileOutcome::FileError);
    EXPECT_EQ(r.message,
              "\x03"
              "Error writing file " +
                  dir.File("big.DOC") + "\r\x03" + std::strerror(EFBIG));
    EXPECT_EQ(dir.Read("big.DOC"), "earlier output\r\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"big.BAK", "big.DOC", "big.txt"}));
}

// Another run in the same directory makes texor.$$$ anew for itself while this one writes
// its output, and this one then fails: the file of that name is the other run's, and stays.
TEST_F(DocCompilerTest, FailedRunLeavesTheIntermediateFileAnotherRunMadeAnew) {
    std::string text = "~CONTENTS\r\n";
    for (int i = 1; i <= 3000; ++i)
        text += "%%" + std::to_string(i) + "\r\n";  // more contents than a pipe holds
    dir.Write("manual.txt", text);
    // The output is a pipe: its first bytes show that pass 2 has its intermediate file open.
    ASSERT_EQ(::mkfifo(dir.File("manual.DOC").c_str(), 0600), 0);
    const int pipe = ::open(dir.File("manual.DOC").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    ::fcntl(pipe, F_SETPIPE_SZ, 4096);  // the least it can hold: a page
    editor::EditorWindow* w = Open(dir.File("manual.txt"));
    auto* oldHandler = std::signal(SIGPIPE, SIG_IGN);
    bool madeAnew = false;
    std::thread otherRun([&] {
        pollfd ready{pipe, POLLIN, 0};
        if (::poll(&ready, 1, 20000) == 1 && (ready.revents & POLLIN) != 0) {
            fs::remove(dir.File("texor.$$$"));
            dir.Write("texor.$$$", "the other run's text\r\n");
            madeAnew = true;
        }
        ::close(pipe);  // unread: writing the output fails
    });
    const CompileReport r = CompileDocument(w, setup);
    otherRun.join();
    std::signal(SIGPIPE, oldHandler);

    ASSERT_TRUE(madeAnew);
    EXPECT_EQ(r.outcome, CompileOutcome::FileError);
    EXPECT_EQ(r.message,
              "\x03"
              "Error writing file " +
                  dir.File("manual.DOC") + "\r\x03" + std::strerror(EPIPE));
    EXPECT_EQ(dir.Read("texor.$$$"), "the other run's text\r\n");
}

}  // namespace
}  // namespace ide::doccompiler
