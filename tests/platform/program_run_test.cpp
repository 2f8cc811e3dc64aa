#include "platform/program_run.h"
#include "tests/support/scratch_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace platform {
namespace {

TEST(SplitCommandTail, SplitsAsAShellDoesWithoutExpanding) {
    struct Case {
        const char* tail;
        std::vector<std::string> words;
    };
    // The tails are escaped once more for C++: the "it's" row is really 'it'\''s', three pieces
    // that join into one word because no blank parts them.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {" /zi a.asm", {"/zi", "a.asm"}},
        {"a\t b\nc", {"a", "b", "c"}},
        {"'my file.asm' x", {"my file.asm", "x"}},
        {"\"my file.asm\"", {"my file.asm"}},
        {"pre'fix 'post", {"prefix post"}},
        {"a\\ b", {"a b"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"\"a\\b\"", {"a\\b"}},  // other backslashes stay inside double quotes
        {"'a\\b'", {"a\\b"}},    // and everything stays inside single quotes
        {"'it'\\''s'", {"it's"}},
        {"'' \"\"", {"", ""}},  // empty quoted words are words
        {"$HOME *.asm ~", {"$HOME", "*.asm", "~"}},
        {"'unclosed tail", {"unclosed tail"}},
        {"\"unclosed", {"unclosed"}},
        {"end\\", {"end\\"}},
        {"a\\\nb \\\n c", {"ab", "c"}},  // backslash-newline joins lines
        {"a;b|c>d", {"a;b|c>d"}},        // no shell: these are plain characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(SplitCommandTail(c.tail), c.words);
    }
}

TEST(QuoteForCommandTail, QuotedNamesSplitBackToThemselves) {
    const std::string names[] = {"plain.asm",   "my file.asm", "it's.asm", "say \"x\".asm",
                                 "back\\slash", "tab\there",   "",         "'"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string quoted = QuoteForCommandTail(name);
        // The quoted name stands between two plain words, so one that split in two, vanished when
        // empty or swallowed its neighbour would change the list.
        EXPECT_EQ(SplitCommandTail("/zi " + quoted + " x"),
                  (std::vector<std::string>{"/zi", name, "x"}));
    }
    EXPECT_EQ(QuoteForCommandTail("plain.asm"), "plain.asm");
    EXPECT_EQ(QuoteForCommandTail("my file.asm"), "'my file.asm'");
}

TEST(RunProgram, ReportsExitStatusAndFailureToStart) {
    const ProgramResult ok = RunProgram("/bin/true", {});
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitStatus, 0);
    const ProgramResult bad = RunProgram("/bin/false", {});
    EXPECT_TRUE(bad.started);
    EXPECT_EQ(bad.exitStatus, 1);
    // A program that cannot be started is told apart from one that ran and failed: started is
    // false and errno is kept in failure.
    const ProgramResult missing = RunProgram("/no/such/program", {});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.failure.error, ENOENT);
    EXPECT_EQ(missing.failure.Text(), "cannot start /no/such/program: No such file or directory");
}

TEST(RunProgram, APipeOrTerminalLeftNonBlockingByTheProgramIsPutBack) {
    // Standard input stands for the terminal: its open file is the program's too.
    if (::access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "needs perl to set O_NONBLOCK";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(::dup2(fds[0], STDIN_FILENO), STDIN_FILENO);
    const int before = ::fcntl(STDIN_FILENO, F_GETFL);
    const ProgramResult r =
        RunProgram("/usr/bin/perl",
                   {"-MFcntl", "-e",
                    "fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or exit 2"});
    const int after = ::fcntl(STDIN_FILENO, F_GETFL);
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::close(fds[0]);
    ::close(fds[1]);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitStatus, 0);
    EXPECT_EQ(before & O_NONBLOCK, 0);
    EXPECT_EQ(after, before);
}

TEST(RunProgram, PassesEachArgumentIntact) {
    // The "x" becomes $0, so the checked arguments are $1 and $2. Status 3 is reached only if all
    // three tests hold; a failed one ends the script with 1.
    const ProgramResult r = RunProgram(
        "/bin/sh",
        {"-c", "[ \"$1\" = 'a b' ] && [ \"$2\" = '*' ] && [ $# = 2 ] && exit 3", "x", "a b", "*"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 3);
}

TEST(RunProgram, UsesThePathAsGivenWithoutSearching) {
    const testsupport::ScratchDir dir("program-run");
    ASSERT_FALSE(dir.Path().empty());
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    // The temporary stream closes the file at the end of this statement. A script still open for
    // writing could be refused with ETXTBSY.
    std::ofstream("tool") << "#!/bin/sh\nexit 5\n";
    chmod("tool", 0755);

    const ProgramResult local = RunProgram("tool", {});
    EXPECT_TRUE(local.started);
    EXPECT_EQ(local.exitStatus, 5);
    // "true" is on the PATH but not here.
    const ProgramResult notSearched = RunProgram("true", {});
    EXPECT_FALSE(notSearched.started);
    EXPECT_EQ(notSearched.failure.error, ENOENT);

    ASSERT_EQ(chdir(old), 0);
}

TEST(RunProgram, ChildGetsDefaultSignalsWhileTheParentIgnoresCtrlC) {
    // Whatever this process ignores, the child is ended by SIGINT...
    struct sigaction ignore {
    }, old{};
    // An ignored signal stays ignored across exec. Unless RunProgram resets it, the shell would
    // survive its own SIGINT and exit with 0.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old);
    const ProgramResult child = RunProgram("/bin/sh", {"-c", "kill -INT $$; exit 0"});
    // Put back before the second half, which would otherwise pass merely because this test ignores
    // SIGINT.
    sigaction(SIGINT, &old, nullptr);
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.signal, SIGINT);
    // A death by signal is also given in the shell's way, 128 plus the number: 130 for SIGINT,
    // which is 2.
    EXPECT_EQ(child.exitStatus, 128 + SIGINT);

    // ... and a SIGINT or SIGQUIT to this process while the child runs does not end it.
    const ProgramResult parent =
        RunProgram("/bin/sh", {"-c", "kill -INT $PPID; kill -QUIT $PPID; exit 4"});
    ASSERT_TRUE(parent.started);
    EXPECT_EQ(parent.exitStatus, 4);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, old.sa_handler);  // put back afterwards
}

TEST(RunProgram, AStoppedChildIsContinuedNotWaitedForForEver) {
    // The shell stops itself and reaches exit 6 only if something continues it; a plain wait would
    // hang here.
    const ProgramResult r = RunProgram("/bin/sh", {"-c", "kill -STOP $$; exit 6"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 6);
}

TEST(RunShell, RunsTheShellFromTheEnvironment) {
    const char* old = getenv("SHELL");
    // Copied, since the setenv below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("SHELL", "/bin/false", 1);
    const ProgramResult r = RunShell();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 1);
    if (old)
        setenv("SHELL", saved.c_str(), 1);
    else
        unsetenv("SHELL");
}

}  // namespace
}  // namespace platform
