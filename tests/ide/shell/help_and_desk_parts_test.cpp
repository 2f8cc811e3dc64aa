// The Help menu, the About box, the document compiler and the desk tools inside the
// IDE: the help document names with and without a help directory, F1 opening vorn.doc,
// the About box's texts and layout, Ctrl+F7 on the current window and on a desk tool,
// and the Tools menu opening a new tool window each time.

#include <gtest/gtest.h>

#include <filesystem>

#include "ide/desktools/ascii_chart_window.h"
#include "ide/desktools/calculator_window.h"
#include "ide/settings/config_record.h"
#include "ide/shell/about_box.h"
#include "ide/shell/desk_tools_part.h"
#include "ide/shell/doc_compiler_part.h"
#include "ide/shell/help_documents.h"
#include "ide/shell/help_part.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/window_registry.h"
#include "recording_terminal.h"
#include "tests/ide/editor/windows_fixture.h"
#include "tests/ide/settings/scratch_dir.h"
#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/static_text.h"

namespace ide {
namespace {

namespace fs = std::filesystem;

// The first two tests call plain functions that build a help file name and a build stamp; the
// others run a whole application on a recording terminal inside a scratch directory. There a key
// or command is queued, pending events are processed, and the result is read from the window
// table, the desktop's children, the recorded frames or the files on disk. The working directory,
// the configuration and the window table are shared by the whole process, so the fixture puts them
// back after each test. Files and settings that a test needs are prepared before the application
// starts.
TEST(HelpDocumentPath, NamePutStraightBehindTheSetting) {
    const std::pair<Command, const char*> names[] = {
        {201, "kap01.doc"}, {202, "kap02.doc"},    {203, "kap03.doc"}, {204, "kap04.doc"},
        {205, "kap05.doc"}, {206, "kap06.doc"},    {207, "kap07.doc"}, {208, "editor.doc"},
        {209, "vorn.doc"},  {210, "whatsnew.ide"}, {211, "tasm.opt"},  {212, "tlink.opt"},
    };
    for (const auto& [command, name] : names) {
        EXPECT_EQ(HelpDocumentPath(command, "/usr/share/vorn/help/"),
                  std::string("/usr/share/vorn/help/") + name);
        // With an empty setting the bare name remains, which is then looked up in the current
        // directory.
        EXPECT_EQ(HelpDocumentPath(command, ""), name);
        // No separator is added: the setup dialog ends every directory in "/".
        EXPECT_EQ(HelpDocumentPath(command, "/kit"), std::string("/kit") + name);
    }
    // A command that has no help document gives an empty string, even with a directory set.
    EXPECT_EQ(HelpDocumentPath(cmAbout, "/kit/"), "");
}

TEST(BuildStampText, WeekdayDateAndTime) {
    // The weekday is not in the input and has to be worked out from the date. A one-digit day,
    // padded with a space in "May  2 1998", comes out as "02". The leap day of 2024 is accepted,
    // while 30 February falls back to the raw text without a weekday.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"May  2 1998", "17:23:46", "Compiletime: Sat,02-May-1998,17:23:46"},
        {"Dec 24 2026", "13:56:52", "Compiletime: Thu,24-Dec-2026,13:56:52"},
        {"Feb 29 2024", "00:00:00", "Compiletime: Thu,29-Feb-2024,00:00:00"},
        {"Jan  1 1970", "00:00:01", "Compiletime: Thu,01-Jan-1970,00:00:01"},
        // Not a date the compiler writes: shown as it stands.
        {"Feb 30 2024", "12:00:00", "Compiletime: Feb 30 2024,12:00:00"},
        {"??? ?? ????", "??:??:??", "Compiletime: ??? ?? ????,??:??:??"},
    };
    for (const auto& [date, time, text] : cases)
        EXPECT_EQ(BuildStampText(date, time), text) << date;
}

class PartsTest : public ::testing::Test {
  protected:
    // The old directory is saved in the initialiser, before the body moves into the scratch
    // directory. From then on relative file names land there.
    PartsTest() : old_(fs::current_path()) {
        fs::current_path(dir.Path());
        ApplyDefaults();
    }
    // The application goes first, while the window table and the scratch directory still exist.
    // The working directory is restored before `dir` is destroyed, since members are destroyed
    // only after this body has run.
    ~PartsTest() override {
        app.reset();
        ResetWindowRegistry();
        fs::current_path(old_);
        ApplyDefaults();
    }
    // Kept apart from the constructor so that a test can write its files and change `Config`
    // first.
    void Start() {
        IdeHooks hooks;
        hooks.installEditorMessages = [](IdeApplication&) { InstallEditorMessages(); };
        hooks.createClipboardWindow = [](IdeApplication&) { CreateClipboardWindow(); };
        hooks.On(CommandGroup::WindowRegistry) = [](IdeApplication&, Command c) {
            RunRegistryCommand(c);
        };
        InstallHelp(hooks, "Compiletime: Sat,02-May-1998,17:23:46");
        InstallDocCompiler(hooks);
        InstallDeskTools(hooks);
        app = std::make_unique<IdeApplication>(recorder, common::CommandLine{}, std::move(hooks));
        // The tests push no key to close the About box, so a modal box has to end by itself once
        // the scripted input is used up.
        app->SetEndWhenInputExhausted(true);
        app->ProcessPending();
    }
    void Key(tui::KeyCode code) {
        term.PushKey(code);
        app->ProcessPending();
    }
    // Puts the command straight into the event queue, so a test does not depend on a key or a menu
    // path leading to it.
    void SendCommand(Command c) {
        app->PutEvent(tui::Event::Message(tui::evCommand, c));
        app->ProcessPending();
    }
    // Collects the occupied slots from number 1 upwards. The result is therefore in window-number
    // order, not in order of opening or stacking, and element 0 is the lowest number in use.
    std::vector<NumberedEditorWindow*> EditorWindows() const {
        std::vector<NumberedEditorWindow*> open;
        for (int n = 1; n <= MaxEditorWindows; ++n)
            if (WindowTable[std::size_t(n)]) open.push_back(WindowTable[std::size_t(n)]);
        return open;
    }
    bool Exists(const std::string& name) const { return fs::exists(dir.File(name)); }

    testing::ScratchDir dir;
    // Declared before `term`, which refers to its inner terminal, and before `app`, which is
    // constructed on it. Members are destroyed in reverse order, so the terminal outlives the
    // application.
    tuitest::RecordingTerminal recorder;
    platform::HeadlessTerminal& term = recorder.inner;
    std::unique_ptr<IdeApplication> app;

  private:
    fs::path old_;
};

TEST_F(PartsTest, F1OpensVornDocFromTheHelpDirectory) {
    fs::create_directory(dir.File("help"));
    dir.Write("help/vorn.doc", {'H', 'i', '\r', '\n'});
    // The trailing "/" is needed because the file name is appended as it is; without it the path
    // would end in "helpvorn.doc".
    Config.directories.helpDirectories = dir.File("help") + "/";
    Start();
    Key(tui::kbF1);
    ASSERT_EQ(EditorWindows().size(), 1u);
    EXPECT_EQ(EditorWindows()[0]->fileEditor->fileName, dir.File("help/vorn.doc"));
    EXPECT_TRUE(EditorWindows()[0]->GetState(tui::state::Selected));
    // The same document again gives a second window.
    Key(tui::kbF1);
    EXPECT_EQ(EditorWindows().size(), 2u);
}

TEST_F(PartsTest, EmptyHelpDirectoryMeansTheCurrentDirectory) {
    dir.Write("editor.doc", {'k', 'e', 'y', 's', '\r', '\n'});
    Start();
    SendCommand(cmHelpEditorKeys);
    ASSERT_EQ(EditorWindows().size(), 1u);
    // The bare name "editor.doc" has become a full path in the scratch directory by the time the
    // window holds it.
    EXPECT_EQ(EditorWindows()[0]->fileEditor->fileName, dir.File("editor.doc"));
    // A missing document: the editor's read error for the name tried, and no window.
    editor::testing::ScriptedMessages messages;
    // `messages` is created after the first document has opened, so the one message counted below
    // belongs to this command.
    SendCommand(cmHelpLinkerOptions);
    EXPECT_EQ(EditorWindows().size(), 1u);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].code, editor::dlgReadError);
    EXPECT_EQ(messages.asked[0].name, dir.File("tlink.opt"));
}

TEST_F(PartsTest, AboutBoxTextsAndLayout) {
    Start();
    // Built and inserted directly instead of through the About command, which would have closed
    // the box again before its views could be examined.
    std::unique_ptr<tui::Dialog> box = BuildAboutBox("Compiletime: Sat,02-May-1998,17:23:46");
    // The desktop takes over ownership and `box` is empty afterwards; the returned pointer is what
    // the checks use.
    tui::Dialog* shown = app->GetDesktop()->Insert(std::move(box));
    app->ProcessPending();
    EXPECT_EQ(shown->Title(80), "About");
    EXPECT_EQ(shown->dialogColors, tui::DialogColors::Cyan);
    const tui::Point desk = app->GetDesktop()->Size();
    // The box is 47 by 11 and centred with integer division: on a desktop 80 columns wide it
    // starts at (80 - 47) / 2 = 16 and ends at 63.
    EXPECT_EQ(shown->GetBounds(), tui::Rect((desk.x - 47) / 2, (desk.y - 11) / 2,
                                            (desk.x - 47) / 2 + 47, (desk.y - 11) / 2 + 11));
    // Each view keeps its width and row and is centred across the dialog.
    struct Expected {
        const char* text;
        int width, row;
    } expected[] = {
        {" Vornex Version 0.2.0", 28, 2},
        {"\x03"
         "Copyright (C) 2026",
         27, 3},
        {"vorn kit developers", 20, 4},
        {"O~k~", 12, 8},
        {"Compiletime: Sat,02-May-1998,17:23:46", 37, 6},
    };
    // Counts only the texts and buttons found. They are expected in the order of the dialog's
    // children, not by row: the button on row 8 comes before the stamp on row 6.
    std::size_t i = 0;
    for (const auto& child : shown->Children()) {
        std::string text;
        if (auto* s = dynamic_cast<tui::StaticText*>(child.get()))
            text = s->GetText();
        else if (auto* b = dynamic_cast<tui::Button*>(child.get()))
            text = b->Title();
        else
            continue;
        // An unexpected extra text or button stops the test here, before the table is read past
        // its end.
        ASSERT_LT(i, std::size(expected));
        const Expected& e = expected[i++];
        EXPECT_EQ(text, e.text);
        const tui::Rect r = child->GetBounds();
        EXPECT_EQ(r.b.x - r.a.x, e.width) << e.text;
        // Halves are rounded down: width 28 starts at column 9, since 19 / 2 is 9, and the button
        // of width 12 starts at 17.
        EXPECT_EQ(r.a.x, (47 - e.width) / 2) << e.text;
        EXPECT_EQ(r.a.y, e.row) << e.text;
        // Only the button is on row 8, so the row number is enough to tell its height of two from
        // the one line of the texts.
        EXPECT_EQ(r.b.y - r.a.y, e.row == 8 ? 2 : 1) << e.text;
        if (auto* b = dynamic_cast<tui::Button*>(child.get())) {
            EXPECT_TRUE(b->IsDefault());
            EXPECT_TRUE(b->GetState(tui::state::Selected));
            EXPECT_EQ(b->GetCommand(), tui::cmOK);
        }
    }
    // Catches a missing view, which the loop alone would not notice.
    EXPECT_EQ(i, std::size(expected));
}

TEST_F(PartsTest, AboutCommandShowsTheBox) {
    Start();
    SendCommand(cmAbout);
    // The box is already closed at this point, so its texts are looked for in a recorded frame,
    // picked by the stamp line.
    const std::string frame = recorder.FrameWith("Compiletime: Sat,02-May-1998,17:23:46");
    EXPECT_NE(frame.find("Vornex Version 0.2.0"), std::string::npos);
    EXPECT_NE(frame.find("Copyright (C) 2026"), std::string::npos);
    EXPECT_NE(frame.find("vorn kit developers"), std::string::npos);
    EXPECT_NE(frame.find(" About "), std::string::npos);
    EXPECT_EQ(app->GetDesktop()->Current(), nullptr);  // closed, nothing else opened
}

TEST_F(PartsTest, CtrlF7CompilesTheCurrentEditorWindow) {
    dir.Write("manual.txt", {'%', '%', '1', ' ', 'G', 'o', '\r', '\n'});
    Start();
    ASSERT_NE(OpenEditor(dir.File("manual.txt"), WindowShown::Visible), nullptr);
    app->ProcessPending();
    Key(0x6400);  // Ctrl+F7
    EXPECT_TRUE(Exists("manual.DOC"));
    EXPECT_TRUE(recorder.EverShown("successfully."));  // the name before it may wrap
    EXPECT_TRUE(recorder.EverShown("Information"));
}

TEST_F(PartsTest, CtrlF7WithADeskToolInFrontDoesNothing) {
    dir.Write("manual.txt", {'x', '\r', '\n'});
    Start();
    ASSERT_NE(OpenEditor(dir.File("manual.txt"), WindowShown::Visible), nullptr);
    SendCommand(cmCalculator);
    // The calculator is now the desktop's current view, so there is no current editor window
    // although the editor is still open behind it.
    ASSERT_NE(dynamic_cast<desktools::CalculatorWindow*>(app->GetDesktop()->Current()), nullptr);
    EXPECT_EQ(CurrentEditorWindow(), nullptr);
    SendCommand(cmDocCompiler);  // the editor behind enabled the command
    EXPECT_FALSE(Exists("manual.DOC"));
    EXPECT_FALSE(Exists("manual.BAK"));  // not even saved
}

TEST_F(PartsTest, ToolsMenuOpensANewToolWindowEachTime) {
    Start();
    SendCommand(cmCalculator);
    SendCommand(cmCalculator);
    SendCommand(cmAsciiChart);
    int calculators = 0;
    int charts = 0;
    for (const auto& v : app->GetDesktop()->Children()) {
        // Each comparison adds 0 or 1, so children of other types, whatever the desktop holds,
        // leave both counts alone.
        calculators += dynamic_cast<desktools::CalculatorWindow*>(v.get()) != nullptr;
        charts += dynamic_cast<desktools::AsciiChartWindow*>(v.get()) != nullptr;
    }
    EXPECT_EQ(calculators, 2);
    EXPECT_EQ(charts, 1);
    // The tool opened last must also be the one in front.
    EXPECT_NE(dynamic_cast<desktools::AsciiChartWindow*>(app->GetDesktop()->Current()), nullptr);
}

}  // namespace
}  // namespace ide
