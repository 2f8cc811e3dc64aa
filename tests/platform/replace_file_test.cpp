// ReplaceFile, which writes project files, on a small disk: with room for the new
// version beside the old one the file is replaced whole; without, it stays as it was
// and no temporary file is left.

#include "platform/replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
    return ReplaceFile(path, [&](int fd) {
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
