// The progress line: one step counter for both passes, a line at 128 modulo 256.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/valtor/disassemble_support.h"
#include "valtor/progress_counter.h"

namespace valtor {
namespace {

using testing::Disassemble;

struct ProgressCase {
    const char* name;
    std::vector<std::uint8_t> program;
    std::string console;
};

TEST(Progress, LinesFollowTheSharedStepCounter) {
    const ProgressCase cases[] = {
        // 126 NOPs: 127 steps a pass; step 128 is pass 2's first, before 0801h.
        {"counter runs on into the second pass", std::vector<std::uint8_t>(126, 0xEA),
         "Adr 0801hex\r"},
        // 127 NOPs: pass 1's end test is step 128 and stands at the end address 0880h.
        {"the end test is a step", std::vector<std::uint8_t>(127, 0xEA), "Adr 0880hex\r"},
        // 100 NOPs: 101 steps in pass 1, so step 128 is pass 2's 27th, at 0801h + 26.
        {"inside the second pass", std::vector<std::uint8_t>(100, 0xEA), "Adr 081Bhex\r"},
        // 60 three-byte instructions: 61 + 61 steps stay below 128.
        {"too short for a line",
         [] {
             std::vector<std::uint8_t> p;
             for (int i = 0; i < 60; ++i)
                 p.insert(p.end(), {0xAD, 0x20, 0xD0});
             return p;
         }(),
         ""},
        // 20 three-byte instructions, then 60 NOPs: 81 steps in pass 1; the 128th is pass
        // 2's 47th, before instruction 46, the 27th NOP: 0801h + 60 + 26 = 0857h.
        {"addresses follow instruction lengths",
         [] {
             std::vector<std::uint8_t> p;
             for (int i = 0; i < 20; ++i)
                 p.insert(p.end(), {0xAD, 0x20, 0xD0});
             p.insert(p.end(), 60, 0xEA);
             return p;
         }(),
         "Adr 0857hex\r"},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Disassemble(c.program).console, c.console);
    }
}

TEST(Progress, CountAndAddressesOnALongImage) {
    // 1000 NOPs: 1001 steps a pass, 2002 in all; lines at steps 128, 384, 640, 896 in
    // pass 1 (addresses 0801h + step - 1) and 1152, 1408, 1664, 1920 in pass 2 (0801h +
    // step - 1002).
    const std::string console = Disassemble(std::vector<std::uint8_t>(1000, 0xEA)).console;
    EXPECT_EQ(console,
              "Adr 0880hex\rAdr 0980hex\rAdr 0A80hex\rAdr 0B80hex\r"
              "Adr 0897hex\rAdr 0997hex\rAdr 0A97hex\rAdr 0B97hex\r");
}

TEST(Progress, FullImageGivesOneLineEvery256Steps) {
    // 63487 NOPs: 63488 steps a pass, 126976 in all, so 496 lines.
    const std::string console = Disassemble(std::vector<std::uint8_t>(MaxImageBytes, 0xEA)).console;
    std::size_t lines = 0;
    for (std::size_t at = console.find("Adr "); at != std::string::npos;
         at = console.find("Adr ", at + 1)) {
        ++lines;
        ASSERT_EQ(console.substr(at + 8, 4), "hex\r");
    }
    EXPECT_EQ(lines, 496u);
    EXPECT_EQ(console.size(), 496u * 12);
}

TEST(Progress, ALineAt128Modulo256) {
    const struct {
        std::uint32_t steps;
        bool line;
    } rows[] = {{0, false},   {1, false},  {127, false},    {128, true},     {129, false},
                {256, false}, {384, true}, {0x1FF80, true}, {0x1FF00, false}};
    for (const auto& row : rows)
        EXPECT_EQ(ProgressCounter::IsReportStep(row.steps), row.line) << row.steps;
}

TEST(Progress, AddressesAreFourUpperCaseDigits) {
    StringConsole console;
    ProgressCounter progress(console);
    progress.Report(0xABCD);
    progress.Report(0x0801);
    progress.Report(0x10000);  // a full image's end, one past FFFFh
    EXPECT_EQ(console.Text(), "Adr ABCDhex\rAdr 0801hex\rAdr 0000hex\r");
}

}  // namespace
}  // namespace valtor
