// The real program on bad input: every failure is a clear message and exit code 1, never
// a crash.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

// Nobody: the console is a pipe whose reader has gone, as when valtor's output goes into
// `head`. Closed: valtor starts without standard output (`valtor a b >&-`).
enum class ConsoleReader { Test, Nobody, Closed };

// A file size limit above 0 makes valtor's files full at that many bytes (`ulimit -f`).
Result RunValtorBinary(const std::vector<std::string>& arguments,
                       ConsoleReader reader = ConsoleReader::Test, rlim_t fileSizeLimit = 0) {
    std::vector<char*> argv;
    std::string program = VALTOR_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (reader == ConsoleReader::Closed)
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    else
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Signals as a shell leaves them to the programs it starts.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The child takes the limit with it; this process has it only meanwhile.
    struct rlimit ownLimit {};
    ::getrlimit(RLIMIT_FSIZE, &ownLimit);
    if (fileSizeLimit > 0) {
        const struct rlimit limit = {fileSizeLimit, ownLimit.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return {};
    }
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    if (fileSizeLimit > 0) ::setrlimit(RLIMIT_FSIZE, &ownLimit);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (reader != ConsoleReader::Test) ::close(pipeFds[0]);
    Result result;
    if (spawned != 0) {
        if (reader == ConsoleReader::Test) ::close(pipeFds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t got;
    while (reader == ConsoleReader::Test && (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, got);
    if (reader == ConsoleReader::Test) ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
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

TEST(ValtorBinary, ConsoleThatTakesNothingLeavesTheListingWhole) {
    // `valtor prog.bin prog.a65 | head -2`, or `>&-`: the texts have nowhere to go, and
    // the listing is still written to its end, with nothing else in it. A full image of
    // one-byte instructions gives the most progress texts, enough for the console to be
    // written while the listing is.
    TempFolder folder;
    std::vector<std::uint8_t> bytes(0xF7FF, 0xEA);  // NOP
    for (std::size_t i = 99; i < bytes.size(); i += 100)
        bytes[i] = 0x60;  // RTS
    WriteFile(folder.File("prog.bin"), bytes);
    ASSERT_EQ(RunValtorBinary({folder.File("prog.bin"), folder.File("want.a65")}).exitCode, 0);
    const std::string want = ReadFile(folder.File("want.a65"));
    EXPECT_GT(want.size(), 0xF7FFu);
    for (ConsoleReader reader : {ConsoleReader::Nobody, ConsoleReader::Closed}) {
        SCOPED_TRACE(reader == ConsoleReader::Nobody ? "nobody reads" : "closed");
        std::filesystem::remove(folder.File("prog.a65"));
        const Result result =
            RunValtorBinary({folder.File("prog.bin"), folder.File("prog.a65")}, reader);
        EXPECT_EQ(result.exitCode, 0);
        const std::string listing = ReadFile(folder.File("prog.a65"));
        EXPECT_EQ(listing.size(), want.size());
        EXPECT_TRUE(listing == want);
    }
}

TEST(ValtorBinary, DestinationPastTheFileSizeLimitIsAFailedWrite) {
    // Like a full disk: the message and exit code 1, not the end by a signal.
    TempFolder folder;
    WriteFile(folder.File("prog.bin"), std::vector<std::uint8_t>(0xF7FF, 0xEA));
    const Result result = RunValtorBinary({folder.File("prog.bin"), folder.File("prog.a65")},
                                          ConsoleReader::Test, 64 * 1024);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(EndsWith(result.output, CannotWrite)) << result.output.substr(0, 200);
    EXPECT_EQ(std::filesystem::file_size(folder.File("prog.a65")), 64u * 1024);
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
