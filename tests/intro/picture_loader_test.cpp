/*
 * Checks LoadPicture against real files in a scratch directory. MakeFile builds contents whose
 * bytes depend on their offset, so a pixel that lands in the wrong place shows up as a wrong
 * value. The first test covers sizes around the header, the read piece and the screen; the other
 * two cover a name that is missing and one that is a directory.
 */
#include "intro/picture_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "temp_dir.h"

namespace intro {
namespace {

using testing::TempDir;

// A file of the given size whose byte at offset i is distinct enough to show misplacement:
// header bytes are 0xEE, pixel byte n is 1 + (n + n / 251) % 255 (never 0).
std::vector<std::uint8_t> MakeFile(std::size_t size) {
    // A size below the header length never enters the loop, so such a file is all 0xEE.
    std::vector<std::uint8_t> bytes(size, 0xEE);
    for (std::size_t i = PictureHeaderBytes; i < size; ++i) {
        const std::size_t n = i - PictureHeaderBytes;
        // The n / 251 term shifts the pattern by one every 251 bytes: n = 250 gives 251, n = 251
        // gives 253.
        bytes[i] = static_cast<std::uint8_t>(1 + (n + n / 251) % 255);
    }
    return bytes;
}

TEST(LoadPicture, PlacesPixelByteNAtColumnNMod320RowNDiv320AndZeroesTheRest) {
    struct Case {
        const char* name;
        std::size_t fileSize;
        std::size_t expectedPixels;
    };
    const Case cases[] = {
        {"shorter than the header", 500, 0},
        {"header only", PictureHeaderBytes, 0},
        {"part of a row", PictureHeaderBytes + 100, 100},
        {"just past one read piece", PictureHeaderBytes + PictureReadPiece + 1,
         PictureReadPiece + 1},
        {"exactly 64000 pixels", PictureHeaderBytes + ScreenBytes, ScreenBytes},
        {"longer than the screen", PictureHeaderBytes + 3 * PictureReadPiece, ScreenBytes},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = MakeFile(c.fileSize);
        dir.Write("bump2.bmp", file);
        std::array<std::uint8_t, ScreenBytes> picture;
        picture.fill(0xAA);  // whatever a previous load left

        const PictureLoad load = LoadPicture(dir.File("bump2.bmp"), picture);
        ASSERT_TRUE(load.ok);
        EXPECT_EQ(load.pixelBytes, c.expectedPixels);
        // Counting mismatches gives one failure line per case instead of up to 64000.
        std::size_t wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const std::size_t n = static_cast<std::size_t>(y) * ScreenWidth + x;
                // File pixels are never 0, so a pixel left at zero inside the loaded range counts
                // as wrong.
                const std::uint8_t expected =
                    n < c.expectedPixels ? file[PictureHeaderBytes + n] : 0;
                if (picture[y * ScreenWidth + x] != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(LoadPicture, AMissingFileFailsWithItsErrorAndAnEmptyPicture) {
    TempDir dir;
    std::array<std::uint8_t, ScreenBytes> picture;
    picture.fill(0xAA);
    const PictureLoad load = LoadPicture(dir.File("bump2.bmp"), picture);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.errorNumber, ENOENT);
    // The 0xAA fill must be gone even though the load failed.
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 0), static_cast<long>(ScreenBytes));
}

// Linux lets a directory be opened for reading and fails the read itself with EISDIR, so read
// errors must be reported too.
TEST(LoadPicture, ADirectoryOfThatNameCannotBeRead) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "bump2.bmp");
    std::array<std::uint8_t, ScreenBytes> picture{};
    const PictureLoad load = LoadPicture(dir.File("bump2.bmp"), picture);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.errorNumber, EISDIR);
}

}  // namespace
}  // namespace intro
