// RewriteWhole: a small file written over in place and cut to size; on failure the step,
// the name and errno come back, a file made anew is removed and an old one keeps its bytes.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/small_disk.h"

namespace platform {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(RewriteWhole, WritesOverAndCutsToSize) {
    testsupport::ScratchDir dir;
    const std::string file = dir.File("vorn.pal");
    EXPECT_FALSE(RewriteWhole(file, Bytes(std::string(100, 'a'))));
    EXPECT_FALSE(RewriteWhole(file, Bytes("short")));
    EXPECT_EQ(dir.Read("vorn.pal"), "short");
}

TEST(RewriteWhole, ReportsTheOpenThatFailed) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    std::filesystem::create_symlink("nowhere", dir.Path() / "dangling");
    std::filesystem::create_symlink("looping", dir.Path() / "looping");
    struct Case {
        std::string name;
        int error;
    };
    const Case cases[] = {
        {dir.File("sub"), EISDIR},               // a directory of that name
        {dir.File("missing/vorn.cfg"), ENOENT},  // no such directory
        // A link that leads nowhere is not followed to make its target; nor is one that
        // leads to itself.
        {dir.File("dangling"), ENOENT},
        {dir.File("looping"), ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = RewriteWhole(c.name, Bytes("x"));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, common::FileStep::Open);
        EXPECT_EQ(failure->file, c.name);
        EXPECT_EQ(failure->error, c.error);
    }
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dangling", "looping", "sub"}));
}

TEST(RewriteWhole, AFullDiskIsAWriteErrorAndLeavesNoNewFile) {
    vorn_test::SmallDisk disk;
    const std::string why = disk.Mount(16 * 1024);
    if (!why.empty()) GTEST_SKIP() << why;
    const auto failure = RewriteWhole(disk.File("vorn.cfg"), Bytes(std::string(64 * 1024, 'c')));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, common::FileStep::Write);
    EXPECT_EQ(failure->error, ENOSPC);
    EXPECT_FALSE(std::filesystem::exists(disk.File("vorn.cfg")));
}

}  // namespace
}  // namespace platform
