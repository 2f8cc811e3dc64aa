/*
 * Drives the Vga object through its colour ports and checks the resulting registers. A write or
 * read index selects a colour, then data accesses step through its three components and on to the
 * next colour. The last test checks what a mode change resets.
 */
#include "intro/vga.h"

#include <gtest/gtest.h>

namespace intro {
namespace {

// Registers are a flat array of three components per colour, so colour 9 starts at 27.
std::array<std::uint8_t, 3> Colour(const Vga& vga, int index) {
    const auto& r = vga.Registers();
    return {r[index * 3], r[index * 3 + 1], r[index * 3 + 2]};
}

TEST(Vga, DataWritesFillOneColourAfterAnotherAndWrapAfter255) {
    Vga vga;
    vga.Out(PortWriteIndex, 254);
    const std::uint8_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (auto v : values)
        vga.Out(PortData, v);
    EXPECT_EQ(Colour(vga, 254), (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(Colour(vga, 255), (std::array<std::uint8_t, 3>{4, 5, 6}));
    EXPECT_EQ(Colour(vga, 0), (std::array<std::uint8_t, 3>{7, 8, 9}));
}

// The components are held back until the third arrives, then stored with their low six bits: 0xFF
// becomes 63, 0x41 becomes 1 and 0x80 becomes 0.
TEST(Vga, AColourChangesOnlyWithItsThirdComponentAndKeepsSixBits) {
    Vga vga;
    const auto before = Colour(vga, 9);
    vga.Out(PortWriteIndex, 9);
    vga.Out(PortData, 0xFF);
    vga.Out(PortData, 0x41);
    EXPECT_EQ(Colour(vga, 9), before);
    vga.Out(PortData, 0x80);
    EXPECT_EQ(Colour(vga, 9), (std::array<std::uint8_t, 3>{63, 1, 0}));
}

TEST(Vga, ANewWriteIndexDropsAPartlyWrittenColour) {
    Vga vga;
    vga.Out(PortWriteIndex, 3);
    vga.Out(PortData, 10);
    // Setting the index must also restart the component count, or 20 would land as the second
    // component of colour 4.
    vga.Out(PortWriteIndex, 4);
    for (std::uint8_t v : std::array<std::uint8_t, 3>{20, 21, 22})
        vga.Out(PortData, v);
    EXPECT_EQ(Colour(vga, 4), (std::array<std::uint8_t, 3>{20, 21, 22}));
    vga.Out(PortReadIndex, 4);
    EXPECT_EQ(vga.In(PortData), 20);
}

TEST(Vga, DataReadsStepThroughTheColoursFromTheReadIndex) {
    Vga vga;
    vga.Out(PortWriteIndex, 255);
    for (std::uint8_t v : std::array<std::uint8_t, 6>{11, 12, 13, 14, 15, 16})
        vga.Out(PortData, v);
    // Six components span two colours, so the reads must wrap from 255 to 0 as the writes did.
    vga.Out(PortReadIndex, 255);
    const std::uint8_t expected[] = {11, 12, 13, 14, 15, 16};
    for (auto v : expected)
        EXPECT_EQ(vga.In(PortData), v);
}

TEST(Vga, SetModeClearsTheScreenAndLoadsTheTextColours) {
    Vga vga;
    // Memory, a text cell and a colour are altered first, so the checks below cannot pass on the
    // initial state alone.
    vga.Memory()[1234] = 7;
    vga.Cell(3, 4).code = 'x';
    vga.Out(PortWriteIndex, 7);
    for (std::uint8_t v : std::array<std::uint8_t, 3>{1, 1, 1})
        vga.Out(PortData, v);

    vga.SetMode(VideoMode::Graphics320x200);
    EXPECT_EQ(vga.Mode(), VideoMode::Graphics320x200);
    EXPECT_EQ(vga.Memory()[1234], 0);
    EXPECT_EQ(vga.Cell(3, 4).code, ' ');
    EXPECT_EQ(Colour(vga, 7), (std::array<std::uint8_t, 3>{42, 42, 42}));  // light grey
    // These values fit colour numbers whose bits 0 to 2 add 42 to blue, green and red and bits 3
    // to 5 add 21: 20 = 16 + 4 gives green 21 and red 42.
    EXPECT_EQ(Colour(vga, 20), (std::array<std::uint8_t, 3>{42, 21, 0}));  // brown
    EXPECT_EQ(Colour(vga, 63), (std::array<std::uint8_t, 3>{63, 63, 63}));
}

}  // namespace
}  // namespace intro
