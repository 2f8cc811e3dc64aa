// The editor window registry: numbering, the limit, the clipboard window, the commands on
// all windows, the command-line files, the application's message handler and the
// recovery files.

#include "ide/shell/window_registry.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ide/commands/commands.h"
#include "ide/editor/editor_globals.h"
#include "ide/shell/recovery_files.h"
#include "tests/ide/editor/windows_fixture.h"
#include "tests/support/ide_globals.h"
#include "tests/support/small_disk.h"
#include "tests/tui/tui_fixture.h"
#include "tui/desktop.h"

namespace ide {
namespace {

using editor::Inserted;
using editor::testing::Scratch;
using editor::testing::ScriptedMessages;

// Runs the registry functions in a small test application on an 80x25 terminal without a display.
// The tests queue keys, call the registry and then look at its tables, at the terminal, or at
// seen, which also keeps boxes that have since closed.
class RegistryTest : public ::testing::Test {
  protected:
    RegistryTest() : term({80, 25}) {
        app = std::make_unique<tuitest::TestApp>(term);
        // A dialog that finds no more keys ends instead of waiting, so a test may call a function
        // that shows a box without queuing an answer.
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        // The screen as it is about to be shown, each time the program waits for input.
        app->onIdle = [this] {
            // The terminal rows are read next, so the application's drawing has to reach the
            // terminal first.
            app->Flush();
            for (int y = 0; y < 25; ++y)
                seen += term.RowText(y) + "\n";
        };
        app->ProcessPending();
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }
    ~RegistryTest() override {
        // The scratch directory is left before dir goes with the other members. The application is
        // taken down before the globals, which still name its windows, are reset.
        std::filesystem::current_path(here_);
        app.reset();
        testsupport::ResetIdeGlobals();
    }
    // Works off what is queued. A closed window or a sent command may take effect only here, so
    // tests call it before they look.
    void Run() { app->ProcessPending(); }
    void Key(tui::KeyCode code) { term.PushKey(code); }
    bool Seen(const std::string& text) const { return seen.find(text) != std::string::npos; }
    // The rows of the last screen shown that held text.
    std::vector<std::string> LastScreenWith(const std::string& text) const {
        // The text must have been seen: check with Seen first, as a position that was not found
        // would be counted from here.
        const std::size_t at = seen.rfind(text);
        // The line ends before the match tell which screen it is on.
        const auto before = std::count(seen.begin(), seen.begin() + static_cast<long>(at), '\n');
        std::vector<std::string> rows;
        std::size_t p = 0;
        // Rounds down to a whole screen of 25 rows: with 60 line ends before the match, 60 / 25 *
        // 25 = 50 are skipped, and the third screen starts there.
        for (long n = 0; n < before / 25 * 25; ++n)
            p = seen.find('\n', p) + 1;
        for (int y = 0; y < 25; ++y) {
            const std::size_t end = seen.find('\n', p);
            rows.push_back(seen.substr(p, end - p));
            p = end + 1;
        }
        return rows;
    }
    // Lists the numbers the windows hold themselves, in the order of their slots, so a window in a
    // wrong slot shows up as a number out of order. The clipboard window appears as 0.
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (int n = 0; n <= MaxEditorWindows; ++n)
            if (WindowTable[static_cast<std::size_t>(n)])
                numbers.push_back(WindowTable[static_cast<std::size_t>(n)]->number);
        return numbers;
    }

    // Declared before app, which uses it, and therefore destroyed after it.
    platform::HeadlessTerminal term;
    // The application's clock. It moves only if a test changes it.
    std::int64_t now = 1000;
    std::unique_ptr<tuitest::TestApp> app;
    Scratch dir;
    std::string seen;  // every screen shown while the program waited for input

  private:
    std::filesystem::path here_;
};

TEST_F(RegistryTest, WindowsAreNumberedFromOneAndAFreedNumberIsReused) {
    NumberedEditorWindow* w1 = OpenEditor("", WindowShown::Visible);
    NumberedEditorWindow* w2 = OpenEditor("", WindowShown::Visible);
    NumberedEditorWindow* w3 = OpenEditor("", WindowShown::Visible);
    ASSERT_TRUE(w1 && w2 && w3);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(WindowTable[2], w2);
    EXPECT_EQ(OpenEditorCount, 3);
    EXPECT_EQ(app->GetDesktop()->Current(), w3);
    EXPECT_TRUE(w3->fileEditor->AutoIndent());
    // A new window fills the whole desktop.
    EXPECT_EQ(w3->GetBounds(), app->GetDesktop()->GetExtent());

    // An empty, unmodified text closes without a question, so no answer is prepared.
    w2->Close();
    Run();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(OpenEditorCount, 2);
    EXPECT_FALSE(NumberInUse[2]);
    NumberedEditorWindow* again = OpenEditor("", WindowShown::Visible);
    ASSERT_NE(again, nullptr);
    // The lowest free number is taken: 2, not 4, although 3 is still in use.
    EXPECT_EQ(again->number, 2);
    EXPECT_EQ(WindowTable[2], again);
}

TEST_F(RegistryTest, TheTwentyEighthWindowOpensAndTheNextIsRefused) {
    // The clipboard window takes one of the MaxEditorWindows places. With it, 28 numbered windows
    // reach the limit, which is why number 29 stays free at the end.
    CreateClipboardWindow();
    ASSERT_NE(ClipboardWindow, nullptr);
    for (int n = 1; n <= 28; ++n) {
        SCOPED_TRACE(n);
        NumberedEditorWindow* w = OpenEditor("", WindowShown::Visible);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->number, n);
    }
    EXPECT_EQ(OpenEditorCount, MaxEditorWindows);
    // Looked at before the next attempt, so that the message found below can only come from the
    // refused window.
    EXPECT_FALSE(Seen("Too many open windows"));
    // The message box gets no key and ends by itself; its picture stays in seen.
    EXPECT_EQ(OpenEditor("", WindowShown::Visible), nullptr);
    ASSERT_TRUE(Seen("Too many open windows"));
    // Character 3 centres the line, character 13 ends the empty line above it.
    const std::vector<std::string> rows = LastScreenWith("Too many open windows");
    std::size_t r = 0;
    // Stops, because the screen was chosen for holding this text.
    while (rows[r].find("Too many open windows") == std::string::npos)
        ++r;
    // The row three above is read below.
    ASSERT_GE(r, 3u);
    const std::size_t text = rows[r].find("Too many open windows");
    // The nearest frame line on each side of the text bounds the inside of the box.
    const std::size_t left = rows[r].rfind('\xBA', text);
    const std::size_t right = rows[r].find('\xBA', text);
    ASSERT_TRUE(left != std::string::npos && right != std::string::npos);
    const int before = static_cast<int>(text - left - 1);
    // The text is 21 characters long. With the frame at columns 24 and 56 and the text at 30,
    // there are 30 - 24 - 1 = 5 blanks before it and 56 - 51 = 5 after it. An odd number of blanks
    // cannot be split evenly, hence the tolerance of 1.
    const int after = static_cast<int>(right - (text + 21));
    EXPECT_LE(std::abs(before - after), 1) << rows[r];
    EXPECT_EQ(rows[r - 3][left], '\xC9');  // the top frame line of the box
    // Two empty lines lie between the frame and the text.
    for (std::size_t k : {r - 2, r - 1})
        EXPECT_EQ(rows[k].substr(left + 1, right - left - 1), std::string(right - left - 1, ' '));
    EXPECT_EQ(OpenEditorCount, MaxEditorWindows);
    EXPECT_FALSE(NumberInUse[29]);
}

TEST_F(RegistryTest, TheClipboardWindowIsCountedHiddenAndOnlyHidesWhenClosed) {
    CreateClipboardWindow();
    ASSERT_NE(ClipboardWindow, nullptr);
    EXPECT_EQ(WindowTable[0], ClipboardWindow);
    EXPECT_EQ(ClipboardWindow->number, 0);
    // Counted although it is hidden.
    EXPECT_EQ(OpenEditorCount, 1);
    EXPECT_EQ(editor::ClipboardEditor, ClipboardWindow->fileEditor);
    EXPECT_FALSE(ClipboardWindow->fileEditor->UndoEnabled());
    EXPECT_FALSE(ClipboardWindow->GetState(tui::state::Visible));
    NumberedEditorWindow* w = OpenEditor("", WindowShown::Visible);
    ASSERT_NE(w, nullptr);
    // The clipboard has number 0, so the first file window still gets 1.
    EXPECT_EQ(w->number, 1);

    RunRegistryCommand(cmShowClipboard);
    Run();
    EXPECT_TRUE(ClipboardWindow->GetState(tui::state::Visible));
    EXPECT_EQ(app->GetDesktop()->Current(), ClipboardWindow);
    // Row 1 is the top row of the window and shows its title.
    EXPECT_NE(term.RowText(1).find("Clipboard"), std::string::npos);

    ClipboardWindow->Close();
    Run();
    EXPECT_FALSE(ClipboardWindow->GetState(tui::state::Visible));
    // Closing only hides it: it is still on the desktop, still counted and still in slot 0, so the
    // copied text and the pointers to the window stay good.
    EXPECT_EQ(ClipboardWindow->Owner(), app->GetDesktop());
    EXPECT_EQ(OpenEditorCount, 2);
    EXPECT_EQ(WindowTable[0], ClipboardWindow);
    // The keys go to the visible window again.
    EXPECT_EQ(app->GetDesktop()->Current(), w);
}

TEST_F(RegistryTest, AFileThatCannotBeLoadedLeavesNoTrace) {
    // Answers the editor's questions from a list and notes their codes, so no boxes have to be
    // worked with keys.
    ScriptedMessages messages;
    EXPECT_EQ(OpenEditor(dir.File("missing.asm"), WindowShown::Visible), nullptr);
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{editor::dlgReadError});
    EXPECT_EQ(OpenEditorCount, 0);
    EXPECT_FALSE(NumberInUse[1]);
    EXPECT_TRUE(Numbers().empty());
    // The failed attempt must have given number 1 back, or this window would get 2.
    EXPECT_EQ(OpenEditor("", WindowShown::Visible)->number, 1);
}

TEST_F(RegistryTest, CancelledCloseKeepsTheWindowAndSaveAllStillSavesIt) {
    ScriptedMessages messages;
    dir.Write("a.asm", "a");
    dir.Write("b.asm", "b");
    NumberedEditorWindow* a = OpenEditor(dir.File("a.asm"), WindowShown::Visible);
    NumberedEditorWindow* b = OpenEditor(dir.File("b.asm"), WindowShown::Visible);
    ASSERT_TRUE(a && b);
    // The cursor of a newly loaded file is at the start, so the text becomes "1a".
    a->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("1"), 1, Inserted::Unselected);
    b->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("2"), 1, Inserted::Unselected);
    // One answer for the one question that the close asks.
    messages.answers = {editor::answerCancel};
    a->Close();
    Run();
    // A cancelled close must not have given up the slot, the number or the count, because Save all
    // finds its windows through the registry.
    EXPECT_EQ(WindowTable[1], a);
    EXPECT_TRUE(NumberInUse[1]);
    EXPECT_EQ(OpenEditorCount, 2);

    RunRegistryCommand(tui::cmSaveAll);
    EXPECT_EQ(dir.Read("a.asm"), "1a");
    EXPECT_EQ(dir.Read("b.asm"), "2b");
    EXPECT_FALSE(a->fileEditor->Modified());
}

TEST_F(RegistryTest, CloseAllClosesTheEditorWindowsOnly) {
    ScriptedMessages messages;
    CreateClipboardWindow();
    dir.Write("a.asm", "a");
    NumberedEditorWindow* a = OpenEditor(dir.File("a.asm"), WindowShown::Visible);
    NumberedEditorWindow* untitled = OpenEditor("", WindowShown::Visible);
    NumberedEditorWindow* kept = OpenEditor("", WindowShown::Visible);
    ASSERT_TRUE(a && untitled && kept);
    // A desk tool stands for the calculator and the project window.
    tui::Window* tool =
        app->InsertWindow(std::make_unique<tui::Window>(tui::Rect(0, 0, 30, 10), "Calculator", 0));
    a->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("x"), 1, Inserted::Unselected);
    untitled->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("y"), 1,
                                      Inserted::Unselected);
    kept->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("z"), 1,
                                  Inserted::Unselected);
    // Used in the order the windows are asked: a.asm is saved, the first untitled text is dropped
    // and the second stays open.
    messages.answers = {editor::answerYes, editor::answerNo, editor::answerCancel};
    RunRegistryCommand(tui::cmCloseAll);
    Run();
    // A text with a file and one without bring different questions.
    EXPECT_EQ(messages.Codes(),
              (std::vector<std::int16_t>{editor::dlgSaveModified, editor::dlgSaveUntitled,
                                         editor::dlgSaveUntitled}));
    EXPECT_EQ(dir.Read("a.asm"), "xa");
    // Number 0 is the clipboard and 3 the cancelled window. The two make up the count of 2 below;
    // the desk tool is not counted.
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 3}));
    EXPECT_EQ(OpenEditorCount, 2);
    EXPECT_EQ(tool->Owner(), app->GetDesktop());
    EXPECT_EQ(ClipboardWindow->Owner(), app->GetDesktop());
}

TEST_F(RegistryTest, CommandLineFilesOpenInOrderTheLastInFront) {
    dir.Write("a.asm", "a");
    dir.Write("b.asm", "b");
    // Names relative to the current directory, which is the scratch directory; the windows hold
    // the full paths.
    OpenCommandLineFiles(common::CommandLine({"a.asm", "b.asm"}));
    Run();
    ASSERT_TRUE(WindowTable[1] && WindowTable[2]);
    EXPECT_EQ(WindowTable[1]->fileEditor->fileName, dir.File("a.asm"));
    EXPECT_EQ(WindowTable[2]->fileEditor->fileName, dir.File("b.asm"));
    EXPECT_EQ(app->GetDesktop()->Current(), WindowTable[2]);
    // The title on the front window's top row is that of the last file.
    EXPECT_NE(term.RowText(1).find(dir.File("b.asm")), std::string::npos);
}

TEST_F(RegistryTest, WildcardsAndDirectoriesOpenTheFileDialog) {
    std::filesystem::create_directory(dir.Path() / "src");
    dir.Write("src/prog.asm", "p");
    // A trailing "/" lists the directory with "*.*"; the name line starts with the mask.
    auto dialog = BuildOpenFileDialog("src/*.*");
    // The relative name has become a full path that ends in a slash, with the pattern split off.
    EXPECT_EQ(dialog->Directory(), dir.File("src") + "/");
    EXPECT_EQ(dialog->Wildcard(), "*.*");
    EXPECT_EQ(dialog->Title(80), "Open a file");
    std::vector<std::uint8_t> data(dialog->DataSize());
    dialog->GetData(data);
    // The first byte is the length and the text follows it. "*.asm" has length 5 and fills bytes 1
    // to 5.
    EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 1 + data[0]), "*.asm");

    // From the command line: the dialog shows; cancelled, nothing opens.
    OpenCommandLineFiles(common::CommandLine({"src/"}));
    // No key was queued, so the dialog was shown and then ended as if cancelled.
    EXPECT_TRUE(Seen("Open a file"));
    EXPECT_TRUE(Seen(dir.File("src") + "/*.*"));
    EXPECT_EQ(OpenEditorCount, 0);

    // A name typed into it opens that file.
    for (int i = 0; i < 10; ++i)  // the mask goes first
        Key(tui::kbBack);
    for (char c : std::string("prog.asm"))
        Key(static_cast<std::uint8_t>(c));
    Key(tui::kbEnter);
    OpenCommandLineFiles(common::CommandLine({"src/*.asm"}));
    ASSERT_NE(WindowTable[1], nullptr);
    // The name was typed without a directory and is taken from the one the dialog lists.
    EXPECT_EQ(WindowTable[1]->fileEditor->fileName, dir.File("src/prog.asm"));
}

TEST_F(RegistryTest, TheApplicationShowsTheMissingPrimaryFileItself) {
    // Puts the application's own message handler into the global hook, in place of the editor's
    // default.
    InstallEditorMessages();
    EXPECT_EQ(editor::EditorMessageHook(editor::dlgNoPrimaryFile, nullptr), tui::cmCancel);
    // On one line, as written, in a box wide enough for it.
    EXPECT_TRUE(Seen("\xBA  In project mode, but no primary file defined. \xBA"));
    // Tested before the second message is raised, to show that each code brings up its own text.
    EXPECT_FALSE(Seen("Search string not found."));
    EXPECT_EQ(editor::EditorMessageHook(editor::dlgNotFound, nullptr), tui::cmCancel);
    EXPECT_TRUE(Seen("Search string not found."));
    // The hook is global and the test changed it, so it is set back here for the tests that
    // follow.
    editor::EditorMessageHook = editor::DefaultEditorMessage;
}

TEST_F(RegistryTest, RecoveryFilesNeverOverwriteAnything) {
    dir.Write("a.asm", "saved");
    dir.Write("a.asm.recovered", "older recovery");
    dir.Write("b.asm", "b");
    NumberedEditorWindow* a = OpenEditor(dir.File("a.asm"), WindowShown::Visible);
    NumberedEditorWindow* b = OpenEditor(dir.File("b.asm"), WindowShown::Visible);
    NumberedEditorWindow* u1 = OpenEditor("", WindowShown::Visible);
    NumberedEditorWindow* u2 = OpenEditor("", WindowShown::Visible);
    ASSERT_TRUE(a && b && u1 && u2);
    // The text on either side of the gap has to be joined for the recovery file, which gives
    // "sa--ved".
    a->fileEditor->MoveCursor(2, 0);  // the gap in the middle of the text
    a->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("--"), 2,
                               Inserted::Unselected);
    u1->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("one"), 3,
                                Inserted::Unselected);
    u2->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("two"), 3,
                                Inserted::Unselected);
    // Called directly with the signal's number; no signal is raised, so the test goes on and can
    // read the files.
    WriteRecoveryFiles(SIGHUP);
    EXPECT_EQ(dir.Read("a.asm.recovered"), "older recovery");
    // The plain name was taken, so the new file gets "-2" and the older recovery stays as it was.
    EXPECT_EQ(dir.Read("a.asm.recovered-2"), "sa--ved");
    EXPECT_EQ(dir.Read("a.asm"), "saved");
    EXPECT_FALSE(dir.Exists("b.asm.recovered"));  // unmodified
    EXPECT_EQ(dir.Read("untitled.recovered"), "one");
    // Both untitled texts start from the same name; the second finds the first one's file and
    // moves on to "-2".
    EXPECT_EQ(dir.Read("untitled.recovered-2"), "two");
}

TEST_F(RegistryTest, ANameWithNoRoomForTheRecoverySuffixIsCutNotLost) {
    // 254 characters: the file's name fits in a directory entry, with ".recovered" it
    // would not, anywhere.
    const std::string leaf = std::string(250, 'n') + ".asm";
    dir.Write(leaf, "saved");
    NumberedEditorWindow* w = OpenEditor(dir.File(leaf), WindowShown::Visible);
    ASSERT_TRUE(w);
    w->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("new "), 4,
                               Inserted::Unselected);
    WriteRecoveryFiles(SIGHUP);
    const std::string kept = leaf.substr(0, 242) + ".recovered";
    EXPECT_EQ(dir.Read(kept), "new saved");
    EXPECT_EQ(dir.Read(leaf), "saved");
    EXPECT_EQ(RecoveryReport(), "vorn: " + dir.File(leaf) + " was not saved; its text is in " +
                                    dir.File(kept) + "\n");
    w->fileEditor->SetModified(false);
}

// $HOME and $TMPDIR for one test, as the recovery places see them.
class RecoveryPlaces {
  public:
    // The old values are saved before they are replaced. The places must be remembered again after
    // that, as WriteRecoveryFiles goes by what was remembered.
    RecoveryPlaces(const std::string& home, const std::string& temp) {
        Save("HOME", home_);
        Save("TMPDIR", temp_);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", temp.c_str(), 1);
        RememberRecoveryPlaces();
    }
    // Puts the environment back and remembers the places once more, or later tests would still
    // write to this test's directories.
    ~RecoveryPlaces() {
        Restore("HOME", home_);
        Restore("TMPDIR", temp_);
        RememberRecoveryPlaces();
    }

  private:
    static void Save(const char* name, std::optional<std::string>& value) {
        // Copied into a string, as the pointer from getenv may not outlast a later setenv. A
        // variable that is not set leaves value empty.
        if (const char* v = std::getenv(name)) value = v;
    }
    // An empty value means the variable was not set before, so it is removed again, not set to an
    // empty text.
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> home_, temp_;
};

TEST_F(RegistryTest, RecoveryFilesGoToTheFirstPlaceThatTakesThemWhole) {
    // In the order in which the places are tried. The first four are also the indexes into names;
    // Nowhere has no entry there.
    enum Place { Files, Cwd, Home, Temp, Nowhere };
    const char* const names[] = {"files", "cwd", "home", "tmp"};
    const struct {
        const char* name;
        bool untitled;
        std::vector<Place> gone;  // directories removed before the signal
        Place expected;
    } rows[] = {
        {"beside the file", false, {}, Files},
        {"the file's directory removed", false, {Files}, Cwd},
        {"and the current directory", false, {Files, Cwd}, Home},
        {"and the home directory", false, {Files, Cwd, Home}, Temp},
        {"no place at all", false, {Files, Cwd, Home, Temp}, Nowhere},
        {"untitled, in the current directory", true, {Files}, Cwd},
        {"untitled, the current directory removed", true, {Cwd}, Home},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a directory tree of its own, so files from an earlier row cannot be found
        // by a later one.
        const std::filesystem::path root = dir.Path() / ("row" + std::to_string(++n));
        for (const char* name : names)
            std::filesystem::create_directories(root / name);
        const std::string file = (root / "files" / "prog.asm").string();
        // A Unix file: its recovery file has LF line ends, as its save would.
        std::ofstream(file, std::ios::binary) << "org 100h\nret\n";
        RecoveryPlaces places((root / "home").string(), (root / "tmp").string());
        // The current directory is one of the places, so it is set for each row.
        std::filesystem::current_path(root / "cwd");
        NumberedEditorWindow* w = OpenEditor(row.untitled ? "" : file, WindowShown::Visible);
        ASSERT_TRUE(w);
        w->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>("; v2\r\n"), 6,
                                   Inserted::Unselected);
        // Removed only now, after the file is loaded and the places are remembered, as if they had
        // vanished while the editor was running.
        for (Place gone : row.gone)
            std::filesystem::remove_all(root / names[gone]);

        WriteRecoveryFiles(SIGHUP);
        // The row may have removed the current directory, so a valid one is entered before the
        // results are read.
        std::filesystem::current_path(dir.Path());
        const std::string leaf = row.untitled ? "untitled.recovered" : "prog.asm.recovered";
        const std::string heading = row.untitled ? "vorn: an untitled text was not saved"
                                                 : "vorn: " + file + " was not saved";
        // With no place left, the report still names the lost text but gives no path.
        if (row.expected == Nowhere) {
            EXPECT_EQ(RecoveryReport(), heading + ", and its text could not be written anywhere\n");
        } else {
            const std::string where = (root / names[row.expected] / leaf).string();
            EXPECT_EQ(RecoveryReport(), heading + "; its text is in " + where + "\n");
            std::ifstream in(where, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            // The editor was given CR LF. The loaded file used LF, so its recovery has LF
            // throughout, while the untitled text keeps CR LF.
            EXPECT_EQ(text, row.untitled ? "; v2\r\n" : "; v2\norg 100h\nret\n");
        }
        // Only the one recovery file, nowhere else.
        int found = 0;
        // Searches the whole tree of the row, so a partial or second copy left in another place is
        // counted as well.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            found += entry.path().filename().string().find(".recovered") != std::string::npos;
        EXPECT_EQ(found, row.expected == Nowhere ? 0 : 1);
        // Lets the window close without a question, and the next row start with no modified text
        // that would be recovered too.
        w->fileEditor->SetModified(false);
        w->Close();
        Run();
    }
}

TEST_F(RegistryTest, ARecoveryFileCutShortByAFullDiskIsRemovedAndTheNextPlaceTaken) {
    vorn_test::SmallDisk disk;
    // The result is empty on success and otherwise gives the reason, with which the test is
    // skipped on systems that cannot provide such a disk.
    const std::string why = disk.Mount(8 * 1024);
    if (!why.empty()) GTEST_SKIP() << why;
    std::ofstream(disk.File("big.asm"), std::ios::binary) << "x";
    NumberedEditorWindow* w = OpenEditor(disk.File("big.asm"), WindowShown::Visible);
    ASSERT_TRUE(w);
    // 46600 bytes cannot fit on a disk of 8192, so the write beside the file starts but cannot
    // finish.
    const std::string text(46600, 'a');
    w->fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                               static_cast<int>(text.size()), Inserted::Unselected);
    WriteRecoveryFiles(SIGHUP);
    // The partial file must be gone; left there, it could be taken for the whole text.
    EXPECT_FALSE(std::filesystem::exists(disk.File("big.asm.recovered")));
    // The next place is the current directory. The text is complete there, with the file's old "x"
    // behind the inserted part.
    EXPECT_EQ(dir.Read("big.asm.recovered"), text + "x");
    EXPECT_EQ(RecoveryReport(), "vorn: " + disk.File("big.asm") +
                                    " was not saved; its text is in " +
                                    dir.File("big.asm.recovered") + "\n");
    w->fileEditor->SetModified(false);
}

}  // namespace
}  // namespace ide
