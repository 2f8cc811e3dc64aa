// vorn.cfg and vorn.pal on a full disk: a good file is written over in place (it keeps
// its room), and a file that could not be written is not left behind broken.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ide/settings/config_file.h"
#include "ide/settings/palette_file.h"
#include "tests/support/small_disk.h"

namespace ide {
namespace {

struct Quiet : ConfigReporter {
    int errors = 0;
    void ShowError(std::string_view) override { ++errors; }
};

std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes filler until the disk takes no more.
void Fill(const std::string& name) {
    std::ofstream out(name, std::ios::binary);
    const std::string block(1024, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

struct Saver {
    const char* name;
    // Saves the first or the second of two different contents.
    std::function<bool(const std::string&, int)> save;
};

const Saver Savers[] = {
    {"vorn.cfg",
     [](const std::string& file, int version) {
         ConfigRecord record;
         record.projectFile = version == 1 ? "/src/one.prd" : "/src/two.prd";
         Quiet quiet;
         const bool ok = SaveConfig(quiet, record, file);
         return ok && quiet.errors == 0;
     }},
    {"vorn.pal",
     [](const std::string& file, int version) {
         PaletteImage palette{};
         palette.fill(static_cast<std::uint8_t>(version));
         return SavePaletteFile(palette, file);
     }},
};

TEST(SettingsOnAFullDisk, AGoodFileIsReplacedWholeAndNoBrokenFileIsLeft) {
    for (const Saver& saver : Savers) {
        SCOPED_TRACE(saver.name);
        vorn_test::SmallDisk disk;
        const std::string why = disk.Mount(16 * 1024);
        if (!why.empty()) GTEST_SKIP() << why;
        const std::string good = disk.File(saver.name);
        const std::string fresh = disk.File(std::string("new-") + saver.name);
        ASSERT_TRUE(saver.save(good, 1));
        ASSERT_TRUE(saver.save(fresh, 2));
        const std::string second = ReadAll(fresh);
        ::unlink(fresh.c_str());
        Fill(disk.File("filler"));

        EXPECT_TRUE(saver.save(good, 2));
        EXPECT_EQ(ReadAll(good), second);
        EXPECT_FALSE(saver.save(fresh, 2));
        EXPECT_NE(::access(fresh.c_str(), F_OK), 0) << "a broken file was left behind";
    }
}

}  // namespace
}  // namespace ide
