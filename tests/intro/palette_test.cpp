/*
 * Checks the effect palette, the one-unit fade and the transfer to and from the colour registers.
 * A palette is 768 components, three per colour, and a Vga object holds the registers. A fade step
 * writes first and moves afterwards, so the registers lag one step behind the palette in memory.
 */
#include "intro/palette.h"

#include <gtest/gtest.h>

namespace intro {
namespace {

// Widening to int makes a failed comparison print numbers instead of characters.
std::array<int, 3> ColourOf(const Palette& p, int colour) {
    return {p[colour * 3], p[colour * 3 + 1], p[colour * 3 + 2]};
}

TEST(EffectPalette, HasTheFourRampsWhiteningFromStep41) {
    struct Row {
        int colour;
        std::array<int, 3> rgb;
    };
    // Above step 41 the other components rise by two per step: colour 64 + 50 has 2 * (50 - 41) =
    // 18 beside its red 50, and step 63 has 44.
    const Row rows[] = {
        {0, {0, 0, 0}},      {40, {0, 0, 40}}, {41, {0, 0, 41}},        {42, {2, 2, 42}},
        {63, {44, 44, 63}},  {64, {0, 0, 0}},  {64 + 30, {30, 0, 0}},   {64 + 50, {50, 18, 18}},
        {127, {63, 44, 44}}, {128, {0, 0, 0}}, {128 + 20, {20, 20, 0}}, {128 + 45, {45, 45, 8}},
        {191, {63, 63, 44}}, {192, {0, 0, 0}}, {255, {0, 0, 0}},
    };
    const Palette p = EffectPalette();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colour);
        EXPECT_EQ(ColourOf(p, row.colour), row.rgb);
    }
    for (int c = 192; c < 256; ++c)
        EXPECT_EQ(ColourOf(p, c), (std::array<int, 3>{0, 0, 0}));
}

TEST(FadeStep, WritesTheCurrentPaletteThenMovesItOneUnitTowardTheTarget) {
    Vga vga;
    Palette current{};
    Palette target{};
    current[0] = 10, target[0] = 3;  // down
    current[1] = 5, target[1] = 63;  // up
    current[2] = 7, target[2] = 7;   // equal
    // Index 767 is the blue of colour 255, which shows that the step reaches the very last
    // component.
    current[767] = 63, target[767] = 0;
    FadeStep(vga, current, target);
    EXPECT_EQ(vga.Registers()[0], 10);
    EXPECT_EQ(vga.Registers()[1], 5);
    EXPECT_EQ(vga.Registers()[2], 7);
    EXPECT_EQ(vga.Registers()[767], 63);
    EXPECT_EQ(current[0], 9);
    EXPECT_EQ(current[1], 6);
    EXPECT_EQ(current[2], 7);
    EXPECT_EQ(current[767], 62);
}

TEST(FadeStep, SixtyFourStepsReachAnyTarget) {
    Vga vga;
    Palette current = ReadColourRegisters(vga);  // the text colours
    const Palette target = EffectPalette();
    // Components lie between 0 and 63, so the widest gap closes in 63 moves.
    for (int i = 0; i < 64; ++i)
        FadeStep(vga, current, target);
    EXPECT_EQ(current, target);
    // One more step is needed to be sure the registers hold the target, since a step writes before
    // it moves.
    FadeStep(vga, current, target);
    EXPECT_EQ(vga.Registers(), target);
}

TEST(ColourRegisters, ReadAndWriteGoThroughThePorts) {
    Vga vga;
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(i % 64);
    WriteColourRegisters(vga, p, 0, ColourCount);
    EXPECT_EQ(ReadColourRegisters(vga), p);
    // This clears colours 0 to 99, which is 300 components; colour 100 must keep its 44, 45, 46.
    WriteColourRegisters(vga, Palette{}, 0, 100);
    const Palette back = ReadColourRegisters(vga);
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::array<int, 3> expected = c < 100 ? std::array<int, 3>{} : ColourOf(p, c);
        EXPECT_EQ(ColourOf(back, c), expected);
    }
}

}  // namespace
}  // namespace intro
