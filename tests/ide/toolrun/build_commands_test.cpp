// Assemble and Make with recording tools: which file, which tools in which order, with
// which arguments, which windows are saved, and when nothing happens.

#include "ide/toolrun/build_commands.h"

#include "ide/desktools/calculator_window.h"

#include "tests/ide/toolrun/toolrun_fixture.h"

namespace ide::toolruntest {
namespace {

using BuildTest = ToolRunTest;
using Args = std::vector<std::string>;

// The second argument of AssembleCommand decides about the key prompt: with true the recorded
// steps end in "strike", while tests that pass false see no such step. The option text is split at
// its blank into two arguments, and the source path follows them. One suspend with the terminal
// back in use afterwards shows that the tool and the prompt share a single stay on the user
// screen.
TEST_F(BuildTest, AssembleTheCurrentWindowWithTheOptionsThenTheprompt) {
    OpenSource("a.asm");
    Config.assembler.options = "-f elf64";
    AssembleCommand(*app, true);
    const auto starts = Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].tool, "asm");
    EXPECT_EQ(starts[0].args, (Args{"-f", "elf64", Src("a.asm")}));
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike"}));
    EXPECT_EQ(term.SuspendCount(), 1);
    EXPECT_FALSE(term.Suspended());
}

// The later window wins whichever role it has: with primary 2 and selected 1, two.asm is assembled
// although one.asm is selected. With both roles on window 1, two.asm is left out even though it is
// the last one opened.
TEST_F(BuildTest, AssembleTakesTheLaterOfSelectedWindowAndPrimaryFileWindow) {
    struct Case {
        int primaryWindow;   // 1 or 2
        int selectedWindow;  // 1 or 2
        const char* assembled;
    };
    const Case cases[] = {
        {1, 2, "two.asm"},  // the selected window comes later
        {2, 1, "two.asm"},  // the primary file's window comes later
        {1, 1, "one.asm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assembled);
        // The recorded starts are read from this file and would otherwise pile up, so without the
        // removal the second case would count two starts instead of one.
        std::filesystem::remove(LogPath());
        NumberedEditorWindow* one = OpenSource("one.asm");
        NumberedEditorWindow* two = OpenSource("two.asm");
        PrimaryFile = c.primaryWindow == 1 ? Src("one.asm") : Src("two.asm");
        PrimaryFileSet = true;
        Select(c.selectedWindow == 1 ? one : two);
        AssembleCommand(*app, true);
        ASSERT_EQ(Starts().size(), 1u);
        EXPECT_EQ(Starts()[0].args, (Args{Src(c.assembled)}));
        one->Close();
        two->Close();
        // The closed windows have to be dealt with before the next case opens the same two files
        // again, since the order of the windows is what is being tested.
        app->ProcessPending();
    }
}

TEST_F(BuildTest, WithADeskToolInFrontOnlyThePrimaryFilesWindowIsAssembled) {
    OpenSource("one.asm");
    NumberedEditorWindow* two = OpenSource("two.asm");
    app->InsertWindow(std::make_unique<desktools::CalculatorWindow>());
    Settle();
    ASSERT_FALSE(two->GetState(tui::state::Selected));
    AssembleCommand(*app, true);
    MakeCommand(*app, true);
    EXPECT_TRUE(Starts().empty());  // no editor window is the one worked in

    PrimaryFile = Src("one.asm");
    AssembleCommand(*app, true);
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_EQ(Starts()[0].args, (Args{Src("one.asm")}));
}

// The window that gets the typing is neither the primary file nor the one opened last, so its text
// can reach the disk only if Assemble saves all windows and not just the one it works on.
TEST_F(BuildTest, WithAPrimaryFileAssembleSavesEveryWindow) {
    NumberedEditorWindow* other = OpenSource("other.asm", "old\r\n");
    OpenSource("main.asm");
    PrimaryFile = Src("main.asm");
    PrimaryFileSet = true;
    Type(*other, "new ");
    ASSERT_TRUE(other->fileEditor->Modified());
    AssembleCommand(*app, true);
    // Typing lands in front of the existing text, which gives "new " followed by "old" and the
    // unchanged line end.
    EXPECT_EQ(dir.Read("src/other.asm"), "new old\r\n");
    EXPECT_FALSE(other->fileEditor->Modified());
    EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(BuildTest, ThePrimaryFilesWindowIsSavedTwiceSoItsBackupHoldsTheSameText) {
    NumberedEditorWindow* w = OpenSource("main.asm", "old\r\n");
    PrimaryFile = Src("main.asm");
    PrimaryFileSet = true;
    Type(*w, "new ");
    AssembleCommand(*app, false);
    EXPECT_EQ(dir.Read("src/main.asm"), "new old\r\n");
    // A single save would leave "old" in the backup. The second save backs up what the first one
    // has just written, so after one Assemble the earlier text is in neither file.
    EXPECT_EQ(dir.Read("src/main.BAK"), "new old\r\n");
}

// With no window and no primary file, both commands must give up before they suspend the terminal.
// Passing true shows that the prompt is dropped as well, so the user sees no flicker and has no
// key to press.
TEST_F(BuildTest, NothingToWorkOnRunsNothingAndLeavesTheScreenAlone) {
    AssembleCommand(*app, true);
    MakeCommand(*app, true);
    EXPECT_TRUE(Starts().empty());
    EXPECT_TRUE(screen.steps.empty());
    EXPECT_EQ(term.SuspendCount(), 0);
}

// An empty path does not count as nothing to do here: the screen is cleared, one line gives the
// reason, and the prompt holds it until a key is pressed. Make treats an empty path differently
// and skips that tool.
TEST_F(BuildTest, AssembleWithoutAssemblerSaysSoOnTheUserScreen) {
    OpenSource("a.asm");
    Config.assembler.path = "";
    AssembleCommand(*app, true);
    EXPECT_EQ(screen.steps,
              (std::vector<std::string>{
                  "clear", "line vorn: no program to start: its path is empty", "strike"}));
}

// The three paths fail in different ways: nothing there, a file that may not be executed, and a
// directory. Each must give its own reason after the path, on one line.
TEST_F(BuildTest, AToolThatCannotStartIsNamedWithTheReason) {
    OpenSource("a.asm");
    struct Case {
        std::string path;
        const char* reason;
    };
    dir.Write("plain", "not a program");
    const Case cases[] = {
        {dir.File("missing"), "No such file or directory"},
        {dir.File("plain"), "Permission denied"},
        {dir.File("src"), "Is a directory"},
    };
    for (const Case& c : cases) {
        // The steps add up over the calls, so they are emptied to compare each case with its own
        // two steps only.
        screen.steps.clear();
        Config.assembler.path = c.path;
        AssembleCommand(*app, false);
        EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "line vorn: cannot start " +
                                                                       c.path + ": " + c.reason}));
    }
    EXPECT_FALSE(term.Suspended());
}

// The name holds quotes, blanks, command substitutions and a redirection. If a command line were
// handed to a shell, these would be acted on; here the name must arrive character for character as
// one argument, after the options for the assembler and alone for the linker.
TEST_F(BuildTest, AHostileFileNameReachesTheToolAsOneArgumentAndNothingElseRuns) {
    const std::string name = "it's a \"name\"; $(touch pwned) `touch pwned2` >x.asm";
    OpenSource(name);
    Config.assembler.options = "-g";
    AssembleCommand(*app, false);
    SingleFileMake(*app, false);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "asm", "link"}));
    EXPECT_EQ(starts[0].args, (Args{"-g", Src(name)}));
    EXPECT_EQ(starts[1].args, (Args{"-g", Src(name)}));
    // Only the extension changes from .asm to .obj. The object is expected in the work directory
    // because there is none next to the source.
    EXPECT_EQ(starts[2].args,
              (Args{Work("it's a \"name\"; $(touch pwned) `touch pwned2` >x.obj")}));
    // These are the scratch directory itself, the source directory and the current directory, the
    // places where a relative name in such a command could have created a file. The redirection in
    // the name would have made x.asm.
    for (const char* d : {"", "src/", "work/"}) {
        EXPECT_FALSE(dir.Exists(std::string(d) + "pwned")) << d;
        EXPECT_FALSE(dir.Exists(std::string(d) + "pwned2")) << d;
        EXPECT_FALSE(dir.Exists(std::string(d) + "x.asm")) << d;
    }
}

// The recording assembler leaves no object behind, so the first Make names work/a.obj without that
// file being there. Once src/a.obj has been written, the second Make takes that one instead.
TEST_F(BuildTest, SingleFileMakeLinksTheObjectNextToTheSourceElseInTheCurrentDirectory) {
    OpenSource("a.asm");
    Config.linker.options = "-s";
    SingleFileMake(*app, true);
    dir.Write("src/a.obj", "o");
    SingleFileMake(*app, true);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link", "asm", "link"}));
    EXPECT_EQ(starts[1].args, (Args{"-s", Work("a.obj")}));
    EXPECT_EQ(starts[3].args, (Args{"-s", Src("a.obj")}));
    // The test is "not later" because two quick starts may carry the same time.
    EXPECT_LE(starts[0].time, starts[1].time);
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike", "clear", "strike"}));
}

// main.asm is never created or opened, so the path in PrimaryFile alone decides what is built. The
// window that is open only gets saved.
TEST_F(BuildTest, SingleFileMakeBuildsThePrimaryFileEvenWhenItIsNotOpen) {
    NumberedEditorWindow* other = OpenSource("other.asm", "x\r\n");
    Type(*other, "y");
    PrimaryFile = Src("main.asm");
    PrimaryFileSet = true;
    SingleFileMake(*app, false);
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link"}));
    EXPECT_EQ(Starts()[0].args, (Args{Src("main.asm")}));
    EXPECT_EQ(dir.Read("src/other.asm"), "yx\r\n");  // saved all the same
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear"}));
}

// A missing linker still lets the assembler run. When both paths are empty, the second Make starts
// nothing and does not suspend the terminal either, so the count stays at 1 from the first.
TEST_F(BuildTest, SingleFileMakeWithoutAssemblerOrLinkerPath) {
    OpenSource("a.asm");
    Config.linker.path = "";
    SingleFileMake(*app, false);
    EXPECT_EQ(ToolsStarted(), (Args{"asm"}));
    Config.assembler.path = "";
    SingleFileMake(*app, false);
    EXPECT_EQ(ToolsStarted(), (Args{"asm"}));
    EXPECT_EQ(term.SuspendCount(), 1);
}

// The members go in as math.lib, main.asm, io.asm, ready.OBJ but are used in the order of their
// full paths: those in lib come before those in src, and io before main. Libraries and ready
// objects skip the assembler and go straight to the linker.
TEST_F(BuildTest, ProjectMakeAssemblesSourceMembersInListOrderThenLinksEverything) {
    dir.Write("src/io.asm", "");
    dir.Write("src/main.asm", "");
    std::filesystem::create_directories(dir.File("lib"));
    ProjectMode = true;
    for (const std::string& m :
         {dir.File("lib/math.lib"), Src("main.asm"), Src("io.asm"), dir.File("lib/ready.OBJ")})
        ProjectMembers.Insert(m);
    PrimaryFile = Src("main.asm");
    PrimaryFileSet = true;
    Config.assembler.options = "-f elf64";
    Config.linker.options = "-m elf_x86_64";
    MakeCommand(*app, true);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "asm", "link"}));
    EXPECT_EQ(starts[0].args, (Args{"-f", "elf64", Src("io.asm")}));
    EXPECT_EQ(starts[1].args, (Args{"-f", "elf64", Src("main.asm")}));
    EXPECT_LE(starts[0].time, starts[1].time);
    EXPECT_LE(starts[1].time, starts[2].time);
    // Bare names: the linker finds them in the current directory.
    EXPECT_EQ(starts[2].args,
              (Args{"-m", "elf_x86_64", "math.lib", "ready.OBJ", "io.obj", "main.obj,main"}));
    // All three tools share one frame, so there is one clear at the start and one prompt at the
    // end.
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike"}));
}

// The linker gets the object names, then a comma and the primary file's name without its
// extension. No blank stands around the comma, so the last object and the output name form a
// single argument, "my io.obj,it's main", blanks and quote included.
TEST_F(BuildTest, ProjectMembersWithBlanksAndQuotesStayWholeWords) {
    ProjectMode = true;
    ProjectMembers.Insert(Src("my io.asm"));
    ProjectMembers.Insert(Src("it's main.asm"));
    PrimaryFile = Src("it's main.asm");
    PrimaryFileSet = true;
    MakeCommand(*app, false);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "asm", "link"}));
    EXPECT_EQ(starts[0].args, (Args{Src("it's main.asm")}));
    EXPECT_EQ(starts[1].args, (Args{Src("my io.asm")}));
    EXPECT_EQ(starts[2].args, (Args{"it's main.obj", "my io.obj,it's main"}));
}

TEST_F(BuildTest, MemberNamesBeginningWithADashReachTheToolsAsFilesNotOptions) {
    // Members named as the project lists them, relative to the current directory: nasm
    // would take "-print.asm" for -p (pre-include "rint.asm"), ld "-o.obj" for -o.
    ProjectMode = true;
    ProjectMembers.Insert("-print.asm");
    ProjectMembers.Insert("-o.obj");
    ProjectMembers.Insert("main.asm");
    PrimaryFile = "main.asm";
    PrimaryFileSet = true;
    MakeCommand(*app, false);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "asm", "link"}));
    EXPECT_EQ(starts[0].args, (Args{"./-print.asm"}));
    EXPECT_EQ(starts[1].args, (Args{"main.asm"}));
    EXPECT_EQ(starts[2].args, (Args{"./-o.obj", "./-print.obj", "main.obj,main"}));
}

// Saving does not depend on the assembler being there, and neither does linking: with the
// assembler path empty the linker still runs, for an object that this Make did not produce.
TEST_F(BuildTest, ProjectMakeSavesEveryWindowAndSkipsAMissingTool) {
    NumberedEditorWindow* w = OpenSource("io.asm", "x\r\n");
    Type(*w, "y");
    ProjectMode = true;
    ProjectMembers.Insert(Src("io.asm"));
    PrimaryFile = Src("io.asm");
    PrimaryFileSet = true;
    Config.assembler.path = "";
    MakeCommand(*app, false);
    EXPECT_EQ(dir.Read("src/io.asm"), "yx\r\n");
    ASSERT_EQ(ToolsStarted(), (Args{"link"}));
    EXPECT_EQ(Starts()[0].args, (Args{"io.obj,io"}));
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear"}));
}

// The open window does not stand in for the missing primary file, although it is also the only
// member. The message appears with the terminal still in use, and no tool starts.
TEST_F(BuildTest, ProjectModeWithoutPrimaryFileShowsTheMessageAndRunsNothing) {
    OpenSource("a.asm");
    ProjectMode = true;
    ProjectMembers.Insert(Src("a.asm"));
    MakeCommand(*app, true);
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{editor::dlgNoPrimaryFile}));
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(term.SuspendCount(), 0);
}

// An empty member list makes project mode fall back to the single file. The linker argument shows
// which way was taken: the full path of a.obj, where a project would give "a.obj,a".
TEST_F(BuildTest, ProjectModeWithoutMembersMakesTheSingleFile) {
    OpenSource("a.asm");
    ProjectMode = true;
    PrimaryFile = Src("a.asm");
    PrimaryFileSet = true;
    MakeCommand(*app, true);
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link"}));
    EXPECT_EQ(Starts()[1].args, (Args{Work("a.obj")}));
    EXPECT_TRUE(messages.asked.empty());
}

}  // namespace
}  // namespace ide::toolruntest
