// OpenRegularFile, through which the editor and the project file open what they read:
// only a regular file opens, a FIFO without waiting for a writer, and the descriptor it
// gives blocks again; each refusal is an Open with the errno that says why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

TEST(OpenRegularFile, OnlyARegularFileOpensAndEachRefusalSaysWhy) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
    struct Case {
        std::string name;
        int error;
    };
    const Case cases[] = {
        {dir.File("missing"), ENOENT},
        {dir.File("sub"), EISDIR},
        {dir.File("fifo"), EINVAL},  // opened without a writer, then refused
        {"/dev/null", EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::FileResult<int> opened = OpenRegularFile(c.name, O_RDONLY);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.Error().step, common::FileStep::Open);
        EXPECT_EQ(opened.Error().error, c.error);
        EXPECT_EQ(opened.Error().file, c.name);
    }
}

TEST(OpenRegularFile, TheDescriptorOfAFileBlocksAgain) {
    testsupport::ScratchDir dir;
    const std::string name = dir.File("made.asm");
    const common::FileResult<int> made = OpenRegularFile(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_TRUE(made) << made.Error().Text();
    const int flags = ::fcntl(*made, F_GETFL);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_EQ(flags & O_ACCMODE, O_WRONLY);
    EXPECT_NE(::fcntl(*made, F_GETFD) & FD_CLOEXEC, 0);  // no tool run inherits it
    ::close(*made);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace platform
