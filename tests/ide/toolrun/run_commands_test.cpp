// Run, Debug and User screen with recording tools and programs: when Make runs first,
// which program starts with which arguments, the prompt, and when nothing happens.

#include "ide/toolrun/run_commands.h"

#include <cstdlib>

#include "common/paths.h"
#include "ide/toolrun/dos_program.h"
#include "tests/ide/toolrun/toolrun_fixture.h"

namespace ide::toolruntest {
namespace {

using Args = std::vector<std::string>;

// A packed DOS stamp for 14 March 2026, 10:00:00, with the year counted from 1980.
constexpr std::uint32_t Older = (46u << 25) | (3u << 21) | (14u << 16) | (10u << 11);
constexpr std::uint32_t Newer = Older + (1u << 5);  // a minute later

class RunTest : public ToolRunTest {
  protected:
    // The source with a program built from it (a recording script), stamped so that the
    // program is newer than the source or not.
    NumberedEditorWindow* SourceAndProgram(const std::string& program, bool programIsNewer) {
        NumberedEditorWindow* w = OpenSource("a.asm");
        Script(dir.File(program));
        // The stamps come last because writing the files sets their times to now. One file gets
        // each stamp, so this helper never makes them equal; a test that needs equal stamps sets
        // the program's again.
        Stamp(Src("a.asm"), programIsNewer ? Older : Newer);
        Stamp(dir.File(program), programIsNewer ? Newer : Older);
        return w;
    }
};

// The quotes group "two words" into one argument and are not passed on. The program is newer than
// its source, so it is the only thing started.
TEST_F(RunTest, AnUpToDateProgramRunsWithTheParametersThenThePrompt) {
    SourceAndProgram("src/a.com", true);
    ProgramParameters = "one 'two words'";
    RunCommand(*app);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"a.com"}));
    EXPECT_EQ(starts[0].args, (Args{"one", "two words"}));
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike"}));
    EXPECT_FALSE(term.Suspended());
}

TEST_F(RunTest, AnOldOrEquallyOldProgramIsMadeFirstWithoutPrompt) {
    for (const bool equal : {false, true}) {
        SCOPED_TRACE(equal ? "equal stamps" : "older program");
        std::filesystem::remove(LogPath());
        screen.steps.clear();
        // The linker writes the new program, which is what then runs.
        Config.linker.path =
            Tool("link", "printf '#!/bin/sh\\necho new >> \"" + LogPath() + "\"\\n' > '" +
                             Src("a") + "'; chmod +x '" + Src("a") + "'");
        SourceAndProgram("src/a", false);
        if (equal) Stamp(Src("a"), Newer);
        RunCommand(*app);
        EXPECT_EQ(ToolsStarted(), (Args{"asm", "link"}));
        std::ifstream log(LogPath());
        // The new program writes a bare "new" to the log, which ToolsStarted does not list. The
        // last line is therefore what proves that the freshly linked program ran, and after both
        // tools.
        std::string last, line;
        while (std::getline(log, line))
            last = line;
        EXPECT_EQ(last, "new");
        // The first "clear" belongs to Make, which shows no prompt when Run calls it. The second
        // one and "strike" belong to the program.
        EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "clear", "strike"}));
        WindowTable[1]->Close();
        app->ProcessPending();
    }
}

TEST_F(RunTest, RunFindsTheExeOnlyInTheCurrentDirectoryAndTheLinuxProgramAfterTheDosNames) {
    struct Case {
        const char* program;
        bool runs;
    };
    const Case cases[] = {{"work/a.exe", true}, {"src/a.exe", false}, {"work/a", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::filesystem::remove(LogPath());
        SourceAndProgram(c.program, true);
        RunCommand(*app);
        // For src/a.exe nothing at all starts. The rebuild check does find that file and takes it
        // as up to date, so Make does not run, but Run's own search leaves it out.
        EXPECT_EQ(ToolsStarted(), c.runs ? Args{common::FileNameOf(c.program)} : Args{});
        std::filesystem::remove(dir.File(c.program));
        WindowTable[1]->Close();
        app->ProcessPending();
    }
}

// Cancel must stop Run before the terminal is suspended and must leave the window marked as
// modified. That lets the second part repeat the command on the same window with a different
// answer.
TEST_F(RunTest, AModifiedWindowAnsweredCancelStopsAndNoGoesOnToMake) {
    NumberedEditorWindow* w = SourceAndProgram("src/a", false);
    Type(*w, "changed ");
    messages.answers = {editor::answerCancel};
    RunCommand(*app);
    EXPECT_TRUE(Starts().empty());
    EXPECT_TRUE(w->fileEditor->Modified());
    EXPECT_EQ(term.SuspendCount(), 0);

    messages.answers = {editor::answerNo};
    RunCommand(*app);
    EXPECT_FALSE(w->fileEditor->Modified());
    // No drops the mark; Make then saves the window as it always does before assembling.
    EXPECT_EQ(dir.Read("src/a.asm"), "changed nop\r\n");
    // The recording linker writes no program, so after Make the old script is still there, and
    // that is what runs.
    EXPECT_EQ(ToolsStarted(), (Args{"asm", "link", "a"}));
}

// The primary program is up to date, so Make does not run and cannot be what saves other.asm. Its
// new text on disk comes from the answer Yes to the one question asked.
TEST_F(RunTest, WithAPrimaryFileRunAsksTheOtherWindowsAndRunsThePrimaryProgram) {
    NumberedEditorWindow* other = OpenSource("other.asm");
    Type(*other, "x");
    OpenSource("a.asm");
    Script(Src("a"));
    Stamp(Src("a.asm"), Older);
    Stamp(Src("a"), Newer);
    PrimaryFile = Src("a.asm");
    PrimaryFileSet = true;
    messages.answers = {editor::answerYes};
    RunCommand(*app);
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{editor::dlgSaveModified}));
    EXPECT_EQ(dir.Read("src/other.asm"), "xnop\r\n");
    EXPECT_EQ(ToolsStarted(), (Args{"a"}));
}

// Make's refusal does not end the command: Run still looks for a program and starts the outdated
// one. Make never cleared the screen, so there is only one frame, the program's.
TEST_F(RunTest, InProjectModeWithoutPrimaryFileMakeComplainsAndRunGoesOnWithTheOldProgram) {
    SourceAndProgram("src/a", false);
    ProjectMode = true;
    RunCommand(*app);
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{editor::dlgNoPrimaryFile}));
    EXPECT_EQ(ToolsStarted(), (Args{"a"}));
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike"}));
}

TEST_F(RunTest, RunWithoutWindowOrProgramDoesNothing) {
    RunCommand(*app);
    OpenSource("a.asm");
    // Without an assembler the Make that Run calls for starts nothing, not even the linker, and
    // leaves the screen alone. With no program to be found either, the command ends without a
    // trace.
    Config.assembler.path = "";
    RunCommand(*app);
    EXPECT_TRUE(Starts().empty());
    EXPECT_TRUE(screen.steps.empty());
}

TEST_F(RunTest, ADosProgramWithoutDosboxGetsOneLine) {
    OpenSource("a.asm");
    dir.Write("src/a.com", "\xb4\x4c\xcd\x21");  // mov ah,4Ch; int 21h
    Stamp(Src("a.asm"), Older);
    Stamp(Src("a.com"), Newer);
    ASSERT_TRUE(IsDosProgram(Src("a.com")));
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv has changed the variable.
    const std::string path = std::getenv("PATH");
    // The search path is cut down to the work directory, which holds no dosbox, so the lookup
    // fails even on a machine that has it. The old path is put back before the checks.
    setenv("PATH", dir.File("work").c_str(), 1);
    RunCommand(*app);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(screen.steps,
              (std::vector<std::string>{"clear",
                                        "line vorn: " + Src("a.com") +
                                            " is a DOS program; dosbox, which runs it, is not "
                                            "installed",
                                        "strike"}));
}

// The extension decides first, in either case of letters, and then the first bytes can still rule
// a file out: a script starting with "#!" or an ELF file is no DOS program even when named .com or
// .exe. An empty .com file counts as one.
TEST(DosProgram, ComAndExeFilesThatAreNotLinuxExecutables) {
    Scratch dir;
    struct Case {
        const char* name;
        const char* bytes;
        bool dos;
    };
    // The ELF bytes are split into two literals because a hex escape takes in all hex digits that
    // follow it, and the E would become part of \x7f.
    const Case cases[] = {
        {"a.com", "\xb4\x09", true},
        {"B.EXE", "MZ\x90", true},
        {"e.com", "", true},
        {"s.com", "#!/bin/sh", false},
        {"l.exe",
         "\x7f"
         "ELF\x02",
         false},
        {"a.bin", "\xb4\x09", false},
        {"a", "\xb4\x09", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        EXPECT_EQ(IsDosProgram(dir.File(c.name)), c.dos);
    }
}

TEST(DosProgram, DosboxMountsTheDirectoryAndRunsTheProgramWithItsParametersThenExits) {
    EXPECT_EQ(
        DosBoxArguments("/my dir/HELLO.COM", "a b"),
        (Args{"-c", "MOUNT C \"/my dir/\"", "-c", "C:", "-c", "HELLO.COM a b", "-c", "EXIT"}));
    // dosbox reads the lines as a batch file does: %PATH% would become its own PATH, and
    // "%off/" in a directory would mount another one.
    EXPECT_EQ(DosBoxArguments("/50%off/A%.COM", "%PATH% 100%"),
              (Args{"-c", "MOUNT C \"/50%%off/\"", "-c", "C:", "-c", "A%%.COM %%PATH%% 100%%", "-c",
                    "EXIT"}));
}

TEST(DosProgram, OnlyAProgramWithADosNameIsGivenToDosbox) {
    // dosbox knows a longer name only by an alias (HELLOD~1.COM): it would say the
    // program is not there, in its window, which closes at once.
    const struct {
        const char* program;
        bool runs;
    } cases[] = {
        {"/my dir/HELLO.COM", true},   {"/src/hellodos.com", true}, {"/src/a~1_$%!.exe", true},
        {"/src/hellodosx.com", false}, {"/src/a b.com", false},     {"/src/v1.2.com", false},
        {"/src/x,y.exe", false},       {"/src/a>b.com", false},     {"/src/[x].com", false},
        {"/src/.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string refusal = DosBoxRefusal(c.program, "x");
        EXPECT_EQ(refusal.empty(), c.runs) << refusal;
        if (!c.runs) {
            EXPECT_TRUE(refusal.starts_with("vorn: " + std::string(c.program) +
                                            " was not started: dosbox finds a program "
                                            "only by a DOS name"));
        }
    }
}

TEST_F(RunTest, ADosProgramIsNotStartedWhenDosboxWouldRedirectItsParameters) {
    OpenSource("a.asm");
    dir.Write("src/a.com", "\xb4\x4c\xcd\x21");
    dir.Write("src/victim.txt", "keep");
    Stamp(Src("a.asm"), Older);
    Stamp(Src("a.com"), Newer);
    Script(Work("dosbox"));  // found first, before any real one
    const std::string path = std::getenv("PATH");
    setenv("PATH", (dir.File("work") + ":" + path).c_str(), 1);
    const struct {
        std::string parameters;
        std::string line;
    } cases[] = {
        {"a > victim.txt", "the > in the parameters"},
        {"< victim.txt", "the < in the parameters"},
        {"x | del victim.txt", "the | in the parameters"},
        {"a b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        screen.steps.clear();
        std::filesystem::remove(LogPath());
        ProgramParameters = c.parameters;
        RunCommand(*app);
        if (c.line.empty()) {
            EXPECT_EQ(ToolsStarted(), (Args{"dosbox"}));
            EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "strike"}));
        } else {
            EXPECT_TRUE(Starts().empty());
            EXPECT_EQ(screen.steps,
                      (std::vector<std::string>{"clear",
                                                "line vorn: " + Src("a.com") +
                                                    " was not started: dosbox would take " +
                                                    c.line + " for a redirection or a pipe",
                                                "strike"}));
        }
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(dir.Read("src/victim.txt"), "keep");
}

// The program is stamped newer than the source, yet both calls assemble and link first. The
// debugger's options go before the program and the program's parameters after it, as the --args
// option of gdb needs.
TEST_F(RunTest, DebugMakesAlwaysThenStartsTheDebuggerWithOptionsProgramAndParameters) {
    OpenSource("a.asm");
    Script(Src("a.exe"));
    Stamp(Src("a.asm"), Older);
    Stamp(Src("a.exe"), Newer);
    ProgramParameters = "X";
    DebugCommand(*app);
    Config.debugger.options = "-q --args";
    DebugCommand(*app);
    const auto starts = Starts();
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link", "dbg", "asm", "link", "dbg"}));
    EXPECT_EQ(starts[2].args, (Args{Src("a.exe"), "X"}));
    EXPECT_EQ(starts[5].args, (Args{"-q", "--args", Src("a.exe"), "X"}));
    // Make and the debugger each in a frame of their own, neither with a prompt.
    EXPECT_EQ(screen.steps, (std::vector<std::string>(4, "clear")));
}

// With blanks in its path the program must still reach the debugger as one argument, and with no
// parameters set nothing follows it.
TEST_F(RunTest, DebugQuotesAProgramNameWithBlanks) {
    OpenSource("my prog.asm");
    Script(Src("my prog"));
    DebugCommand(*app);
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link", "dbg"}));
    EXPECT_EQ(Starts()[2].args, (Args{Src("my prog")}));
}

TEST_F(RunTest, DebugGivesAProgramNameBeginningWithADashAsAFile) {
    // A primary file named relative to the current directory, as project files name it:
    // the debugger would take "-prog" for options.
    Script(Work("-prog"));
    PrimaryFile = "-prog.asm";
    PrimaryFileSet = true;
    OpenSource(Work("-prog.asm"));
    DebugCommand(*app);
    ASSERT_EQ(ToolsStarted(), (Args{"asm", "link", "dbg"}));
    EXPECT_EQ(Starts()[0].args, (Args{"./-prog.asm"}));
    EXPECT_EQ(Starts()[2].args, (Args{"./-prog"}));
}

TEST_F(RunTest, ADebuggerThatCannotStartLeavesItsLineUpUntilAKey) {
    OpenSource("a.asm");
    Script(Src("a"));
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {dir.File("gone"),
         "line vorn: cannot start " + dir.File("gone") + ": No such file or directory"},
        {"", "line vorn: no program to start: its path is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        screen.steps.clear();
        Config.debugger.path = c.path;
        DebugCommand(*app);
        EXPECT_EQ(screen.steps, (std::vector<std::string>{"clear", "clear", c.line, "strike"}));
        EXPECT_FALSE(term.Suspended());
    }
}

// The message must appear exactly once, and neither the build tools nor the debugger start after
// it.
TEST_F(RunTest, DebugInProjectModeWithoutPrimaryFileShowsTheMessage) {
    OpenSource("a.asm");
    ProjectMode = true;
    DebugCommand(*app);
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{editor::dlgNoPrimaryFile}));
    EXPECT_TRUE(Starts().empty());
}

// The recording linker leaves no program behind, so the search after Make comes up empty and the
// debugger is not started.
TEST_F(RunTest, DebugWithoutProgramMakesButStartsNothing) {
    OpenSource("a.asm");
    DebugCommand(*app);
    EXPECT_EQ(ToolsStarted(), (Args{"asm", "link"}));
}

TEST_F(RunTest, UserScreenShowsTheNormalScreenUntilAKeyThenRedraws) {
    // The count is taken beforehand because only an increase shows that the windows were drawn
    // again after the key press.
    const int presents = term.PresentCount();
    ShowUserScreen(*app);
    EXPECT_EQ(screen.steps, (std::vector<std::string>{"wait"}));
    EXPECT_EQ(term.SuspendCount(), 1);
    EXPECT_FALSE(term.Suspended());
    EXPECT_GT(term.PresentCount(), presents);
    EXPECT_TRUE(Starts().empty());
}

}  // namespace
}  // namespace ide::toolruntest
