// OpenRegularFile, through which the editor, the project file and the settings open their
// files: only a regular file is opened, a FIFO without waiting for a writer, and the
// error names the step, the file and errno.  And ReadUpTo's error, for a descriptor that
// cannot be read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

TEST(OpenRegularFile, OpensARegularFileBlockingAndReadsItWhole) {
    testsupport::ScratchDir dir;
    dir.Write("prog.asm", "nop\r\n");
    const common::FileResult<int> fd = OpenRegularFile(dir.File("prog.asm"), O_RDONLY);
    ASSERT_TRUE(fd);
    EXPECT_EQ(::fcntl(*fd, F_GETFL) & O_NONBLOCK, 0);
    std::array<std::uint8_t, 16> bytes{};
    const common::FileResult<std::size_t> got = ReadUpTo(*fd, bytes, dir.File("prog.asm"));
    ::close(*fd);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, 5u);
}

TEST(OpenRegularFile, RefusesWhatIsNoRegularFileAndSaysWhy) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
    struct Case {
        const char* name;
        int flags;
        int error;
    };
    const Case cases[] = {
        {"sub", O_RDONLY, EISDIR},
        {"fifo", O_RDONLY, EINVAL},  // no writer: it must not wait for one
        {"missing", O_RDONLY, ENOENT},
        {"missing/x", O_WRONLY | O_CREAT | O_EXCL, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::FileResult<int> fd = OpenRegularFile(dir.File(c.name), c.flags);
        ASSERT_FALSE(fd);
        EXPECT_EQ(fd.Error().step, common::FileStep::Open);
        EXPECT_EQ(fd.Error().file, dir.File(c.name));
        EXPECT_EQ(fd.Error().error, c.error);
    }
}

// A device is no regular file either, though it opens at once.
TEST(OpenRegularFile, RefusesADevice) {
    const common::FileResult<int> fd = OpenRegularFile("/dev/null", O_RDONLY);
    ASSERT_FALSE(fd);
    EXPECT_EQ(fd.Error().error, EINVAL);
}

// A file made anew gets the mode asked for (less the umask), and its descriptor is
// writable, blocking and closed when a tool is started.
TEST(OpenRegularFile, MakesAFileWithItsModeAndADescriptorNoToolInherits) {
    testsupport::ScratchDir dir;
    const std::string name = dir.File("made.asm");
    const common::FileResult<int> made = OpenRegularFile(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_TRUE(made) << made.Error().Text();
    const int flags = ::fcntl(*made, F_GETFL);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_EQ(flags & O_ACCMODE, O_WRONLY);
    EXPECT_NE(::fcntl(*made, F_GETFD) & FD_CLOEXEC, 0);
    ::close(*made);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ReadUpTo, AReadThatFailsIsAReadErrorOfTheNamedFile) {
    testsupport::ScratchDir dir;
    const int fd = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    std::array<std::uint8_t, 8> bytes{};
    const common::FileResult<std::size_t> got = ReadUpTo(fd, bytes, "vorn.cfg");
    ::close(fd);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.Error().Text(), "cannot read vorn.cfg: Is a directory");
}

}  // namespace
}  // namespace platform
