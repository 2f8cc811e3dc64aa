// Where the tool commands look for programs and objects, and when a program is out of
// date.

#include "ide/toolrun/program_files.h"

#include "tests/ide/toolrun/toolrun_fixture.h"

namespace ide::toolruntest {
namespace {

// 2026-03-14 10:20:30 as a packed DOS stamp, and stamps around it.
constexpr std::uint32_t Day = (46u << 25) | (3u << 21) | (14u << 16);
// The stamp has the hour from bit 11, the minute from bit 5 and the seconds in steps of two below
// that. At(10, 20, 30) stores 15 for the seconds, and an odd second is rounded down, so 31 would
// give the same stamp.
constexpr std::uint32_t At(std::uint32_t hour, std::uint32_t minute, std::uint32_t second) {
    return Day | (hour << 11) | (minute << 5) | (second / 2);
}

using ProgramFilesTest = ToolRunTest;

// Rebuild takes each name next to the source and then in the current directory. Run does the same
// but leaves out the .exe next to the source. Debug tries both DOS names next to the source before
// it turns to the current directory. The order matters because FindProgram stops at the first hit.
TEST_F(ProgramFilesTest, CandidatesInEachCommandsOrderThenTheNameWithoutExtension) {
    const std::string src = dir.File("src/");
    const std::string work = CurrentDirectoryWithSlash();
    EXPECT_EQ(work, dir.File("work/"));
    const std::string source = Src("a.asm");
    EXPECT_EQ(ProgramCandidates(ProgramSearch::Rebuild, source),
              (std::vector<std::string>{src + "a.com", work + "a.com", src + "a.exe",
                                        work + "a.exe", src + "a", work + "a"}));
    EXPECT_EQ(ProgramCandidates(ProgramSearch::Run, source),
              (std::vector<std::string>{src + "a.com", work + "a.com", work + "a.exe", src + "a",
                                        work + "a"}));
    EXPECT_EQ(ProgramCandidates(ProgramSearch::Debug, source),
              (std::vector<std::string>{src + "a.com", src + "a.exe", work + "a.com",
                                        work + "a.exe", src + "a", work + "a"}));
}

TEST_F(ProgramFilesTest, ARemovedCurrentDirectoryIsNoRootDirectory) {
    // The current directory has no name any more: its candidates stay relative to it,
    // where nothing can be found, instead of becoming programs of "/".
    const auto gone = std::filesystem::path(dir.File("work/gone"));
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    const std::string src = dir.File("src/");
    EXPECT_EQ(CurrentDirectoryWithSlash(), "./");
    EXPECT_EQ(ProgramCandidates(ProgramSearch::Run, Src("a.asm")),
              (std::vector<std::string>{src + "a.com", "./a.com", "./a.exe", src + "a", "./a"}));
    std::filesystem::current_path(dir.File("work"));
}

// With src/a.exe and work/a.com both present, Run starts work/a.com while Debug takes src/a.exe,
// because their candidate lists differ. Files under "present" are written without the execute
// permission, which is enough for a DOS name but not for a bare one.
TEST_F(ProgramFilesTest, FindProgramTakesTheFirstThatExists) {
    struct Case {
        std::vector<std::string> present;  // under the scratch directory
        std::vector<std::string> executable;
        const char* run;  // what Run finds, "" for nothing
        const char* debug;
    };
    const Case cases[] = {
        {{"work/a.exe"}, {}, "work/a.exe", "work/a.exe"},
        {{"src/a.exe"}, {}, "", "src/a.exe"},  // Run does not look next to the source
        {{"src/a.exe", "work/a.com"}, {}, "work/a.com", "src/a.exe"},
        {{"src/a.com", "work/a.com"}, {}, "src/a.com", "src/a.com"},
        {{"work/a.exe"}, {"src/a"}, "work/a.exe", "work/a.exe"},  // DOS names come first
        {{}, {"src/a", "work/a"}, "src/a", "src/a"},
        {{}, {"work/a"}, "work/a", "work/a"},
        {{"src/a"}, {}, "", ""},        // a name without extension must be executable
        {{"src/a.com/x"}, {}, "", ""},  // a directory is no program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        // Both directories are emptied first, since a program left over from an earlier case could
        // be found before the one being tested.
        for (const char* d : {"src", "work"})
            for (const auto& entry : std::filesystem::directory_iterator(dir.File(d)))
                std::filesystem::remove_all(entry.path());
        for (const std::string& f : c.present) {
            // For "src/a.com/x" this creates a directory called a.com, the case in which the name
            // exists but is no program.
            std::filesystem::create_directories(std::filesystem::path(dir.File(f)).parent_path());
            dir.Write(f, "x");
        }
        for (const std::string& f : c.executable) {
            dir.Write(f, "#!/bin/sh\n");
            ::chmod(dir.File(f).c_str(), 0755);
        }
        const auto expect = [&](const char* want) {
            return *want ? std::optional<std::string>(dir.File(want)) : std::nullopt;
        };
        EXPECT_EQ(FindProgram(ProgramSearch::Run, Src("a.asm")), expect(c.run));
        EXPECT_EQ(FindProgram(ProgramSearch::Debug, Src("a.asm")), expect(c.debug));
    }
}

// Without an extension to drop, the bare candidate is the source's own path. The file is made
// executable so that only this rule, and not a missing permission, keeps it from being run.
TEST_F(ProgramFilesTest, ASourceWithoutExtensionIsNotItsOwnProgram) {
    dir.Write("src/tool", "#!/bin/sh\n");
    ::chmod(Src("tool").c_str(), 0755);
    EXPECT_EQ(FindProgram(ProgramSearch::Run, Src("tool")), std::nullopt);
}

// The year sits in the highest bits and the seconds in the lowest, so comparing the stamps as
// plain numbers compares the times. 23:59:58 is therefore less than 00:00 of the next day. Equal
// stamps count as out of date, because a change within the same two seconds would not show.
TEST_F(ProgramFilesTest, NeedsRebuildComparesPackedStampsAndRebuildsOnEqual) {
    struct Case {
        const char* program;  // "" for none
        std::uint32_t sourceStamp;
        std::uint32_t programStamp;
        bool needs;
    };
    const Case cases[] = {
        {"src/a.com", At(10, 20, 30), At(10, 20, 32), false},  // one step newer
        {"src/a.com", At(10, 20, 30), At(10, 20, 30), true},   // equal
        {"src/a.com", At(10, 20, 32), At(10, 20, 30), true},   // older
        {"work/a.exe", At(10, 20, 30), At(11, 0, 0), false},
        {"work/a.exe", At(23, 59, 58), Day + (1u << 16), false},  // the next day, 00:00
        {"src/a", At(10, 20, 30), At(10, 22, 0), false},          // linked for Linux
        {"", At(10, 20, 30), 0, true},                            // no program
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.programStamp));
        // All three possible programs are removed, so the lookup can find only the one this case
        // writes.
        for (const char* f : {"src/a.com", "work/a.exe", "src/a"})
            std::filesystem::remove(dir.File(f));
        dir.Write("src/a.asm", "nop\r\n");
        // Stamps are set after writing, since writing a file gives it the current time.
        Stamp(Src("a.asm"), c.sourceStamp);
        if (*c.program) {
            dir.Write(c.program, "#!/bin/sh\n");
            ::chmod(dir.File(c.program).c_str(), 0755);
            Stamp(dir.File(c.program), c.programStamp);
        }
        EXPECT_EQ(NeedsRebuild(Src("a.asm")), c.needs);
    }
}

// The program exists here, so the answer comes from the missing source alone: without a source
// stamp there is nothing to show that the program is up to date.
TEST_F(ProgramFilesTest, NeedsRebuildWhenTheSourceIsMissing) {
    dir.Write("src/a.com", "x");
    EXPECT_TRUE(NeedsRebuild(Src("a.asm")));
}

}  // namespace
}  // namespace ide::toolruntest
