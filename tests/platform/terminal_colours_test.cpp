#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalColours, PcColoursMapToTheAnsiOrder) {
    // PC: black blue green cyan red magenta brown lightgray, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(AnsiColour(pc), expected[pc]) << pc;
    const TerminalLook desktop = LookOf(0x1B, ColourDepth::Sixteen);
    EXPECT_EQ(desktop.foreground, 14);  // light cyan
    EXPECT_EQ(desktop.background, 4);   // blue
    EXPECT_FALSE(desktop.bold);
    const TerminalLook brightBackground = LookOf(0xCF, ColourDepth::Sixteen);
    EXPECT_EQ(brightBackground.background, 9);  // light red
}

TEST(TerminalColours, EightColoursUseBoldForBrightForegrounds) {
    const TerminalLook look = LookOf(0xCE, ColourDepth::Eight);  // yellow on light red
    EXPECT_EQ(look.foreground, 3);
    EXPECT_EQ(look.background, 1);
    EXPECT_TRUE(look.bold);
    EXPECT_FALSE(LookOf(0x17, ColourDepth::Eight).bold);
}

TEST(TerminalColours, MonochromeKeepsLightOnDarkApartFromDarkOnLight) {
    struct Case {
        std::uint8_t attr;
        bool reverse, bold, underline, blank;
    };
    const Case cases[] = {
        {0x07, false, false, false, false},  // normal
        {0x0F, false, true, false, false},   // bright
        {0x70, true, false, false, false},   // black on light gray: reverse
        {0x01, false, false, true, false},   // blue on black: underline
        {0x1B, false, true, false, false},   // light cyan on blue
        {0x20, true, false, false, false},   // black on green
        {0x00, false, false, false, true},   // nothing to see
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        const TerminalLook look = LookOf(c.attr, ColourDepth::Mono);
        EXPECT_EQ(look.reverse, c.reverse);
        EXPECT_EQ(look.bold, c.bold);
        EXPECT_EQ(look.underline, c.underline);
        EXPECT_EQ(look.blank, c.blank);
    }
}

}  // namespace
}  // namespace platform
