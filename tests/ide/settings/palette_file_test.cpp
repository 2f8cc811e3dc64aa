/*
 * Takes a 127-byte palette to disk and back. Sample supplies bytes that careless file handling
 * would alter; the tests save it, look at the raw file, load it again, and then offer files that
 * are too long, too short or unreadable. Loading tells a missing file from a failed one, and a
 * failed load must leave the caller's palette as it was.
 */
#include "ide/settings/palette_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/ide/settings/scratch_dir.h"

namespace ide {
namespace {

PaletteImage Sample() {
    PaletteImage p{};
    // The step 7 is odd, so the 127 values differ from each other even after wrapping at 256: i =
    // 37 gives 260, stored as 4. A shifted byte therefore shows.
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(i * 7 + 1);
    // Bytes a text-mode reader would treat as line ends or end of file.
    p[0] = 10;
    p[1] = 13;
    p[2] = 26;
    p[126] = 0;
    return p;
}

TEST(PaletteFile, RoundTripKeepsEveryByte) {
    testing::ScratchDir dir;
    const PaletteImage sample = Sample();
    ASSERT_TRUE(SavePaletteFile(sample, dir.File("vorn.pal")));
    const auto bytes = dir.ReadBytes("vorn.pal");
    ASSERT_EQ(bytes.size(), 129u);
    EXPECT_TRUE(std::equal(sample.begin(), sample.end(), bytes.begin()));
    EXPECT_EQ(bytes[127], 13);
    EXPECT_EQ(bytes[128], 10);

    PaletteImage back{};
    ASSERT_EQ(LoadPaletteFile(back, dir.File("vorn.pal")), PaletteLoad::Loaded);
    EXPECT_EQ(back, Sample());
}

TEST(PaletteFile, LongerFileUsesTheFirst127Bytes) {
    testing::ScratchDir dir;
    const PaletteImage sample = Sample();
    std::vector<std::uint8_t> bytes(sample.begin(), sample.end());
    bytes.resize(400, 0x77);
    dir.Write("vorn.pal", bytes);
    PaletteImage back{};
    ASSERT_EQ(LoadPaletteFile(back, dir.File("vorn.pal")), PaletteLoad::Loaded);
    EXPECT_EQ(back, Sample());
}

TEST(PaletteFile, ShortOrUnreadableFileLeavesThePaletteAlone) {
    testing::ScratchDir dir;
    const PaletteImage sample = Sample();
    std::vector<std::uint8_t> shortFile(sample.begin(), sample.begin() + 126);
    dir.Write("short.pal", shortFile);
    dir.Write("empty.pal", {});
    // This opens, but reading at offset 0 meets unmapped memory and fails.
    ASSERT_EQ(::symlink("/proc/self/mem", dir.File("mem.pal").c_str()), 0);
    // No regular file: opening the FIFO must not wait for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo.pal").c_str(), 0644), 0);
    // A link to itself exists but cannot be opened, so the answer is Failed, not NoFile.
    ASSERT_EQ(::symlink(dir.File("loop.pal").c_str(), dir.File("loop.pal").c_str()), 0);
    // Gives as many bytes as asked for, so a length check alone would accept it.
    ASSERT_EQ(::symlink("/dev/zero", dir.File("device.pal").c_str()), 0);
    for (const char* name :
         {"short.pal", "empty.pal", "mem.pal", "fifo.pal", "loop.pal", "device.pal"}) {
        SCOPED_TRACE(name);
        PaletteImage palette{};
        palette.fill(0x1B);
        EXPECT_EQ(LoadPaletteFile(palette, dir.File(name)), PaletteLoad::Failed);
        for (auto b : palette)
            ASSERT_EQ(b, 0x1B);
    }
    PaletteImage palette{};
    EXPECT_EQ(LoadPaletteFile(palette, dir.File("none.pal")), PaletteLoad::NoFile);
}

TEST(PaletteFile, WriteFailures) {
    testing::ScratchDir dir;
    // Opens for writing, but each write fails with a full disk.
    ASSERT_EQ(::symlink("/dev/full", dir.File("full.pal").c_str()), 0);
    EXPECT_FALSE(SavePaletteFile(Sample(), dir.File("full.pal")));
    EXPECT_FALSE(SavePaletteFile(Sample(), dir.File("no/such/vorn.pal")));
}

}  // namespace
}  // namespace ide
