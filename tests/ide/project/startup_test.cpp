// The project at start-up and shutdown, and the primary file commands with the menu item.

#include <gtest/gtest.h>

#include "ide/commands/commands.h"
#include "ide/project/project_file.h"
#include "ide/settings/config_file.h"
#include "tests/ide/project/project_fixture.h"
#include "tui/view.h"

namespace ide::testing {
namespace {

namespace fs = std::filesystem;

// Starts and ends the whole IDE in a scratch directory to check which project comes back, what
// shutdown writes, and how the primary file commands behave. WriteConfig and WriteProjectFile put
// the two input files in place and have to run before Start, which reads them. In the dialog tests
// the keys are queued before the command, because Command handles events until the input runs dry
// and an unanswered dialog is then cancelled.
class StartupTest : public ProjectIdeTest {
  protected:
    // "vorn.cfg" naming the project s.prd, reopened at start-up or not.
    void WriteConfig(bool reopen) {
        struct Quiet : ConfigReporter {
            void ShowError(std::string_view) override {}
        } quiet;
        // A record of its own, not the global Config, so the project name can reach Config only by
        // start-up reading the file.
        ConfigRecord record;
        ApplyDefaults(record);
        record.projectFile = File("s.prd");
        record.startupOptions = reopen ? StartupLoadProject : 0;
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(SaveConfig(quiet, record));
    }
    // The project s.prd: primary file main.asm, the window main.asm, two members.
    void WriteProjectFile() {
        FixtureFile s;
        s.String(1547, File("main.asm"));
        s.Windows(1);
        s.Members(2);
        // With a window count of 1, the first record is the window and the next two are the
        // members.
        s.Record(File("main.asm"));
        s.Record(File("main.asm"));
        s.Record(File("util.asm"));
        dir.Write("s.prd", s.bytes);
    }
};

TEST_F(StartupTest, LastProjectIsReopenedAndWrittenAtShutdown) {
    WriteText("main.asm", "m\r\n");
    WriteText("util.asm", "u\r\n");
    WriteConfig(true);
    WriteProjectFile();
    Start();
    EXPECT_TRUE(ProjectMode);
    EXPECT_EQ(Config.projectFile, File("s.prd"));
    EXPECT_EQ(Members(), (std::vector<std::string>{File("main.asm"), File("util.asm")}));
    EXPECT_EQ(EditorTitles(), std::vector<std::string>{File("main.asm")});
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file main.asm");
    EXPECT_TRUE(tui::View::CommandEnabled(cmCloseProject));
    EXPECT_TRUE(tui::View::CommandEnabled(cmViewProject));

    // One more window and member; Alt+X writes both.
    ASSERT_NE(OpenEditor(File("util.asm"), WindowShown::Visible), nullptr);
    ProjectMembers.Insert(File("new.asm"));
    // Destroying the application runs the shutdown, so the file can be compared only after this.
    Stop();
    FixtureFile expected;
    expected.String(1547, File("main.asm"));
    expected.Windows(2);
    expected.Members(3);
    // Two windows in slot order, then three members in sorted order, which puts new.asm between
    // the other two.
    for (const char* name : {"main.asm", "util.asm", "main.asm", "new.asm", "util.asm"})
        expected.Record(File(name));
    EXPECT_EQ(dir.ReadBytes("s.prd"), expected.bytes);
    // "vorn.cfg" still names the project for the next start.
    const auto cfg = dir.ReadBytes("vorn.cfg");
    ASSERT_EQ(cfg.size(), ConfigFileSize);
    // The name is stored with its length in byte 25 and its text from byte 26.
    EXPECT_EQ(std::string(cfg.begin() + 26, cfg.begin() + 26 + cfg[25]), File("s.prd"));
}

TEST_F(StartupTest, ProjectIsNotReopenedWhenTheOptionIsOffOrTheFileIsMissing) {
    WriteText("main.asm", "m\r\n");
    struct Case {
        const char* what;
        bool reopen;
        bool fileThere;
    };
    for (const Case& c : {Case{"option off", false, true}, Case{"file missing", true, false}}) {
        SCOPED_TRACE(c.what);
        // The fixture resets the globals once per test, but this loop starts the IDE twice.
        ResetGlobals();
        WriteConfig(c.reopen);
        // The first round leaves s.prd behind, so the second has to remove it.
        if (c.fileThere)
            WriteProjectFile();
        else
            fs::remove(File("s.prd"));
        // Shown searches all recorded frames, so those of the previous round must go.
        recorder.frames.clear();
        Start();
        EXPECT_FALSE(ProjectMode);
        EXPECT_EQ(Config.projectFile, File("s.prd")) << "the name from vorn.cfg stays";
        EXPECT_TRUE(ProjectMembers.Empty());
        EXPECT_FALSE(tui::View::CommandEnabled(cmCloseProject));
        EXPECT_FALSE(tui::View::CommandEnabled(cmViewProject));
        EXPECT_FALSE(Shown("Error")) << "skipped without a word";
        Stop();
        // In the second round this proves that shutdown does not create the missing file.
        EXPECT_EQ(fs::exists(File("s.prd")), c.fileThere) << "not written at shutdown";
    }
}

TEST_F(StartupTest, PrimaryFileIsChosenClearedAndShownInTheProjectMenu) {
    WriteText("game.asm", "g\r\n");
    Start();
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file ");
    // The dialog starts with "*.asm" (no default mask set); Cancel changes nothing.
    Command(cmPrimaryFile);
    EXPECT_TRUE(Shown("Primary file"));
    EXPECT_TRUE(Shown("*.asm"));
    EXPECT_FALSE(PrimaryFileSet);
    // With a default mask in the preferences, the dialog starts with that.
    Config.preferences.defaultOpenMask = "*.S";
    // The first dialog's frames contain "*.asm" and would spoil the check that it is absent.
    recorder.frames.clear();
    Command(cmPrimaryFile);
    EXPECT_TRUE(Shown("*.S "));
    EXPECT_FALSE(Shown("*.asm"));

    Retype("game.asm");
    Key(tui::kbEnter);
    Command(cmPrimaryFile);
    // The typed name is stored with its full path; the menu shows just the last part.
    EXPECT_EQ(PrimaryFile, File("game.asm"));
    EXPECT_TRUE(PrimaryFileSet);
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file game.asm");

    Command(cmClearPrimaryFile);
    EXPECT_TRUE(PrimaryFile.empty());
    EXPECT_FALSE(PrimaryFileSet);
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file ");

    // A project without a primary file keeps none set.
    dir.Write("none.prd", FixtureFile().bytes);
    Retype("none.prd");
    Key(tui::kbEnter);
    Command(cmOpenProject);
    EXPECT_TRUE(ProjectMode);
    EXPECT_FALSE(PrimaryFileSet);
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file ");
}

TEST_F(StartupTest, NamesLongerThanTheirFieldsAreRefusedByTheDialogs) {
    // The current directory alone is longer than 255 characters.
    fs::path deep = dir.Path();
    // Each part has 60 characters because file systems commonly limit a single name to 255 bytes.
    while (deep.string().size() <= 260)
        deep /= std::string(60, 'd');
    fs::create_directories(deep);
    Start();
    // Changed only after start-up; the short names typed below are completed with this directory
    // and so grow past 255 characters.
    fs::current_path(deep);
    PrimaryFile = "/kept/main.asm";
    PrimaryFileSet = true;
    Retype("main.asm");
    Key(tui::kbEnter);
    Command(cmPrimaryFile);
    EXPECT_TRUE(Shown("than 255 characters."));
    EXPECT_EQ(PrimaryFile, "/kept/main.asm");

    // The same message is expected again, so the first one must not satisfy the second check.
    recorder.frames.clear();
    Retype("p.prd");
    Key(tui::kbEnter);
    Command(cmNewProject);
    EXPECT_TRUE(Shown("than 255 characters."));
    EXPECT_TRUE(Config.projectFile.Empty());
    EXPECT_FALSE(ProjectMode);
    EXPECT_FALSE(fs::exists(deep / "p.prd"));
    // The fixture ends the IDE before it leaves the scratch directory, so the shutdown runs here
    // and not in the deep one.
    fs::current_path(dir.Path());
}

}  // namespace
}  // namespace ide::testing
