// Reading and writing project files: a round trip with windows and members, the files
// that are refused before anything changes, the files that end early, a write that fails,
// and names too long for their records.

#include "ide/project/project_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "ide/settings/config_file.h"
#include "tests/ide/project/project_fixture.h"
#include "tui/view.h"

namespace ide::testing {
namespace {

namespace fs = std::filesystem;

// Runs projects through WriteProject and LoadProject and checks the bytes on disk, the return
// value, the errors kept by QuietHost and the global state left behind. ConfigBytes turns the
// settings into an image, so one comparison covers them all. Loading fails in two ways that the
// tests keep apart: a file with a wrong start is refused while the open state is still whole, but
// one that starts well and ends early has by then cost the open windows and old members. The tests
// need Start before they open editors, and they set the globals directly to prepare each
// situation.
std::vector<std::uint8_t> ConfigBytes() {
    const auto image = BuildConfigImage(Config);
    return {image.begin(), image.end()};
}

TEST_F(ProjectIdeTest, ProjectComesBackAsItWasWritten) {
    WriteText("main.asm", "start:\r\n");
    WriteText("data.inc", "db 0\r\n");
    Start();
    ASSERT_NE(OpenEditor(File("main.asm"), WindowShown::Visible), nullptr);
    ASSERT_NE(OpenEditor("", WindowShown::Visible), nullptr);  // untitled
    ASSERT_NE(OpenEditor(File("data.inc"), WindowShown::Visible), nullptr);
    // Inserted out of order on purpose: the list keeps itself sorted, so a, m, z is expected after
    // loading.
    for (const char* name : {"/src/z.asm", "/src/a.asm", "/src/m.asm"})
        ProjectMembers.Insert(name);
    Config.assembler.options = "-f bin";
    Config.editor.tabSize = 4;
    ProgramParameters = "one two";
    PrimaryFile = File("main.asm");
    PrimaryFileSet = true;
    QuietHost host;
    ASSERT_TRUE(WriteProject(File("p.prd"), host));
    const auto written = dir.ReadBytes("p.prd");
    // Three windows and three members, one 129-byte record each after the 1803-byte header: 1803 +
    // 774 = 2577 bytes.
    ASSERT_EQ(written.size(), 1803u + 6 * 129);
    EXPECT_EQ(written[19], 3);  // W
    EXPECT_EQ(written[21], 3);  // M
    const auto settings = ConfigBytes();

    // Everything changes; loading brings it back.
    ApplyDefaults();
    // From here each value differs from what was saved, so a check after loading cannot pass on
    // leftovers. The extra member must vanish, because loading replaces the list instead of adding
    // to it.
    ProgramParameters = "other";
    PrimaryFile.clear();
    PrimaryFileSet = false;
    ProjectMembers.Insert("/elsewhere/x.asm");
    ProjectMode = false;
    ASSERT_TRUE(LoadProject(File("p.prd"), host));
    EXPECT_EQ(ConfigBytes().size(), settings.size());
    // The image in `settings` was taken before any project was loaded, so the name set by loading
    // has to be blanked for the comparison.
    Config.projectFile = std::string_view();  // the loaded name is checked below
    EXPECT_TRUE(ConfigBytes() == settings) << "the settings come back";
    Config.projectFile = File("p.prd");
    EXPECT_EQ(ProgramParameters, "one two");
    EXPECT_EQ(PrimaryFile, File("main.asm"));
    EXPECT_TRUE(PrimaryFileSet);
    EXPECT_EQ(PrimaryFileItem(), "~P~rimary file main.asm");
    EXPECT_EQ(Members(), (std::vector<std::string>{"/src/a.asm", "/src/m.asm", "/src/z.asm"}));
    EXPECT_TRUE(ProjectMode);
    EXPECT_TRUE(tui::View::CommandEnabled(cmCloseProject));
    // The untitled window's record names no file: the editor's read error, no window.
    EXPECT_EQ(EditorTitles(), (std::vector<std::string>{File("main.asm"), File("data.inc")}));
    // Lets the pending message box be drawn, since Shown searches the recorded screens. The error
    // appears there and not in host.errors, which stays empty to the end, and LoadProject still
    // returned true.
    Run();
    EXPECT_TRUE(Shown("Error reading file"));

    // Written again, nothing differs but the window that could not open.
    ASSERT_TRUE(WriteProject(File("q.prd"), host));
    auto again = dir.ReadBytes("q.prd");
    EXPECT_EQ(again[19], 2);
    // Builds the second file from the first: the header with a window count of 2, record 0
    // (main.asm), then everything from record 2 on. Record 1, the untitled window, is the one left
    // out.
    std::vector<std::uint8_t> expected(written.begin(), written.begin() + 1803);
    expected[19] = 2;
    expected.insert(expected.end(), written.begin() + 1803, written.begin() + 1803 + 129);
    expected.insert(expected.end(), written.begin() + 1803 + 2 * 129, written.end());
    EXPECT_EQ(again, expected);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ProjectIdeTest, RefusedFilesChangeNothing) {
    FixtureFile good;
    // Works on a copy, so the damage done for one case does not carry over to the next.
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good.bytes;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Each entry creates its file under the given name; "missing" creates none. The FIFO has no
    // writer, so a plain blocking open for reading would hang the test. A good file begins with
    // the length byte 17, the 17 characters of the signature and the version 9 at offset 18. Hence
    // 18 bytes hold the full signature but no version, and a first byte of 16 makes the signature
    // one character short.
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"a directory", [](const std::string& name) { fs::create_directory(name); }},
        {"a FIFO", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
        {"empty", [&](const std::string& name) { dir.Write(fs::path(name).filename(), {}); }},
        {"18 bytes",
         [&](const std::string& name) {
             dir.Write(fs::path(name).filename(), {good.bytes.begin(), good.bytes.begin() + 18});
         }},
        {"signature one short",
         [&](const std::string& name) { dir.Write(fs::path(name).filename(), withByte(0, 16)); }},
        {"another text",
         [&](const std::string& name) { dir.Write(fs::path(name).filename(), withByte(5, 'X')); }},
        {"version 10",
         [&](const std::string& name) { dir.Write(fs::path(name).filename(), withByte(18, 10)); }},
        {"a configuration file",
         [&](const std::string& name) {
             const auto image = BuildConfigImage(Config);
             dir.Write(fs::path(name).filename(), {image.begin(), image.end()});
         }},
    };
    WriteText("open.asm", "x\r\n");
    Start();
    ASSERT_NE(OpenEditor(File("open.asm"), WindowShown::Visible), nullptr);
    // The state that has to survive. It is set up once for all the cases, so damage done by one
    // refusal would also show in the cases after it.
    ProjectMembers.Insert("/kept/member.asm");
    Config.linker.path = "/usr/bin/ld";
    PrimaryFile = "/kept/main.asm";
    PrimaryFileSet = true;
    const auto settings = ConfigBytes();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = File("bad" + std::to_string(n++) + ".prd");
        c.make(name);
        QuietHost host;
        EXPECT_FALSE(LoadProject(name, host));
        EXPECT_EQ(host.errors, std::vector<std::string>{"\x03Incompatible project file: " + name});
        EXPECT_EQ(ConfigBytes(), settings);
        EXPECT_EQ(Members(), std::vector<std::string>{"/kept/member.asm"});
        EXPECT_EQ(EditorTitles(), std::vector<std::string>{File("open.asm")});
        EXPECT_EQ(PrimaryFile, "/kept/main.asm");
        EXPECT_FALSE(ProjectMode);
    }
}

TEST_F(ProjectIdeTest, FileEndingEarlyKeepsWhatWasReadAndLeavesProjectModeAlone) {
    struct Case {
        const char* what;
        std::size_t keep;  // bytes of the file kept
        std::uint16_t windows, members;
        bool settingsTaken;
        std::vector<std::string> membersAfter;
    };
    // A good file with two members and a changed setting, cut or with counts too large.
    FixtureFile file;
    file.String(23, "/opt/asm");
    file.Record("/p/a.asm");
    file.Record("/p/b.asm");
    // The uncut file has 1803 + 2 * 129 = 2061 bytes. At 1000 bytes the assembler path at offset
    // 23 is present, yet it is not taken: the settings count only when the header is complete.
    // With three windows announced, both records are used up as windows and no member is reached.
    // With the last byte gone, the second record has 128 of its 129 bytes and is dropped, although
    // its short name is all there.
    const Case cases[] = {
        {"header cut", 1000, 0, 2, false, {}},
        {"header one byte short", 1802, 0, 2, false, {}},
        {"a window record missing", file.bytes.size(), 3, 2, true, {}},
        {"one member more than the file holds",
         file.bytes.size(),
         0,
         3,
         true,
         {"/p/a.asm", "/p/b.asm"}},
        {"the largest count", file.bytes.size(), 0, 65535, true, {"/p/a.asm", "/p/b.asm"}},
        {"last member cut", file.bytes.size() - 1, 0, 2, true, {"/p/a.asm"}},
    };
    WriteText("open.asm", "x\r\n");
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh editor is needed in each round, because the load before it closed the last one.
        ASSERT_NE(OpenEditor(File("open.asm"), WindowShown::Visible), nullptr);
        ProjectMembers.Clear();
        ProjectMembers.Insert("/old/member.asm");
        Config.assembler.path = "/old/asm";
        Config.projectFile = "/old/project.prd";
        ProjectMode = false;
        FixtureFile cut = file;
        cut.Windows(c.windows);
        cut.Members(c.members);
        cut.bytes.resize(c.keep);
        dir.Write("cut.prd", cut.bytes);
        QuietHost host;
        EXPECT_FALSE(LoadProject(File("cut.prd"), host));
        // The literal is split because E is a hex digit: written in one piece, \x03E would be read
        // as a single character.
        EXPECT_EQ(host.errors, std::vector<std::string>{"\x03\r\x03"
                                                        "Error reading project file\r"});
        // The windows were closed and the old members dropped before the reading.
        EXPECT_TRUE(EditorTitles().empty());
        EXPECT_EQ(Members(), c.membersAfter);
        EXPECT_EQ(Config.assembler.path, c.settingsTaken ? "/opt/asm" : "/old/asm");
        EXPECT_FALSE(ProjectMode);
        // The project name changes only when loading succeeds, even in the cases where the
        // settings were already taken from the header.
        EXPECT_EQ(Config.projectFile, "/old/project.prd");
    }
}

TEST_F(ProjectIdeTest, AProjectThatEndsEarlyIsNeverWrittenOverTheOneOpenBefore) {
    // Project a is open; opening b, which ends early, takes part of b.  Leaving vorn
    // or Project|Close must not write that part of b into a's file.
    FixtureFile a;
    a.Members(1);
    a.Record("/a/only.asm");
    dir.Write("a.prd", a.bytes);
    FixtureFile b;
    b.String(23, "/b/asm");
    b.Members(2);
    b.Record("/b/one.asm");
    dir.Write("b.prd", b.bytes);  // two members counted, one there
    Start();
    QuietHost host;
    ASSERT_TRUE(LoadProject(File("a.prd"), host));
    EXPECT_FALSE(LoadProject(File("b.prd"), host));
    EXPECT_FALSE(ProjectMode);
    EXPECT_FALSE(tui::View::CommandEnabled(cmCloseProject));
    EXPECT_FALSE(tui::View::CommandEnabled(cmViewProject));
    Stop();
    EXPECT_EQ(dir.ReadBytes("a.prd"), a.bytes);
}

TEST_F(ProjectIdeTest, DamagedRecordsAreSkipped) {
    FixtureFile file;
    file.Members(4);
    file.Record("/p/a.asm");
    file.Record("");  // no name
    file.Record("/p/b.asm");
    file.Record("/p/c.asm");
    file.bytes[1803 + 2 * 129 + 3] = '\0';  // "/p/\0.asm": would open "/p/"
    // Record 3 starts at 1803 + 387 = 2190, and its first byte is the length. A record holds at
    // most 128 characters, so 200 would reach past its end.
    file.bytes[1803 + 3 * 129] = 200;       // a length beyond the record
    dir.Write("d.prd", file.bytes);
    Start();
    QuietHost host;
    // Bad records do not fail the load as a short file does; the good ones around them still
    // count.
    EXPECT_TRUE(LoadProject(File("d.prd"), host));
    EXPECT_EQ(Members(), std::vector<std::string>{"/p/a.asm"});
}

TEST_F(ProjectIdeTest, ADamagedFileOpensNoMoreWindowsThanTheIdeHas) {
    // 65535 window records would mean as many error boxes; the IDE never writes more than
    // its 28 numbered windows.  The records past those are read over, and the members
    // after them still load.
    FixtureFile file;
    file.Windows(100);
    file.Members(1);
    for (int i = 0; i < 100; ++i)
        file.Record("/nowhere/w" + std::to_string(i) + ".asm");
    file.Record("/p/member.asm");
    dir.Write("many.prd", file.bytes);
    Start();
    struct CountingHost : QuietHost {
        void OpenEditor(std::string_view name) override { opened.emplace_back(name); }
        std::vector<std::string> opened;
    } host;
    EXPECT_TRUE(LoadProject(File("many.prd"), host));
    ASSERT_EQ(host.opened.size(), 28u);
    EXPECT_EQ(host.opened.front(), "/nowhere/w0.asm");
    EXPECT_EQ(host.opened.back(), "/nowhere/w27.asm");
    EXPECT_EQ(Members(), std::vector<std::string>{"/p/member.asm"});
}

// Files may grow to `bytes` at most while the test runs (a full disk for the writer).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error the writer can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit goes back up before the signal gets its old
    // handling, so the default action never meets the low limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(ProjectIdeTest, FailedWriteKeepsThePreviousFileAndProjectMode) {
    Start();
    ProjectMembers.Insert("/p/a.asm");
    QuietHost host;
    ASSERT_TRUE(WriteProject(File("p.prd"), host));
    const auto good = dir.ReadBytes("p.prd");
    ProjectMode = false;
    for (int i = 0; i < 20; ++i)
        ProjectMembers.Insert("/p/member" + std::to_string(i) + ".asm");
    {
        // The good file has 1803 + 129 = 1932 bytes, so the limit is 2432. With 21 members the new
        // one needs 1803 + 21 * 129 = 4512, so writing breaks off among the records, after the
        // header has fitted.
        FileSizeLimit full(good.size() + 500);
        EXPECT_FALSE(WriteProject(File("p.prd"), host));
        EXPECT_FALSE(WriteProject(File("p.prd"), host));  // and once more
    }
    EXPECT_EQ(host.errors, std::vector<std::string>(2,
                                                    "\x03\r\x03"
                                                    "Error writing project file\r"));
    EXPECT_EQ(dir.ReadBytes("p.prd"), good);
    EXPECT_FALSE(ProjectMode);
    // Lists the whole scratch directory, so a leftover under whatever name would be found.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>{"p.prd"}) << "no temporary file is left";

    // A place that cannot hold a file at all.
    host.errors.clear();
    EXPECT_FALSE(WriteProject(File("no/such/dir/p.prd"), host));
    fs::create_directory(File("adir.prd"));
    EXPECT_FALSE(WriteProject(File("adir.prd"), host));
    EXPECT_EQ(host.errors.size(), 2u);
    EXPECT_FALSE(ProjectMode);
}

TEST_F(ProjectIdeTest, NamesTooLongForTheirRecordsAreNeverCut) {
    // A directory whose files have names of exactly 128 and 129 characters.
    std::string deep = dir.Path().string() + "/";
    while (deep.size() < 120)
        deep += "d";
    fs::create_directories(deep);
    // Fills up to 128 characters, what a 129-byte record holds after its length byte. With 120
    // characters in `deep`, the slash and seven f's make 128.
    const std::string fits = deep + "/" + std::string(128 - deep.size() - 1, 'f');
    const std::string tooLong = fits + "g";
    ASSERT_EQ(fits.size(), 128u);
    WriteText(fs::relative(fits, dir.Path()), "x\r\n");
    WriteText(fs::relative(tooLong, dir.Path()), "y\r\n");
    Start();
    QuietHost host;
    EXPECT_TRUE(AddProjectMember(fits, host));
    EXPECT_FALSE(AddProjectMember(tooLong, host));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("longer than 128 characters"), std::string::npos);
    EXPECT_EQ(Members(), std::vector<std::string>{fits});

    // A window whose name does not fit is left out of the file, not cut.
    ASSERT_NE(OpenEditor(tooLong, WindowShown::Visible), nullptr);
    ASSERT_NE(OpenEditor(fits, WindowShown::Visible), nullptr);
    host.errors.clear();
    ASSERT_TRUE(WriteProject(File("p.prd"), host));
    FixtureFile expected;
    // Two windows are open but one is counted: the count has to match the records written, or the
    // members would be read from the wrong place.
    expected.Windows(1);
    expected.Members(1);
    // The same name twice: first the window's record, then the member's.
    expected.Record(fits);
    expected.Record(fits);
    EXPECT_EQ(dir.ReadBytes("p.prd"), expected.bytes);
}

}  // namespace
}  // namespace ide::testing
