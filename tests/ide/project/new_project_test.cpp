// A new project made through the Project menu: the file against a byte fixture, the
// project window and its list, the add dialog's rounds.

#include <gtest/gtest.h>

#include "ide/commands/commands.h"
#include "ide/project/project_file.h"
#include "tests/ide/project/project_fixture.h"
#include "tui/view.h"

namespace ide::testing {
namespace {

TEST_F(ProjectIdeTest, NewProjectWithTwoMembersIsWrittenByteForByte) {
    WriteText("b.asm", "nop\r\n");
    WriteText("a.asm", "nop\r\n");
    Config.assembler.path = "/usr/bin/nasm";
    Config.linker.options = "-m elf_i386";
    Config.debugger.path = "/usr/bin/gdb";
    Config.directories.helpDirectories = "/usr/share/doc/vorn/";
    Config.formatter.pageTitle = "Game manual";
    Config.preferences.defaultOpenMask = "*.s";
    Config.editor.editorOptions = 1;
    ProgramParameters = "-v level1";
    PrimaryFile = File("game.asm");
    PrimaryFileSet = true;
    Start();

    // New: the name, then the add dialog at once: b.asm, a.asm, then Cancel.
    Retype("GAME.PRD");
    Key(tui::kbEnter);
    Retype("b.asm");
    Key(tui::kbEnter);
    Retype("a.asm");
    Key(tui::kbEnter);
    Key(tui::kbEsc);
    Command(cmNewProject);

    FixtureFile expected;
    expected.Members(2);
    expected.String(23, "/usr/bin/nasm");
    expected.String(413 + 130, "-m elf_i386");
    expected.String(673, "/usr/bin/gdb");
    expected.String(933 + 260, "/usr/share/doc/vorn/");
    expected.String(1323, "Game manual");
    expected.String(1395 + 2, "*.s");
    expected.Number(1412, 1, 2);
    expected.String(1418, "-v level1");
    expected.String(1547, File("game.asm"));
    expected.Record(File("a.asm"));
    expected.Record(File("b.asm"));
    const auto bytes = dir.ReadBytes("GAME.PRD");
    ASSERT_EQ(bytes.size(), 1803u + 2 * 129);
    EXPECT_EQ(bytes, expected.bytes);

    EXPECT_TRUE(ProjectMode);
    EXPECT_EQ(Config.projectFile, File("GAME.PRD"));
    EXPECT_TRUE(tui::View::CommandEnabled(cmCloseProject));
    EXPECT_TRUE(tui::View::CommandEnabled(cmViewProject));
    // The window: top-left on the desktop, the title, both members in byte order.
    ASSERT_NE(CurrentProjectWindow, nullptr);
    EXPECT_EQ(CurrentProjectWindow->Origin(), tui::Point(0, 0));
    EXPECT_EQ(CurrentProjectWindow->Size(), tui::Point(77, 15));
    EXPECT_NE(Row(1).find("Project overview (GAME)"), std::string::npos) << Row(1);
    EXPECT_NE(Row(2).find(Tail(File("a.asm"))), std::string::npos) << Row(2);
    EXPECT_NE(Row(3).find(Tail(File("b.asm"))), std::string::npos) << Row(3);
    EXPECT_EQ(CurrentProjectWindow->MemberList()->Range(), 2);
}

TEST_F(ProjectIdeTest, NewProjectNeverReplacesAFileThatIsNoProject) {
    // A source typed as the new project's name would be lost under the project.  An
    // empty file and an older project file may become the new project.
    FixtureFile older;
    older.Members(1);
    older.Record("/old/member.asm");
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool becomesProject;
    } rows[] = {
        // The screen's record runs on across rows: the refused one comes last.
        {"empty.prd", {}, true},
        {"older.prd", older.bytes, true},
        {"main.asm", {'m', 'o', 'v', '\r', '\n'}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dir.Write(row.name, row.bytes);
        Start();
        Retype(row.name);
        Key(tui::kbEnter);
        if (row.becomesProject) Key(tui::kbEsc);  // the add dialog of the new project
        Command(cmNewProject);
        EXPECT_EQ(ProjectMode, row.becomesProject);
        EXPECT_EQ(Shown("Incompatible project file"), !row.becomesProject);
        const auto bytes = dir.ReadBytes(row.name);
        if (row.becomesProject) {
            EXPECT_EQ(bytes.size(), 1803u);
            EXPECT_EQ(Config.projectFile, File(row.name));
        } else {
            EXPECT_EQ(bytes, row.bytes);
            EXPECT_TRUE(Config.projectFile.Empty());
        }
        Stop();
        ResetGlobals();
        std::filesystem::remove(File("vorn.cfg"));  // no reopening of this project
    }
}

TEST_F(ProjectIdeTest, CancelledNewProjectChangesNothing) {
    Start();
    Key(tui::kbEsc);
    Command(cmNewProject);
    EXPECT_FALSE(ProjectMode);
    EXPECT_TRUE(Config.projectFile.Empty());
    EXPECT_EQ(CurrentProjectWindow, nullptr);
    EXPECT_FALSE(tui::View::CommandEnabled(cmCloseProject));
    EXPECT_FALSE(std::filesystem::exists(File("*.prd")));
}

}  // namespace
}  // namespace ide::testing
