// texor as a user runs it: the real program, in a directory of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "formatter/window_reader.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;  // -1 when the program did not exit normally (a crash)
    int signal = 0;     // the signal that ended it, if one did
    std::string out;    // standard output and standard error, as they arrived
};

// ClosedPipe: a pipe nobody reads any more, as when texor's output goes into `head`.
// None: texor starts with its standard streams closed (`texor a b <&- >&- 2>&-`).
enum class Console { Pipe, Terminal, ClosedPipe, None };

// Starts texor with the arguments in the directory and collects what it prints. A file
// size limit above 0 makes every file texor writes full at that many bytes, as a full disk
// would (`ulimit -f`: texor keeps the signal it brings from ending the run, so writes fail
// with EFBIG). The watcher sees what has arrived after each read, and texor's process;
// texor waits for it meanwhile once the pipe is full.
// Unprivileged: run as an ordinary user, so that permissions hold (root's are dropped).
using Watcher = std::function<void(const std::string& outSoFar, pid_t texor)>;
enum class Rights { Own, Unprivileged };
Outcome RunTexor(const std::vector<std::string>& args, const std::string& dir,
                 Console console = Console::Pipe, rlim_t fileSizeLimit = 0,
                 const Watcher& watcher = {}, Rights rights = Rights::Own) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TEXOR_BINARY));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int readEnd = -1;
    pid_t pid;
    if (console == Console::Terminal) {
        pid = forkpty(&readEnd, nullptr, nullptr, nullptr);
    } else {
        int fds[2];
        if (pipe(fds) != 0) return {};
        pid = fork();
        if (pid == 0 && console == Console::None) {
            for (int fd : {0, 1, 2, fds[0], fds[1]})
                close(fd);
        } else if (pid == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
        } else {
            close(fds[1]);
            readEnd = fds[0];
        }
    }
    if (pid < 0) return {};
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        // Signals at their defaults, as a shell starts programs, whatever the runner ignores.
        for (int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP})
            signal(sig, SIG_DFL);
        if (fileSizeLimit > 0) {
            struct rlimit limit = {fileSizeLimit, fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        }
        if (rights == Rights::Unprivileged && geteuid() == 0) {
            // The program is opened while it can be reached: the folders above the build
            // need not be open to that user.
            const int program = open(TEXOR_BINARY, O_RDONLY | O_CLOEXEC);
            if (program < 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(124);
            fexecve(program, argv.data(), environ);
            _exit(127);
        }
        execv(TEXOR_BINARY, argv.data());
        _exit(127);
    }
    Outcome outcome;
    char buffer[65536];
    ssize_t got;
    const bool reading = console == Console::Pipe || console == Console::Terminal;
    if (!reading) close(readEnd);
    while (reading && (got = read(readEnd, buffer, sizeof buffer)) > 0) {
        outcome.out.append(buffer, std::size_t(got));
        if (watcher) watcher(outcome.out, pid);
    }
    if (reading) close(readEnd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

class Texor : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = scratch_.Path().string();
        ASSERT_FALSE(dir_.empty());
    }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool Exists(const std::string& name) const { return fs::exists(dir_ + "/" + name); }
    Outcome Run(const std::vector<std::string>& args, Console console = Console::Pipe) const {
        return RunTexor(args, dir_, console);
    }
    // The names in the directory, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The lines of the output file that end in CR LF.
    std::vector<std::string> OutputLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::string all = ReadFile(name);
        std::size_t start = 0, end;
        while ((end = all.find("\r\n", start)) != std::string::npos) {
            lines.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    testsupport::ScratchDir scratch_{"texor-test"};
    std::string dir_;
};

const char* const Usage =
    "TEXOR by the vorn kit developers\n"
    "\n"
    "Syntax : TEXOR <InFile> <OutFile> [Option]\n"
    "\n"
    "Options: /L[=]Lines   ....... Lines per page              (Default = 63)\n"
    "         /T[=]\"Title\" ....... Page title                  (Default = \"\")\n"
    "         /W[=]Width   ....... Width of contents           (Default = 68)\n"
    "         /S[=]Spaces  ....... Leading spaces              (Default = 3)\n"
    "         /I[=]Indent  ....... Indent count                (Default = 4)\n"
    "         /C[=]Columns ....... Index columns               (Default = 2)\n"
    "         /O           ....... Optimize for printing       (Default = false)\n"
    "\n"
    "Example: TEXOR mydoc.txr mydoc.doc /l=51 /w=66 /s=4 /i=0 /o /t=\"My fine doc\"\n"
    "\n"
    "Macros:  %~CONTENTS   ....... Replaced by the contents\n"
    "         %~INDEX      ....... Replaced by the index\n"
    "         %%{String}   ....... {String} will be added to contents\n"
    "         %!{String}!% ....... {String} will be added to index\n"
    "\n";

TEST_F(Texor, FewerThanTwoParametersShowTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"doc.txr"}}) {
        SCOPED_TRACE(args.size());
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.out, Usage);
    }
}

TEST_F(Texor, SourceThatIsNoPlainFileCannotBeOpened) {
    WriteFile("a.txr", "x\r\n");
    fs::create_directory(dir_ + "/folder");
    for (const char* name : {"missing.txr", "folder", "*.txr", "a.tx?"}) {
        SCOPED_TRACE(name);
        Outcome outcome = Run({name, "out.doc"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, std::string("Cannot open ") + name + "\n");
        EXPECT_FALSE(Exists("texor.$$$"));
        EXPECT_FALSE(Exists("out.doc"));
    }
}

TEST_F(Texor, ProgressAndMessagesOnARedirectedConsole) {
    // Into a pipe every text stands on a line of its own, and the progress comes once per
    // page: lines 1, 20 and 40 start pages 1, 2 and 3 in both passes (pass 2 counts the
    // two headers' 8 lines too).
    std::string source;
    for (int i = 1; i <= 41; ++i)
        source += i == 12 ? "see %!index\r\n" : i == 40 ? "end!% here\r\n" : "text\r\n";
    WriteFile("doc.txr", source);
    Outcome outcome = Run({"doc.txr", "doc.out", "/l=20"});
    EXPECT_EQ(outcome.exitCode, 0);
    auto progress = [](int page, int line) {
        return "Working on doc.txr, Page " + std::to_string(page) + ", Line " +
               std::to_string(line) + "\n";
    };
    const std::string expected =
        "First pass...\n" + progress(1, 1) + "Possible error in line #12\n" + progress(2, 20) +
        progress(3, 40) + "Possible error in line #40\n" + "Second pass...\n" + progress(1, 1) +
        progress(2, 20) + progress(3, 40) + "Created doc.out\n";
    EXPECT_EQ(outcome.out, expected);
    // The output is complete, unmatched markers included.
    std::vector<std::string> lines = OutputLines("doc.out");
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[11], "see %!index");
    EXPECT_EQ(lines.back(), "text");
    EXPECT_FALSE(Exists("texor.$$$"));
}

TEST_F(Texor, ProgressReturnsToColumnOneOnATerminal) {
    WriteFile("doc.txr", "a\r\nb\r\n");
    Outcome outcome = Run({"doc.txr", "doc.out"}, Console::Terminal);
    EXPECT_EQ(outcome.exitCode, 0);
    // The terminal turns each line feed into CR LF; the progress lines end in a lone CR.
    EXPECT_NE(outcome.out.find("First pass...\r\nWorking on doc.txr, Page 1, Line 1\r"
                               "Working on doc.txr, Page 1, Line 2\r\r\nSecond pass..."),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("Line 2\r\r\nCreated doc.out\r\n"), std::string::npos);
}

TEST_F(Texor, OptionsReachTheLayout) {
    // 60 lines: a heading, two index terms and both markers; what each option changes shows
    // in the output.
    std::string source = "%~CONTENTS\r\n%%1.1 Part\r\n%!beta!% %!alpha!%\r\n%~INDEX\r\n";
    for (int i = 5; i <= 60; ++i)
        source += "line\r\n";
    WriteFile("doc.txr", source);
    auto indexRow = [this](const std::vector<std::string>& args) {
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
        std::vector<std::string> lines = OutputLines("doc.out");
        for (const std::string& line : lines)
            if (line.find("Alpha") != std::string::npos) return line;
        return std::string("(no index line)");
    };
    std::string twoColumns =
        "   Alpha " + std::string(22, '.') + "   1" + "   Beta " + std::string(23, '.') + "   1";
    for (const char* columns : {"/c=0", "/c=9", "/C2", "-c=256"}) {
        SCOPED_TRACE(columns);
        EXPECT_EQ(indexRow({"doc.txr", "doc.out", columns}), twoColumns);
    }
    EXPECT_EQ(indexRow({"doc.txr", "doc.out", "/c=1"}),
              "   Alpha " + std::string(52, '.') + "   1");
    EXPECT_EQ(indexRow({"doc.txr", "doc.out", "/s=0", "/i=0", "/c=3"}),
              "Alpha " + std::string(14, '.') + "   1" + "Beta " + std::string(15, '.') + "   1");

    auto contentsLine = [this](const std::vector<std::string>& args) {
        EXPECT_EQ(Run(args).exitCode, 0);
        return OutputLines("doc.out").at(0);
    };
    // /w=300 keeps the low 8 bits: 44.
    EXPECT_EQ(contentsLine({"doc.txr", "doc.out", "/w=300"}),
              "       1.1 Part " + std::string(44 - 4 - 9, '.') + "   1");
    EXPECT_EQ(contentsLine({"doc.txr", "doc.out", "-s=1", "/I=2", "/W20"}),
              "   1.1 Part " + std::string(20 - 2 - 9, '.') + "   1");

    auto headerAt = [this](const std::vector<std::string>& args) {
        EXPECT_EQ(Run(args).exitCode, 0);
        std::vector<std::string> lines = OutputLines("doc.out");
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("Page 2") != std::string::npos) return int(i);
        return -1;
    };
    // Output lines: the contents entry and two empty lines, the heading, line 3, the index
    // row and an empty line; source line n >= 5 is line n + 2 (counted from 0). So source
    // line 50 stands at 52, an empty line follows, and the header text at 54.
    for (const char* lines : {"-l=51", "/L=51", "/l51", "/L=40 /L=51"}) {
        SCOPED_TRACE(lines);
        std::vector<std::string> args = {"doc.txr", "doc.out"};
        std::istringstream words(lines);
        for (std::string w; words >> w;)
            args.push_back(w);
        EXPECT_EQ(headerAt(args), 54);
    }
    EXPECT_EQ(headerAt({"doc.txr", "doc.out", "/L"}), -1);  // 0 lines per page: no breaks
}

TEST_F(Texor, TitleInQuotesOverSeveralWordsAndPrinting) {
    WriteFile("doc.txr", "a\r\nb\r\n");
    Outcome outcome = Run({"doc.txr", "doc.out", "/l=2", "/t=\"My", "fine", "doc\"", "/o=no"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(ReadFile("doc.out"),
              "a\r\n\r\n\f\n   My fine doc" + std::string(52, ' ') + "Page 2\r\n\r\n\r\nb\r\n");
}

TEST_F(Texor, FileNamesAreNeverOptions) {
    // "/tmp/..." begins like option T (a title), "-o.doc" like option O (form feeds).
    WriteFile("doc.txr", "a\r\nb\r\n");
    const std::string centred = std::string(36, ' ') + "Page 2" + std::string(36, ' ');
    struct Row {
        std::string source;
        std::string output;
    };
    const Row rows[] = {
        {dir_ + "/doc.txr", dir_ + "/doc.out"},
        {"doc.txr", "-o.doc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source + " " + row.output);
        Outcome outcome = Run({row.source, row.output, "/l=2"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
        EXPECT_EQ(ReadFile(row.output[0] == '-' ? row.output : "doc.out"),
                  "a\r\n\r\n" + centred + "\r\n\r\n\r\nb\r\n");
        fs::remove(dir_ + "/doc.out");
    }
}

TEST_F(Texor, OutputReplacesTheSource) {
    WriteFile("doc.txt", "%%1 One\r\n%~contents\r\n");
    Outcome outcome = Run({"doc.txt", "doc.txt"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(ReadFile("doc.txt"),
              "1 One\r\n   1 One " + std::string(62, '.') + "   1\r\n\r\n\r\n");
}

TEST_F(Texor, ConsoleThatTakesNothingStopsNeitherPass) {
    // `texor doc.txr doc.out | head -2`, or no standard streams at all: the progress of
    // either pass has nowhere to go, and the run still ends with the whole output and
    // nothing left beside it. Enough pages for the console to be written during each pass.
    std::string source = "%~CONTENTS\r\n%%1 Start\r\n";
    for (int i = 0; i < 20000; ++i)
        source += "line " + std::to_string(i) + "\r\n";
    WriteFile("doc.txr", source);
    ASSERT_EQ(Run({"doc.txr", "want.doc", "/l=1"}).exitCode, 0);
    for (Console console : {Console::ClosedPipe, Console::None}) {
        SCOPED_TRACE(console == Console::None ? "closed" : "nobody reads");
        Outcome outcome = RunTexor({"doc.txr", "doc.out", "/l=1"}, dir_, console);
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_TRUE(ReadFile("doc.out") == ReadFile("want.doc"));
        EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.out", "doc.txr", "want.doc"}));
        fs::remove(dir_ + "/doc.out");
        fs::remove(dir_ + "/texor.$$$");
    }
}

TEST_F(Texor, InterruptedSecondPassLeavesNoHalfOutput) {
    // Ctrl+C, a closed terminal or kill while the output is written: texor ends by that
    // signal, the old output stays, and the new one, half-written under a name of its own,
    // goes with it. (texor.$$$ stays, as after any stopped run.) The progress of pass 2
    // runs through the pipe a page per line, so the signal comes long before its end.
    std::string source;
    for (int i = 0; i < 200000; ++i)
        source += "line " + std::to_string(i) + "\r\n";
    WriteFile("doc.txr", source);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        WriteFile("doc.out", "the old output\r\n");
        bool sent = false;
        Outcome outcome =
            RunTexor({"doc.txr", "doc.out", "/l=1"}, dir_, Console::Pipe, 0,
                     [&](const std::string& out, pid_t texor) {
                         if (sent || out.find("Second pass...\n") == std::string::npos) return;
                         kill(texor, sig);
                         sent = true;
                     });
        ASSERT_TRUE(sent);
        EXPECT_EQ(outcome.signal, sig);
        EXPECT_EQ(ReadFile("doc.out"), "the old output\r\n");
        EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.out", "doc.txr", "texor.$$$"}));
        fs::remove(dir_ + "/texor.$$$");
    }
}

TEST_F(Texor, FullDiskInTheSecondPassLeavesTheOldOutput) {
    // The contents make the output several times the size of the intermediate file, so a
    // limit between the two lets pass 1 finish and stops pass 2 half-way.
    std::string source = "%~CONTENTS\r\n";
    for (int i = 1; i <= 40; ++i)
        source += "%%" + std::to_string(i) + " Heading\r\n";
    const rlim_t limit = 2000;
    ASSERT_LT(source.size(), limit);
    struct Case {
        const char* output;
        const char* before;  // the output's content before the run
    };
    for (const Case& c : {Case{"doc.txr", nullptr}, Case{"old.doc", "the old output\r\n"}}) {
        SCOPED_TRACE(c.output);
        WriteFile("doc.txr", source);
        if (c.before) WriteFile(c.output, c.before);
        Outcome outcome = RunTexor({"doc.txr", c.output}, dir_, Console::Pipe, limit);
        EXPECT_EQ(outcome.exitCode, EFBIG) << outcome.out;
        EXPECT_NE(outcome.out.find(std::string("(writing ") + c.output + ")\n"), std::string::npos)
            << outcome.out;
        EXPECT_EQ(ReadFile(c.output), c.before ? c.before : source);
        // Nothing half-written stays beside it; the intermediate file holds the markers.
        std::vector<std::string> expected = {"doc.txr", "texor.$$$"};
        if (c.before) expected.insert(expected.begin() + 1, c.output);
        EXPECT_EQ(Entries(), expected);
        fs::remove(dir_ + "/texor.$$$");
        fs::remove(dir_ + "/old.doc");
    }
}

TEST_F(Texor, ReplacedOutputKeepsItsLinkAndPermissions) {
    WriteFile("doc.txr", "text\r\n");
    WriteFile("real.doc", "old");
    fs::permissions(dir_ + "/real.doc",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.doc", dir_ + "/link.doc");
    Outcome outcome = Run({"doc.txr", "link.doc"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
    EXPECT_TRUE(fs::is_symlink(dir_ + "/link.doc"));
    EXPECT_EQ(ReadFile("real.doc"), "text\r\n");
    struct stat info;
    ASSERT_EQ(stat((dir_ + "/real.doc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A new output gets the usual mode of a new file.
    mode_t mask = umask(022);
    EXPECT_EQ(Run({"doc.txr", "new.doc"}).exitCode, 0);
    umask(mask);
    ASSERT_EQ(stat((dir_ + "/new.doc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // What is no plain file is written, not replaced.
    EXPECT_EQ(Run({"doc.txr", "/dev/null"}).exitCode, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.txr", "link.doc", "new.doc", "real.doc"}));
}

TEST_F(Texor, PlantedIntermediateLinkIsNeverFollowed) {
    // A link named texor.$$$ in a shared directory, to someone's file or to the source.
    for (const char* target : {"victim.txt", "doc.txr"}) {
        SCOPED_TRACE(target);
        WriteFile("doc.txr", "%%1 One\r\n");
        WriteFile("victim.txt", "precious\r\n");
        fs::create_symlink(target, dir_ + "/texor.$$$");
        Outcome outcome = Run({"doc.txr", "out.doc"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
        EXPECT_EQ(ReadFile("victim.txt"), "precious\r\n");
        EXPECT_EQ(ReadFile("doc.txr"), "%%1 One\r\n");
        EXPECT_EQ(ReadFile("out.doc"), "1 One\r\n");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ + "/texor.$$$")));
    }
}

TEST_F(Texor, BinaryFileIsFormattedLikeText) {
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != 0x1A) bytes += char(b ^ round);
    bytes += "\x1a tail";
    WriteFile("blob.bin", bytes);
    Outcome outcome = Run({"blob.bin", "blob.out"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(outcome.out.find("Created blob.out\n"), std::string::npos);
    EXPECT_TRUE(Exists("blob.out"));
    EXPECT_EQ(ReadFile("blob.out").find(" tail"), std::string::npos);
}

TEST_F(Texor, OneLineOf100MegabytesKeepsIts255Characters) {
    {
        std::ofstream big(dir_ + "/big.txr", std::ios::binary);
        std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            big << chunk;
    }
    Outcome outcome = Run({"big.txr", "big.out"});
    fs::remove(dir_ + "/big.txr");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(ReadFile("big.out"), std::string(255, 'x') + "\r\n");
}

TEST_F(Texor, SourceCutShortWhileBeingReadIsAReadError) {
    // Another program empties the source once texor has begun: texor, held back by the
    // full pipe of its progress (a page per line), cannot be far into the text by then.
    // It ends with the read error and its code, not a signal, and makes no output.
    using formatter::WindowReader;
    std::string line(98, 'x');
    line += "\r\n";
    std::string source;
    while (source.size() < 2 * WindowReader::WindowCount * WindowReader::WindowSize)
        source += line;
    WriteFile("doc.txr", source);
    bool cut = false;
    Outcome outcome = RunTexor({"doc.txr", "doc.out", "/L=1"}, dir_, Console::Pipe, 0,
                               [&](const std::string& out, pid_t) {
                                   if (cut || out.find("Working on") == std::string::npos) return;
                                   fs::resize_file(dir_ + "/doc.txr", 0);
                                   cut = true;
                               });
    ASSERT_TRUE(cut) << outcome.out.substr(0, 200);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, EIO);
    const std::string message = "\nRun-time error 5: Input/output error (reading doc.txr)\n";
    EXPECT_TRUE(outcome.out.ends_with(message)) << outcome.out.substr(outcome.out.size() - 200);
    EXPECT_FALSE(Exists("doc.out"));
}

TEST_F(Texor, OutputThatCannotBeCreated) {
    WriteFile("doc.txr", "text\r\n");
    Outcome outcome = Run({"doc.txr", "/proc/texor-out.doc"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.out.find("\nRun-time error 2: No such file or directory (creating "
                               "/proc/texor-out.doc)\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.out.find("Created"), std::string::npos);

    if (geteuid() != 0) {  // permissions do not stop root
        fs::create_directory(dir_ + "/locked");
        WriteFile("locked/old.doc", "old");
        fs::permissions(dir_ + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
        outcome = Run({"doc.txr", "locked/out.doc"});
        EXPECT_EQ(outcome.exitCode, 13);
        EXPECT_NE(outcome.out.find("Permission denied (creating locked/out.doc)"),
                  std::string::npos);
        // An existing file there can still be written, in place.
        outcome = Run({"doc.txr", "locked/old.doc"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
        EXPECT_EQ(ReadFile("locked/old.doc"), "text\r\n");
        fs::permissions(dir_ + "/locked", fs::perms::owner_all);
    }
}

TEST_F(Texor, ReadOnlyOutputIsNotReplaced) {
    // A write-protected output in a folder open to all: writing it in place is refused,
    // and so is putting a new file in its place.
    fs::permissions(dir_, fs::perms::all);
    WriteFile("doc.txr", "text\r\n");
    WriteFile("kept.doc", "the protected output\r\n");
    fs::permissions(dir_ + "/kept.doc",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Outcome outcome =
        RunTexor({"doc.txr", "kept.doc"}, dir_, Console::Pipe, 0, {}, Rights::Unprivileged);
    EXPECT_EQ(outcome.exitCode, EACCES) << outcome.out;
    EXPECT_NE(outcome.out.find("Permission denied (creating kept.doc)\n"), std::string::npos)
        << outcome.out;
    EXPECT_EQ(ReadFile("kept.doc"), "the protected output\r\n");
    struct stat info;
    ASSERT_EQ(stat((dir_ + "/kept.doc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(info.st_uid, geteuid());
}

TEST_F(Texor, OthersOutputInAStickyFolderIsWrittenInPlace) {
    // A folder like /tmp: open to all, but only a file's owner may put another file in its
    // place. A file of someone else's that this user may write is written in place, as it
    // always could be, and stays the owner's.
    if (geteuid() != 0) GTEST_SKIP() << "only root can run texor as another user";
    fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
    WriteFile("doc.txr", "new text\r\n");
    WriteFile("shared.doc", "the old output\r\n");
    fs::permissions(dir_ + "/shared.doc", fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read | fs::perms::group_write |
                                              fs::perms::others_read | fs::perms::others_write);
    Outcome outcome =
        RunTexor({"doc.txr", "shared.doc"}, dir_, Console::Pipe, 0, {}, Rights::Unprivileged);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.out;
    EXPECT_EQ(ReadFile("shared.doc"), "new text\r\n");
    struct stat info;
    ASSERT_EQ(stat((dir_ + "/shared.doc").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.txr", "shared.doc"}));
}

TEST_F(Texor, IntermediateFileThatCannotBeCreated) {
    WriteFile("doc.txr", "text\r\n");
    // Nothing can be created in /proc, so "texor.$$$" cannot be made in the current directory.
    Outcome outcome = RunTexor({dir_ + "/doc.txr", dir_ + "/doc.out"}, "/proc");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.out.find("(creating texor.$$$)\n"), std::string::npos) << outcome.out;
    EXPECT_FALSE(Exists("doc.out"));
}

TEST_F(Texor, EmptySourceNameFailsWhenOpened) {
    // texor counts an empty name as existing, so the error comes from opening it.
    Outcome outcome = Run({"", "out.doc"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "Run-time error 2: No such file or directory (opening )\n");
    EXPECT_FALSE(Exists("texor.$$$"));
}

TEST_F(Texor, EmptyOutputNameCannotBeCreated) {
    // No file has an empty name: the output fails where it is created, before pass 2
    // writes a line, and nothing is left but the intermediate file.
    WriteFile("doc.txr", "text\r\n");
    Outcome outcome = Run({"doc.txr", ""});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(
        outcome.out.ends_with("\nRun-time error 2: No such file or directory (creating )\n"))
        << outcome.out;
    EXPECT_EQ(outcome.out.find("Second pass"), std::string::npos) << outcome.out;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.txr", "texor.$$$"}));
}

}  // namespace
