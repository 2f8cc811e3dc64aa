// ReplaceFile, which writes project files: on a small disk, with room for the new
// version beside the old one the file is replaced whole and without it stays as it was;
// a fill that fails leaves the old version and no temporary file; the permissions stay,
// a symbolic link stays a link, and names that are no regular files are refused.

#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/small_disk.h"

namespace platform {
namespace {

std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteText(const std::string& path, const std::string& text) {
    return !ReplaceFile(path, [&](int fd) {
        return WriteAll(fd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    });
}

TEST(ReplaceFileOnASmallDisk, ReplacesWholeWhereThereIsRoomAndChangesNothingWhereNot) {
    vorn_test::SmallDisk disk;
    const std::string why = disk.Mount(16 * 1024);
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string file = disk.File("game.prd");
    const std::string first(3000, '1');
    ASSERT_TRUE(WriteText(file, first));
    const std::string second(5000, '2');
    ASSERT_TRUE(WriteText(file, second));
    EXPECT_EQ(ReadAll(file), second);

    // 16 KiB: 8 for the file, 8 free: a new version of 10 KiB does not fit beside it.
    const std::string third(10 * 1024, '3');
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(WriteText(file, third));
        EXPECT_EQ(ReadAll(file), second);
        EXPECT_EQ(Entries(disk.Path()), std::vector<std::string>{"game.prd"});
    }
}

}  // namespace
}  // namespace platform

namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
  protected:
    ReplaceFileTest() {
        std::string pattern = (fs::temp_directory_path() / "vorn-replace-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~ReplaceFileTest() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static bool Write(const std::string& path, const std::string& text) {
        return !platform::ReplaceFile(path, [&](int fd) {
            return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        });
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(ReplaceFileTest, NewContentsTakeTheNameAndThePermissionsStay) {
    const std::string file = Path("p.prd");
    Put(file, "old contents");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(Read(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), 1u);
    // A file that did not exist yet.
    ASSERT_TRUE(Write(Path("fresh.prd"), "x"));
    EXPECT_EQ(Read(Path("fresh.prd")), "x");
}

TEST_F(ReplaceFileTest, ANameNearTheSystemsLimitIsReplacedToo) {
    // ".NAME.vorn-..." would pass the 255 bytes a name may have.
    const std::string file = Path(std::string(250, 'p') + ".prd");
    Put(file, "old contents");
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplaceFileTest, FailedFillLeavesTheOldVersionAndNoTemporaryFile) {
    const std::string file = Path("p.prd");
    Put(file, "good version");
    const auto failure = platform::ReplaceFile(file, [](int fd) {
        // Half written, then the disk is full.
        const bool wrote = ::write(fd, "partial", 7) == 7;
        errno = ENOSPC;
        return !wrote;
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, common::FileStep::Write);
    EXPECT_EQ(failure->error, ENOSPC);
    // The temporary file that took the bytes is named, not the file kept.
    EXPECT_NE(failure->file.find(Path(".p.prd.vorn-")), std::string::npos) << failure->file;
    EXPECT_EQ(Read(file), "good version");
    EXPECT_EQ(Entries(), 1u);
}

// Saves that fail again and again leave no descriptor open behind them.
TEST_F(ReplaceFileTest, FailedSavesLeaveNoDescriptorOpen) {
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), {});
    };
    const std::string file = Path("p.prd");
    Put(file, "good version");
    const auto before = openDescriptors();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(platform::ReplaceFile(file, [](int) {
            errno = EIO;
            return false;
        }));
    EXPECT_EQ(openDescriptors(), before);
}

// The steps after the fill can fail too: the close (where a network file system or a
// quota reports a full disk) and the rename.  Each is reported, and the old file stays.
TEST_F(ReplaceFileTest, AFailedCloseOrRenameIsReportedAndTheOldFileStays) {
    const std::string file = Path("p.prd");
    struct Case {
        const char* what;
        common::FileStep step;
        int error;
        std::function<bool(int)> fill;
    };
    const Case cases[] = {
        // The descriptor is gone when the file is flushed and closed.
        {"close", common::FileStep::Close, EBADF,
         [](int fd) { return ::write(fd, "new", 3) == 3 && ::close(fd) == 0; }},
        // A directory took the file's name while the new contents were written.
        {"rename", common::FileStep::Rename, EISDIR,
         [&](int fd) {
             fs::remove(file);
             fs::create_directory(file);
             Put(file + "/kept", "old");
             return ::write(fd, "new", 3) == 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        Put(file, "old");
        const auto failure = platform::ReplaceFile(file, c.fill);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_NE(failure->file.find(Path(".p.prd.vorn-")), std::string::npos) << failure->file;
        EXPECT_EQ(Read(c.step == common::FileStep::Rename ? file + "/kept" : file), "old");
        EXPECT_EQ(Entries(), 1u);  // no temporary file left
    }
}

// A name beside the file that looks like a temporary one (left by a crash, or planted as
// a link to another file) is passed over, and never written through.
TEST_F(ReplaceFileTest, ATemporaryNameAlreadyTakenIsPassedOver) {
    const std::string file = Path("p.prd");
    Put(file, "old");
    // The name the next save would take: the one this save used, one count further.
    std::string used;
    ASSERT_FALSE(platform::ReplaceFile(file, [&](int) {
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with(".p.prd.vorn-"))
                used = entry.path().string();
        return true;
    }));
    const std::size_t dash = used.rfind('-');
    ASSERT_NE(dash, std::string::npos) << used;
    const unsigned count = static_cast<unsigned>(std::stoul(used.substr(dash + 1)));
    Put(Path("other.txt"), "someone else's");
    for (unsigned next = count + 1; next <= count + 3; ++next)
        fs::create_symlink(Path("other.txt"), used.substr(0, dash + 1) + std::to_string(next));
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(Path("other.txt")), "someone else's");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Entries(), 5u);  // p.prd, other.txt and the three links
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    fs::create_directory(dir_ / "real");
    const std::string target = Path("real/p.prd");
    Put(target, "old");
    fs::create_symlink("real/p.prd", dir_ / "link.prd");
    ASSERT_TRUE(Write(Path("link.prd"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.prd"));
    EXPECT_EQ(Read(target), "new");
    // A link to a file not made yet: the file is made where it points.
    for (const std::string& points : {std::string("real/fresh.prd"), Path("real/abs.prd")}) {
        SCOPED_TRACE(points);
        fs::create_symlink(points, dir_ / "dangling.prd");
        ASSERT_TRUE(Write(Path("dangling.prd"), "made"));
        EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.prd"));
        EXPECT_EQ(Read(Path(fs::path(points).is_absolute() ? "real/abs.prd" : points)), "made");
        fs::remove(dir_ / "dangling.prd");
    }
}

TEST_F(ReplaceFileTest, NamesThatAreNoRegularFilesAreRefused) {
    fs::create_directory(dir_ / "d.prd");
    ASSERT_EQ(::mkfifo(Path("f.prd").c_str(), 0644), 0);
    for (const char* name : {"d.prd", "f.prd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Write(Path(name), "x"));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "d.prd"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "f.prd"));
    EXPECT_EQ(Entries(), 2u);
    EXPECT_FALSE(Write(Path("missing/p.prd"), "x"));
}

TEST_F(ReplaceFileTest, TheErrorNamesTheStepThatFailed) {
    fs::create_directory(dir_ / "d.prd");
    ASSERT_EQ(::mkfifo(Path("f.prd").c_str(), 0644), 0);
    struct Case {
        std::string name;
        common::FileStep step;
        int error;
    };
    const Case cases[] = {
        {"d.prd", common::FileStep::Open, EISDIR},
        {"f.prd", common::FileStep::Open, EINVAL},
        {"missing/p.prd", common::FileStep::Create, ENOENT},  // the temporary file beside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = platform::ReplaceFile(Path(c.name), [](int) { return true; });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->error, c.error);
        EXPECT_NE(failure->file.find(Path(c.step == common::FileStep::Open ? c.name : "missing/")),
                  std::string::npos)
            << failure->file;
    }
}

}  // namespace
