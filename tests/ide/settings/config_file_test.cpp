// "vorn.cfg": the file image checked byte by byte against offsets written out here by
// hand (not taken from the code's layout tables), loading, saving and damaged files.

#include "ide/settings/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/ide/editor/close_failure.h"
#include "tests/ide/settings/scratch_dir.h"

namespace ide {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each view is copied into a string, because its characters need not outlive the call.
struct Recorder : ConfigReporter {
    std::vector<std::string> messages;
    void ShowError(std::string_view text) override { messages.emplace_back(text); }
};

// Writes a length byte and then the characters, without a terminator; bytes behind the text keep
// what they held. Nothing is checked here: the text must be at most 255 characters long and end
// inside the vector.
void PutString(Bytes& b, std::size_t offset, std::string_view text) {
    b[offset] = static_cast<std::uint8_t>(text.size());
    std::memcpy(b.data() + offset + 1, text.data(), text.size());
}
// Low byte first, whatever the machine's own byte order: 0x01020304 at width 4 becomes 04 03 02
// 01, and 0xA501 at width 2 becomes 01 A5. Bits above the width are dropped.
void PutLe(Bytes& b, std::size_t offset, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::string GetString(const Bytes& b, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(b.data()) + offset + 1, b[offset]);
}
// The inverse of PutLe, without sign extension: a stored -1 of width 4 comes back as 0xFFFFFFFF,
// which is how kFields spells it.
std::uint32_t GetLe(const Bytes& b, std::size_t offset, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= std::uint32_t{b[offset + i]} << (8 * i);
    return v;
}

// The 25-byte header, followed by zeros up to `size`; cut when size is smaller.
Bytes ValidHeader(std::size_t size) {
    // At least 25 bytes are allocated first, so the writes below stay inside the vector even when
    // a shorter header is asked for; the last resize does the cutting. ValidHeader(24) thus loses
    // just the version byte at offset 24.
    Bytes b(std::max<std::size_t>(size, 25), 0);
    const char signature[] = "VORN Configuration File";
    b[0] = 23;
    std::memcpy(b.data() + 1, signature, 23);
    b[24] = 9;
    b.resize(size);
    return b;
}

// Every field of the file with a distinct value, at the offsets of the format.
struct FieldAt {
    const char* name;
    std::size_t offset;
    int width;  // 0: string
    const char* text;
    std::uint32_t number;
};
// The fields are packed without alignment, so numbers may start at odd offsets such as 1541 and
// 1545. The distance to the next entry bounds a text: projectFile has 154 - 25 = 129 bytes, a
// length byte and 128 characters, and outfileExt has 4, which TXT fills completely. The last field
// ends at 1545 + 4 = 1549, the file size. The four different bytes of 0x01020304 make a swapped
// byte order show.
const FieldAt kFields[] = {
    {"projectFile", 25, 0, "/home/ada/work/game.prd", 0},
    {"assembler.path", 154, 0, "/usr/bin/nasm", 0},
    {"assembler.options", 284, 0, "-f bin", 0},
    {"assembler.highlightExtensions", 414, 0, ".S;.INC", 0},
    {"linker.path", 544, 0, "/usr/bin/ld", 0},
    {"linker.options", 674, 0, "-m elf_i386", 0},
    {"debugger.path", 804, 0, "/usr/bin/gdb", 0},
    {"debugger.options", 934, 0, "-q", 0},
    {"directories.exeDirectory", 1064, 0, "out/", 0},
    {"directories.includeDirectories", 1194, 0, "inc/", 0},
    {"directories.helpDirectories", 1324, 0, "/usr/share/doc/vorn/", 0},
    {"formatter.pageTitle", 1454, 0, "Handbook", 0},
    {"formatter.linesPerPage", 1500, 4, nullptr, 0x01020304},
    {"formatter.contentsWidth", 1504, 4, nullptr, 77},
    {"formatter.leadingSpaces", 1508, 4, nullptr, 0xFFFFFFFF},  // -1
    {"formatter.indentCount", 1512, 4, nullptr, 6},
    {"formatter.indexColumns", 1516, 4, nullptr, 3},
    {"formatter.outfileExt", 1520, 0, "TXT", 0},
    {"formatter.optimizeForPrinting", 1524, 2, nullptr, 1},
    {"preferences.screenSize", 1526, 2, nullptr, 1},
    {"preferences.defaultOpenMask", 1528, 0, "*.s", 0},
    {"startupOptions", 1541, 2, nullptr, 0xA501},
    {"editor.editorOptions", 1543, 2, nullptr, 1},
    {"editor.tabSize", 1545, 4, nullptr, 99},
};

Bytes Fixture() {
    Bytes b = ValidHeader(1549);
    for (const FieldAt& f : kFields) {
        if (f.width == 0)
            PutString(b, f.offset, f.text);
        else
            PutLe(b, f.offset, f.number, f.width);
    }
    return b;
}

// The same values set through the record's own fields.
ConfigRecord FixtureRecord() {
    // Has to agree with kFields value by value: EveryFieldLiesAtItsOffset compares the image of
    // this record with the table, so a value changed in one place must be changed in the other.
    ConfigRecord r;
    r.projectFile = "/home/ada/work/game.prd";
    r.assembler.path = "/usr/bin/nasm";
    r.assembler.options = "-f bin";
    r.assembler.highlightExtensions = ".S;.INC";
    r.linker.path = "/usr/bin/ld";
    r.linker.options = "-m elf_i386";
    r.debugger.path = "/usr/bin/gdb";
    r.debugger.options = "-q";
    r.directories.exeDirectory = "out/";
    r.directories.includeDirectories = "inc/";
    r.directories.helpDirectories = "/usr/share/doc/vorn/";
    r.formatter.pageTitle = "Handbook";
    r.formatter.linesPerPage = 0x01020304;
    r.formatter.contentsWidth = 77;
    r.formatter.leadingSpaces = -1;
    r.formatter.indentCount = 6;
    r.formatter.indexColumns = 3;
    r.formatter.outfileExt = "TXT";
    r.formatter.optimizeForPrinting = 1;
    r.preferences.screenSize = 1;
    r.preferences.defaultOpenMask = "*.s";
    r.startupOptions = 0xA501;
    r.editor.editorOptions = 1;
    r.editor.tabSize = 99;
    return r;
}

TEST(ConfigImage, EveryFieldLiesAtItsOffset) {
    const auto image = BuildConfigImage(FixtureRecord());
    const Bytes bytes(image.begin(), image.end());
    ASSERT_EQ(bytes.size(), 1549u);
    EXPECT_EQ(GetString(bytes, 0), "VORN Configuration File");
    EXPECT_EQ(bytes[24], 9);
    for (const FieldAt& f : kFields) {
        SCOPED_TRACE(f.name);
        if (f.width == 0)
            EXPECT_EQ(GetString(bytes, f.offset), f.text);
        else
            EXPECT_EQ(GetLe(bytes, f.offset, f.width), f.number);
    }
    // Nothing else is set: the fixture, built independently, is the same file.
    EXPECT_EQ(bytes, Fixture());
}

TEST(ConfigFile, LoadsTheHandBuiltFixture) {
    testing::ScratchDir dir;
    dir.Write("vorn.cfg", Fixture());
    ConfigRecord r;
    // Starting from the defaults makes a field that loading leaves alone visible: tabSize would
    // stay 8 and not become 99.
    ApplyDefaults(r);
    Recorder rec;
    ASSERT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::Loaded);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(r.projectFile, "/home/ada/work/game.prd");
    EXPECT_EQ(r.assembler.path, "/usr/bin/nasm");
    EXPECT_EQ(r.assembler.highlightExtensions, ".S;.INC");
    EXPECT_EQ(r.debugger.options, "-q");
    EXPECT_EQ(r.directories.helpDirectories, "/usr/share/doc/vorn/");
    EXPECT_EQ(r.formatter.linesPerPage, 0x01020304);
    EXPECT_EQ(r.formatter.leadingSpaces, -1);
    EXPECT_EQ(r.formatter.outfileExt, "TXT");
    EXPECT_EQ(r.formatter.optimizeForPrinting, 1);
    EXPECT_EQ(r.preferences.defaultOpenMask, "*.s");
    EXPECT_EQ(r.startupOptions, 0xA501);
    EXPECT_EQ(r.editor.editorOptions, 1);
    EXPECT_EQ(r.editor.tabSize, 99);
}

TEST(ConfigRecord, Defaults) {
    // Starts from a record whose fields checked below all differ from their defaults, so one that
    // ApplyDefaults skipped would keep its fixture value and fail.
    ConfigRecord r = FixtureRecord();
    ApplyDefaults(r);
    EXPECT_EQ(r.projectFile, "");
    EXPECT_EQ(r.assembler.path, "");
    EXPECT_EQ(r.assembler.options, "");
    EXPECT_EQ(r.assembler.highlightExtensions, ".ASM;.MRK;.8;.INC;.MAC");
    EXPECT_EQ(r.linker.path, "");
    EXPECT_EQ(r.debugger.options, "");
    EXPECT_EQ(r.directories.helpDirectories, "");
    EXPECT_EQ(r.formatter.pageTitle, "");
    EXPECT_EQ(r.formatter.linesPerPage, 63);
    EXPECT_EQ(r.formatter.contentsWidth, 68);
    EXPECT_EQ(r.formatter.leadingSpaces, 3);
    EXPECT_EQ(r.formatter.indentCount, 4);
    EXPECT_EQ(r.formatter.indexColumns, 2);
    EXPECT_EQ(r.formatter.outfileExt, "DOC");
    EXPECT_EQ(r.formatter.optimizeForPrinting, 0);
    EXPECT_EQ(r.preferences.screenSize, 0);
    EXPECT_EQ(r.preferences.defaultOpenMask, "");
    EXPECT_EQ(r.startupOptions, 1);
    EXPECT_EQ(r.editor.editorOptions, 0);
    EXPECT_EQ(r.editor.tabSize, 8);
    // The global record starts out with the same values.
    const auto defaults = BuildConfigImage(r);
    // The images cover fields not checked one by one above, such as linker.options. The check
    // needs the global Config to be unchanged by tests that ran earlier in the same process.
    EXPECT_EQ(BuildConfigImage(Config), defaults);
}

TEST(ConfigFile, SaveThenLoadReproducesEverySignificantByte) {
    testing::ScratchDir dir;
    // Random contents everywhere, bytes behind the texts included; only the header and
    // the project name's length are made valid.  No byte is zero: a zero inside a text
    // marks a damaged field (below).
    std::mt19937 random(1549);
    Bytes original = ValidHeader(1549);
    for (std::size_t i = 25; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(1 + random() % 255);
    original[25] = 40;
    dir.Write("vorn.cfg", original);

    ConfigRecord r;
    Recorder rec;
    ASSERT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::Loaded);
    ASSERT_TRUE(SaveConfig(rec, r, dir.File("vorn.cfg")));
    const Bytes saved = dir.ReadBytes("vorn.cfg");
    ASSERT_EQ(saved.size(), 1549u);
    // Behind the project name's 40 characters nothing is significant; every other byte,
    // even the ones behind the setting groups' texts, comes back unchanged.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i > 25 + 40 && i < 154) continue;
        ASSERT_EQ(saved[i], original[i]) << "offset " << i;
    }
    EXPECT_TRUE(rec.messages.empty());
}

TEST(ConfigFile, HeaderFaults) {
    struct Case {
        const char* name;
        Bytes bytes;
        ConfigLoad expected;
    };
    Bytes shortSignature = ValidHeader(1549);
    shortSignature[0] = 22;
    Bytes version10 = ValidHeader(1549);
    version10[24] = 10;
    Bytes otherText = ValidHeader(1549);
    otherText[1] = 'v';
    Bytes randomBytes(1549);
    std::mt19937 random(7);
    for (auto& b : randomBytes)
        b = static_cast<std::uint8_t>(random());
    randomBytes[0] = 23;  // even with the right length byte the text is wrong
    const Case cases[] = {
        {"empty", {}, ConfigLoad::Incompatible},
        {"24 bytes of a valid header", ValidHeader(24), ConfigLoad::Incompatible},
        {"signature length 22", shortSignature, ConfigLoad::Incompatible},
        {"version byte 10", version10, ConfigLoad::Incompatible},
        {"lower-case signature", otherText, ConfigLoad::Incompatible},
        {"random bytes", randomBytes, ConfigLoad::Incompatible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchDir dir;
        dir.Write("vorn.cfg", c.bytes);
        ConfigRecord r;
        Recorder rec;
        EXPECT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), c.expected);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], std::string("\x03"
                                               "Incompatible config file: \r\x03"
                                               "vorn.cfg"));
    }
}

TEST(ConfigFile, ValidHeaderOnlyGivesZerosNotDefaults) {
    testing::ScratchDir dir;
    // With nothing behind the header, loading counts the missing bytes as zeros and overwrites
    // what the record held: tabSize goes from its default 8 to 0, and texts get length 0.
    dir.Write("vorn.cfg", ValidHeader(25));
    ConfigRecord r;  // defaults
    Recorder rec;
    ASSERT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::Loaded);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(r.formatter.linesPerPage, 0);
    EXPECT_EQ(r.editor.tabSize, 0);
    EXPECT_EQ(r.startupOptions, 0);
    EXPECT_EQ(r.assembler.highlightExtensions, "");
    EXPECT_EQ(r.formatter.outfileExt, "");
}

TEST(ConfigFile, ShortFileKeepsWhatItHas) {
    testing::ScratchDir dir;
    Bytes b = Fixture();
    b.resize(300);  // ends inside assembler.options
    dir.Write("vorn.cfg", b);
    ConfigRecord r;
    Recorder rec;
    ASSERT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::Loaded);
    EXPECT_EQ(r.assembler.path, "/usr/bin/nasm");
    // Its length byte at 284 and six characters at 285 to 290 lie before the cut at 300, so the
    // text is complete. The next field starts at 414 and reads as zeros.
    EXPECT_EQ(r.assembler.options, "-f bin");
    EXPECT_EQ(r.assembler.highlightExtensions, "");
    EXPECT_EQ(r.editor.tabSize, 0);
}

TEST(ConfigFile, LongFileTailIsIgnoredAndSaveWritesTheFixedSize) {
    testing::ScratchDir dir;
    Bytes b = Fixture();
    // Everything from offset 1549 on becomes 0xEE, so a tail byte left behind by the save would
    // show.
    b.resize(10 * 1024 * 1024, 0xEE);
    dir.Write("vorn.cfg", b);
    ConfigRecord r;
    Recorder rec;
    ASSERT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::Loaded);
    EXPECT_EQ(r.editor.tabSize, 99);
    ASSERT_TRUE(SaveConfig(rec, r, dir.File("vorn.cfg")));
    // Equality includes the size: saving over the 10 MiB file has to cut it to 1549 bytes, not
    // just overwrite its beginning.
    EXPECT_EQ(dir.ReadBytes("vorn.cfg"), Fixture());
}

TEST(ConfigFile, MissingFileOrDirectoryIsNoError) {
    testing::ScratchDir dir;
    ConfigRecord r = FixtureRecord();
    Recorder rec;
    EXPECT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::NoFile);
    ::mkdir(dir.File("vorn.cfg").c_str(), 0755);
    EXPECT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::NoFile);
    // A file where its directory should be.
    dir.Write("file", "x");
    EXPECT_EQ(LoadConfig(rec, r, dir.File("file/vorn.cfg")), ConfigLoad::NoFile);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(BuildConfigImage(r), BuildConfigImage(FixtureRecord()));
}

TEST(ConfigFile, ReadErrorKeepsTheRecord) {
    // /proc/self/mem opens as a file but fails to read at offset 0.
    testing::ScratchDir dir;
    ASSERT_EQ(::symlink("/proc/self/mem", dir.File("vorn.cfg").c_str()), 0);
    ConfigRecord r = FixtureRecord();
    Recorder rec;
    EXPECT_EQ(LoadConfig(rec, r, dir.File("vorn.cfg")), ConfigLoad::ReadFailed);
    ASSERT_EQ(rec.messages.size(), 1u);
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and the E of Error is one.
    EXPECT_EQ(rec.messages[0], std::string("\x03\r\x03"
                                           "Error reading config file\r"));
    EXPECT_EQ(BuildConfigImage(r), BuildConfigImage(FixtureRecord()));
}

TEST(ConfigFile, NoRegularFileIsAReadErrorAndNeverBlocks) {
    // A FIFO would block open() until a writer comes; a loop fails only at the first
    // save; a device reads as a stream of zeros that is no settings file either.
    testing::ScratchDir dir;
    const std::string name = dir.File("vorn.cfg");
    const struct {
        const char* what;
        // Lambdas without captures convert to this pointer. It returns void because ASSERT_EQ
        // needs that; a failing ASSERT_EQ leaves just the lambda, and the loop body goes on.
        void (*make)(const std::string&);
    } kinds[] = {
        {"FIFO", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); }},
        {"symlink loop",
         [](const std::string& n) { ASSERT_EQ(::symlink(n.c_str(), n.c_str()), 0); }},
        {"device", [](const std::string& n) { ASSERT_EQ(::symlink("/dev/zero", n.c_str()), 0); }},
    };
    // The kinds share one name, so the entry of the round before has to be unlinked first: mkfifo
    // and symlink fail on a name that exists. In the first round there is nothing to remove.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        ::unlink(name.c_str());
        kind.make(name);
        ConfigRecord r = FixtureRecord();
        Recorder rec;
        // A load that blocked on the FIFO would hang the test here. The device's zeros hold no
        // valid signature, so read like a file they would give Incompatible; ReadFailed shows that
        // the kind of file decides.
        EXPECT_EQ(LoadConfig(rec, r, name), ConfigLoad::ReadFailed);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], std::string("\x03\r\x03"
                                               "Error reading config file\r"));
        EXPECT_EQ(BuildConfigImage(r), BuildConfigImage(FixtureRecord()));
    }
}

// Runs `body` in a child process without root rights, so permissions are enforced.
// Returns the child's exit code.
template <typename Body>
int RunUnprivileged(Body body) {
    // The child works on a copy of the memory: records it changes and test failures it notes are
    // lost to the parent, so body has to pack its verdict into the exit code, within 0 to 255 and
    // apart from 98 and 99.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because setgid needs the root rights that setuid gives up. Without
        // root nothing is changed. _exit ends the child without running exit handlers, flushing
        // copied stdio buffers or destroying its copies of local objects such as the ScratchDir.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 98 stands for a child ended by a signal, 99 for one that could not drop its rights; neither
    // equals the 0 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(ConfigFile, ReadOnlyFileGivesTheWriteError) {
    // The directory is opened to everyone so that the other user can reach the file, and the
    // refusal comes from the file's own mode 0444.
    testing::ScratchDir dir;
    ::chmod(dir.Path().c_str(), 0777);
    dir.Write("vorn.cfg", Fixture());
    ::chmod(dir.File("vorn.cfg").c_str(), 0444);
    const std::string name = dir.File("vorn.cfg");
    const int code = RunUnprivileged([&] {
        Recorder rec;
        const bool saved = SaveConfig(rec, ConfigRecord{}, name);
        const bool reported = rec.messages.size() == 1 && rec.messages[0] ==
                                                              "\x03\r\x03"
                                                              "Error writing config file\r";
        return !saved && reported ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.ReadBytes("vorn.cfg"), Fixture());  // untouched
}

TEST(ConfigFile, UnreadableFileGivesTheReadError) {
    testing::ScratchDir dir;
    ::chmod(dir.Path().c_str(), 0777);
    dir.Write("vorn.cfg", Fixture());
    ::chmod(dir.File("vorn.cfg").c_str(), 0000);
    const std::string name = dir.File("vorn.cfg");
    const int code = RunUnprivileged([&] {
        ConfigRecord r = FixtureRecord();
        Recorder rec;
        const bool failed = LoadConfig(rec, r, name) == ConfigLoad::ReadFailed;
        const bool reported = rec.messages.size() == 1 && rec.messages[0] ==
                                                              "\x03\r\x03"
                                                              "Error reading config file\r";
        const bool kept = BuildConfigImage(r) == BuildConfigImage(FixtureRecord());
        return failed && reported && kept ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST(ConfigFile, WriteFailuresAreReported) {
    testing::ScratchDir dir;
    // /dev/full can be opened for writing, but each write fails with no space left, so this case
    // reaches the write step; the other two names cannot be opened for writing at all.
    ASSERT_EQ(::symlink("/dev/full", dir.File("full.cfg").c_str()), 0);
    ::mkdir(dir.File("dir.cfg").c_str(), 0755);
    for (const char* name : {"full.cfg", "dir.cfg", "missing/vorn.cfg"}) {
        SCOPED_TRACE(name);
        Recorder rec;
        EXPECT_FALSE(SaveConfig(rec, ConfigRecord{}, dir.File(name)));
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], std::string(ConfigWriteErrorText));
    }
}

// A network file system or a quota may report a full disk only when the file is closed:
// that is a write error too, and a file made anew is not left behind half written.
TEST(ConfigFile, ACloseThatFailsIsAWriteError) {
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "an old file" : "a new file");
        testing::ScratchDir dir;
        if (existed) dir.Write("vorn.cfg", "old");
        Recorder rec;
        ide::editor::testing::FailClosingWrittenFiles(true);
        const bool saved = SaveConfig(rec, FixtureRecord(), dir.File("vorn.cfg"));
        // Switched off before the first check, because a failing ASSERT would leave the test and
        // the setting would stay on for the tests after it.
        ide::editor::testing::FailClosingWrittenFiles(false);
        EXPECT_FALSE(saved);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], std::string(ConfigWriteErrorText));
        // The old file has to remain, though its contents are not checked here; a file that the
        // failed save created has to be gone.
        EXPECT_EQ(std::filesystem::exists(dir.File("vorn.cfg")), existed);
    }
}

TEST(ConfigFile, ProjectNameThatDoesNotFitIsNotStoredCut) {
    ConfigRecord r;
    const std::string fits(128, 'a');
    r.projectFile = fits;
    auto image = BuildConfigImage(r);
    EXPECT_EQ(image[25], 128);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()) + 26, 128), fits);

    r.projectFile = std::string(200, 'b');
    image = BuildConfigImage(r);
    // A cut name would be a different path, so 200 characters are stored as length 0, and reading
    // the image back gives no project.
    EXPECT_EQ(image[25], 0);
    ConfigRecord back;
    ReadConfigImage(image, back);
    EXPECT_EQ(back.projectFile, "");
}

// The project named at the start is opened without asking: a damaged name must not open
// some other file.  A zero byte would end the name where the system reads it.
TEST(ConfigFile, DamagedProjectNameReadsAsNoProject) {
    const struct {
        const char* what;
        std::size_t length;
        std::string name;
    } rows[] = {
        {"length beyond the field", 200, "/home/ada/work/game.prd"},
        {"zero byte inside", 27, std::string("/home/ada/game.prd\0old.prd", 27)},
        {"zero byte at the end", 24, std::string("/home/ada/work/game.prd\0", 24)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes b = Fixture();
        std::fill(b.begin() + 26, b.begin() + 26 + 128, 0);
        std::copy(row.name.begin(), row.name.end(), b.begin() + 26);
        b[25] = static_cast<std::uint8_t>(row.length);
        ConfigRecord r;
        ReadConfigImage(std::span<const std::uint8_t, 1549>(b.data(), 1549), r);
        EXPECT_EQ(r.projectFile, "");
        EXPECT_EQ(r.assembler.path, "/usr/bin/nasm");
    }
}

// The same for every text of the setting groups: a tool path, mask or directory with a
// zero byte would reach the system cut there (the file dialog then listed vorn.cfg as a
// folder).  Such a field reads as empty; every other byte stays as the file has it, the
// zeros behind each text included.
TEST(ConfigFile, ZeroByteInASettingTextReadsAsEmpty) {
    for (const FieldAt& f : kFields) {
        if (f.width != 0 || f.offset == 25) continue;
        SCOPED_TRACE(f.name);
        Bytes b = Fixture();
        b[f.offset + 2] = 0;  // the text's second character
        ConfigRecord r;
        ReadConfigImage(std::span<const std::uint8_t, 1549>(b.data(), 1549), r);
        Bytes expected = b;
        expected[f.offset] = 0;
        const auto back = BuildConfigImage(r);
        EXPECT_EQ(Bytes(back.begin(), back.end()), expected);
    }
}

}  // namespace
}  // namespace ide
