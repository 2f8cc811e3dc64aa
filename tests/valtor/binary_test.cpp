// The real program on bad input: every failure is a clear message and exit code 1, never
// a crash.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "tests/valtor/file_support.h"

// Starts the built program as a child process, collects its standard output through a pipe, and
// checks the exit code and the text that came back. RunValtorBinary does the process work and
// returns a Result, which the tests compare with the expected ending of the output. Tests that
// need files keep them in a TempFolder and afterwards look at what the run left there. Beside the
// failures, one oversized input checks a run that succeeds although part of its input is ignored.
extern char** environ;

namespace valtor {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

struct Result {
    int exitCode = -1;  // -1 when the program did not end normally
    std::string output;
};

Result RunValtorBinary(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = VALTOR_BINARY;
    argv.push_back(program.data());
    // The argument list takes writable char pointers, which const strings do not give, so argv
    // points into these copies. They must stay alive and unchanged until posix_spawn has returned.
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end has to be closed after the spawn and before the read loop: read
    // reports the end of the output only once no process holds a write end, so the loop would
    // otherwise wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    Result result;
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t got;
    // The pipe is drained before waitpid, because a child with more output than the pipe can hold
    // blocks until someone reads it.
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so exitCode stays -1 and a crash matches neither
    // the 0 nor the 1 that the tests expect.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size check comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string CannotOpen =
    "Sorry, I cannot open your desired sourcefile. Is it the right name ?\n\r";
const std::string CannotRead = "Sorry, I cannot read your desired sourcefile. Is it a file ?\n\r";
const std::string CannotWrite = "Sorry, can't write sourcefile. Disk could be full.\n\r";

struct BadInputCase {
    const char* name;
    std::string source;  // relative names are inside the test's folder
    std::string destination;
    std::string lastMessage;
};

TEST(ValtorBinary, BadInputGivesItsMessageAndExitCode1) {
    TempFolder folder;
    WriteFile(folder.File("prog.bin"), std::vector<std::uint8_t>{0xA9, 0x00, 0x60});
    std::filesystem::create_directory(folder.File("folder"));
    const auto in = [&](const std::string& name) { return folder.File(name); };
    const BadInputCase cases[] = {
        {"missing source", in("missing.bin"), in("out.a65"), CannotOpen},
        {"folder as source", in("folder"), in("out.a65"), CannotOpen},
        {"source below a file", in("prog.bin") + "/x", in("out.a65"), CannotOpen},
        // Opens, but every read fails with an I/O error.
        {"unreadable source", "/proc/self/mem", in("out.a65"), CannotRead},
        {"folder as destination", in("prog.bin"), in("folder"), CannotWrite},
        {"destination in a missing folder", in("prog.bin"), in("nowhere/out.a65"), CannotWrite},
        {"destination disk full", in("prog.bin"), "/dev/full", CannotWrite},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = RunValtorBinary({c.source, c.destination});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(EndsWith(result.output, c.lastMessage)) << result.output;
    }
    EXPECT_FALSE(std::filesystem::exists(in("out.a65")));  // no source, no destination
    EXPECT_TRUE(std::filesystem::is_directory(in("folder")));
}

TEST(ValtorBinary, UsageWithoutNames) {
    const Result result = RunValtorBinary({});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(EndsWith(result.output, "The real version will follow soon.\n\r"));
    // With position 0, rfind can only match at the very start of the output.
    EXPECT_EQ(result.output.rfind("VALTOR", 0), 0u) << "the banner comes first";
}

TEST(ValtorBinary, OneMebibyteOfRandomBytes) {
    TempFolder folder;
    std::mt19937 random(1234);
    std::vector<std::uint8_t> bytes(1 << 20);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    WriteFile(folder.File("big.bin"), bytes);
    const Result result = RunValtorBinary({folder.File("big.bin"), folder.File("big.a65")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("the rest was ignored"), std::string::npos);
    EXPECT_TRUE(EndsWith(result.output, std::string(70, '=') + "\n\r"));
    const std::string listing = ReadFile(folder.File("big.a65"));
    EXPECT_TRUE(EndsWith(listing, "\r\n"));
    // Every line is a source line or a separator, CR LF ended, no stray line feed.
    std::size_t lines = 0;
    for (std::size_t start = 0; start < listing.size(); ++lines) {
        const std::size_t end = listing.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = listing.substr(start, end - start);
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
        // Eight label columns, a three-letter mnemonic and a blank make 12 characters, the
        // shortest line an instruction without an operand gives.
        ASSERT_TRUE(line.rfind("; ", 0) == 0 || line.size() >= 12) << line;
        start = end + 2;
    }
    // Memory from 0801h to FFFFh holds 65536 - 2049 = 63487 bytes and an instruction takes at most
    // three, so even the longest instructions give more than 21162 lines.
    EXPECT_GT(lines, 63487u / 3);
}

}  // namespace
}  // namespace valtor
