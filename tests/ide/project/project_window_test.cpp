// The project window: its keys and buttons on an empty and on a filled list, one window
// at a time, Esc and View, and the list following every change of the members.

#include "ide/project/project_window.h"

#include <gtest/gtest.h>

#include "ide/commands/commands.h"
#include "ide/project/project_file.h"
#include "tests/ide/project/project_fixture.h"
#include "tui/desktop.h"
#include "tui/view.h"

namespace ide::testing {
namespace {

class ProjectWindowTest : public ProjectIdeTest {
  protected:
    int ProjectWindows() const {
        int count = 0;
        for (const auto& child : app->GetDesktop()->Children())
            if (dynamic_cast<const ProjectWindow*>(child.get())) ++count;
        return count;
    }
    // The list's range and focus agree with the members.
    void ExpectListMatchesMembers() const {
        ASSERT_NE(CurrentProjectWindow, nullptr);
        const MemberListView* list = CurrentProjectWindow->MemberList();
        EXPECT_EQ(list->Range(), static_cast<int>(ProjectMembers.Size()));
        if (!ProjectMembers.Empty()) {
            EXPECT_LT(list->Focused(), list->Range());
        }
    }
};

TEST_F(ProjectWindowTest, KeysAndButtonsOnAnEmptyListDoNothingButAdd) {
    Start();
    Command(cmViewProject);
    ASSERT_NE(CurrentProjectWindow, nullptr);
    EXPECT_EQ(CurrentProjectWindow->number, tui::window::NoNumber);
    EXPECT_EQ(CurrentProjectWindow->dialogColors, tui::DialogColors::Cyan);
    for (tui::KeyCode key : {tui::kbDel, tui::kbEnter}) {
        Key(key);
        Run();
    }
    Command(cmProjectEdit);
    Command(cmProjectDelete);
    EXPECT_TRUE(EditorTitles().empty());
    EXPECT_TRUE(ProjectMembers.Empty());
    ExpectListMatchesMembers();
    // Ins opens the add dialog (the input runs dry: it is cancelled).
    Key(tui::kbIns);
    Run();
    EXPECT_TRUE(Shown("Add to project"));
    EXPECT_TRUE(ProjectMembers.Empty());
    EXPECT_NE(CurrentProjectWindow, nullptr);
}

TEST_F(ProjectWindowTest, KeysAndButtonsOnAFilledList) {
    for (const char* name : {"c.asm", "a.asm", "b.asm"})
        WriteText(name, std::string(name) + "\r\n");
    Start();
    Command(cmViewProject);
    // Ins, then three files in one round of the add dialog, then Cancel.
    Key(tui::kbIns);
    for (const char* name : {"c.asm", "a.asm", "b.asm"}) {
        Retype(name);
        Key(tui::kbEnter);
    }
    Key(tui::kbEsc);
    Run();
    EXPECT_EQ(Members(), (std::vector<std::string>{File("a.asm"), File("b.asm"), File("c.asm")}));
    ExpectListMatchesMembers();
    EXPECT_NE(Row(4).find(Tail(File("c.asm"))), std::string::npos) << Row(4);

    // Down to b.asm; Enter presses Edit: b.asm opens in an editor window.
    Key(tui::kbDown);
    Key(tui::kbEnter);
    Run();
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{File("b.asm")});

    // Back in the project window (View), the focus is on the first entry again; Down and
    // the Del key remove b.asm, then the Del button's command the others.
    Command(cmViewProject);
    EXPECT_EQ(CurrentProjectWindow->MemberList()->Focused(), 0);
    Key(tui::kbDown);
    Key(tui::kbDel);
    Run();
    EXPECT_EQ(Members(), (std::vector<std::string>{File("a.asm"), File("c.asm")}));
    ExpectListMatchesMembers();
    Command(cmProjectDelete);
    Command(cmProjectDelete);
    EXPECT_TRUE(ProjectMembers.Empty());
    ExpectListMatchesMembers();
    Command(cmProjectDelete);  // empty now: nothing
    ExpectListMatchesMembers();
}

TEST_F(ProjectWindowTest, CommandsArriveAlsoAsBroadcastsAndADoubleClickOpens) {
    WriteText("m.asm", "m\r\n");
    Start();
    ProjectMembers.Insert(File("m.asm"));
    Command(cmViewProject);
    tui::Message(app->GetDesktop(), tui::evBroadcast, cmProjectEdit);
    Run();
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{File("m.asm")});
    // The list's "item chosen" (a double click, Space) opens the member as Edit does.
    tui::Message(CurrentProjectWindow, tui::evBroadcast, tui::cmListItemSelected,
                 CurrentProjectWindow->MemberList());
    Run();
    EXPECT_EQ(EditorTitles(), (std::vector<std::string>{File("m.asm"), File("m.asm")}));
    tui::Message(app->GetDesktop(), tui::evBroadcast, cmProjectDelete);
    EXPECT_TRUE(ProjectMembers.Empty());
}

TEST_F(ProjectWindowTest, EscClosesItAndViewShowsItAgainWithTheSameList) {
    Start();
    ProjectMembers.Insert("/p/one.asm");
    ProjectMembers.Insert("/p/two.asm");
    Command(cmViewProject);
    Command(cmViewProject);  // brought to the front, no second window
    EXPECT_EQ(ProjectWindows(), 1);
    Key(tui::kbEsc);
    Run();
    EXPECT_EQ(ProjectWindows(), 0);
    EXPECT_EQ(CurrentProjectWindow, nullptr);
    EXPECT_EQ(Members(), (std::vector<std::string>{"/p/one.asm", "/p/two.asm"}));
    // Ctrl+F4 is Project|View once a project is open; here the command itself.
    Command(cmViewProject);
    EXPECT_EQ(ProjectWindows(), 1);
    ExpectListMatchesMembers();
    EXPECT_NE(Row(3).find("/p/two.asm"), std::string::npos) << Row(3);
}

TEST_F(ProjectWindowTest, AnEditorInFrontIsLeftForTheProjectWindowByView) {
    WriteText("e.asm", "e\r\n");
    Start();
    Command(cmViewProject);
    ProjectWindow* window = CurrentProjectWindow;
    ASSERT_NE(OpenEditor(File("e.asm"), WindowShown::Visible), nullptr);
    EXPECT_NE(app->GetDesktop()->Current(), window);
    Command(cmViewProject);
    EXPECT_EQ(app->GetDesktop()->Current(), window);
    EXPECT_EQ(ProjectWindows(), 1);
}

TEST_F(ProjectWindowTest, CloseProjectWithTheWindowOpenLeavesItEmpty) {
    WriteText("x.asm", "x\r\n");
    Start();
    Key(tui::kbCtrlY);
    Retype("x.prd");
    Key(tui::kbEnter);
    Retype("x.asm");
    Key(tui::kbEnter);
    Key(tui::kbEsc);
    Command(cmNewProject);
    ASSERT_EQ(Members(), std::vector<std::string>{File("x.asm")});
    ASSERT_NE(OpenEditor(File("x.asm"), WindowShown::Visible), nullptr);
    PrimaryFile = File("x.asm");
    PrimaryFileSet = true;

    Command(cmCloseProject);
    EXPECT_EQ(ProjectWindows(), 1);
    ExpectListMatchesMembers();
    EXPECT_TRUE(ProjectMembers.Empty());
    EXPECT_TRUE(EditorTitles().empty());
    EXPECT_FALSE(ProjectMode);
    EXPECT_TRUE(Config.projectFile.Empty());
    EXPECT_FALSE(tui::View::CommandEnabled(cmCloseProject));
    EXPECT_FALSE(tui::View::CommandEnabled(cmViewProject));
    EXPECT_EQ(PrimaryFile, File("x.asm"));
    // The file was written first, with the window that was open.
    FixtureFile expected;
    expected.Windows(1);
    expected.Members(1);
    expected.String(1547, File("x.asm"));
    expected.Record(File("x.asm"));
    expected.Record(File("x.asm"));
    EXPECT_EQ(dir.ReadBytes("x.prd"), expected.bytes);

    Command(cmCloseProject);  // no project: nothing happens
    EXPECT_EQ(dir.ReadBytes("x.prd"), expected.bytes);
}

TEST_F(ProjectWindowTest, CloseThatCannotWriteKeepsTheProjectOpen) {
    Start();
    Config.projectFile = File("gone/p.prd");  // its directory does not exist
    ProjectMode = true;
    ProjectMembers.Insert("/p/kept.asm");
    Command(cmCloseProject);
    EXPECT_TRUE(Shown("Error writing project file"));
    EXPECT_TRUE(ProjectMode);
    EXPECT_EQ(Members(), std::vector<std::string>{"/p/kept.asm"});
    EXPECT_EQ(Config.projectFile, File("gone/p.prd"));
}

TEST_F(ProjectWindowTest, OpeningBWhileAIsOpenReplacesEverythingAndLeavesAsFileAlone) {
    for (const char* name : {"a.asm", "b.asm", "b2.asm"})
        WriteText(name, std::string(name) + "\r\n");
    // Project B, written by hand: its settings, primary file, one window, two members.
    FixtureFile b;
    b.String(23, "/b/assembler");
    b.String(1418, "b-params");
    b.String(1547, File("b.asm"));
    b.Windows(1);
    b.Members(2);
    b.Record(File("b2.asm"));
    b.Record(File("b.asm"));
    b.Record(File("b2.asm"));
    dir.Write("b.prd", b.bytes);

    Start();
    Config.assembler.path = "/a/assembler";
    Key(tui::kbCtrlY);
    Retype("a.prd");
    Key(tui::kbEnter);
    Retype("a.asm");
    Key(tui::kbEnter);
    Key(tui::kbEsc);
    Command(cmNewProject);
    ASSERT_NE(OpenEditor(File("a.asm"), WindowShown::Visible), nullptr);
    const auto aFile = dir.ReadBytes("a.prd");
    const auto aTime = std::filesystem::last_write_time(File("a.prd"));

    Retype("b.prd");
    Key(tui::kbEnter);
    Command(cmOpenProject);
    EXPECT_EQ(Config.assembler.path, "/b/assembler");
    EXPECT_EQ(ProgramParameters, "b-params");
    EXPECT_EQ(PrimaryFile, File("b.asm"));
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file b.asm");
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{File("b2.asm")});
    EXPECT_EQ(Members(), (std::vector<std::string>{File("b.asm"), File("b2.asm")}));
    EXPECT_EQ(Config.projectFile, File("b.prd"));
    EXPECT_EQ(ProjectWindows(), 1);
    ExpectListMatchesMembers();
    EXPECT_NE(Row(1).find("Project overview (b)"), std::string::npos) << Row(1);
    EXPECT_EQ(dir.ReadBytes("a.prd"), aFile);
    EXPECT_EQ(std::filesystem::last_write_time(File("a.prd")), aTime);
}

TEST_F(ProjectWindowTest, OpeningAnIncompatibleFileKeepsTheOpenProject) {
    WriteText("notes.txt", "not a project\r\n");
    Start();
    Config.projectFile = File("a.prd");
    ProjectMode = true;
    ProjectMembers.Insert("/a/m.asm");
    Retype("notes.txt");
    Key(tui::kbEnter);
    Command(cmOpenProject);
    EXPECT_TRUE(Shown("Incompatible project file:"));
    EXPECT_EQ(Config.projectFile, File("a.prd"));
    EXPECT_TRUE(ProjectMode);
    EXPECT_EQ(Members(), std::vector<std::string>{"/a/m.asm"});
    EXPECT_EQ(CurrentProjectWindow, nullptr) << "no window for a project that did not open";
}

}  // namespace
}  // namespace ide::testing
