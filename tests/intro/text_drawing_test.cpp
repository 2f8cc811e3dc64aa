/*
 * Checks the font table, the text drawing and the step that turns the picture and the intro text
 * into a mask. ShapeBit reads the font directly, and the drawing tests compare map pixels with it.
 * A map is one byte per pixel, row after row, and text sits on a grid of 40 by 25 cells.
 */
#include "intro/text_drawing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "intro/font8x8.h"

namespace intro {
namespace {

using Map = std::array<std::uint8_t, ScreenBytes>;

// Bit 7 is the leftmost pixel: row 2 of 'p' is 0xDC, which lights x = 0, 1, 3, 4 and 5. The cast
// keeps codes from 0x80 up from becoming negative indexes where char is signed.
bool ShapeBit(char ch, int x, int y) {
    return Font8x8[static_cast<std::uint8_t>(ch)][y] & (0x80 >> x);
}

TEST(Font8x8, HoldsTheShapesInCodePageOrder) {
    // 'p' and the smiling face of code 1, as the console font draws them.
    EXPECT_EQ(Font8x8['p'],
              (std::array<std::uint8_t, 8>{0x00, 0x00, 0xDC, 0x66, 0x66, 0x7C, 0x60, 0xF0}));
    EXPECT_EQ(Font8x8[1],
              (std::array<std::uint8_t, 8>{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));
    EXPECT_EQ(Font8x8[' '], (std::array<std::uint8_t, 8>{}));
}

TEST(BuildMaskAndText, MarksZeroPicturePixelsAndTheLettersAndMultipliesThePictureBy4) {
    Map picture;
    // Values run 0, 41 ... 246, so every seventh pixel is zero and the larger ones overflow a byte
    // when multiplied by 4: 82 * 4 = 328 is stored as 72.
    for (std::size_t i = 0; i < ScreenBytes; ++i)
        picture[i] = static_cast<std::uint8_t>(i % 7 * 41);
    // The call changes the picture in place, so the expected values need a copy.
    const Map original = picture;
    Map mask;
    mask.fill(0x55);
    BuildMaskAndText(picture, mask);

    const int textLeft = IntroTextColumn * CellSize;  // 80
    const int textTop = IntroTextRow * CellSize;      // 104
    const int textWidth = static_cast<int>(std::strlen(IntroText)) * CellSize;
    ASSERT_EQ(textLeft, 80);
    ASSERT_EQ(textTop, 104);
    int letterPixels = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * ScreenWidth + x;
            const bool inText =
                x >= textLeft && x < textLeft + textWidth && y >= textTop && y < textTop + 8;
            // Text cells are opaque: unlit pixels inside them become 0 in both maps, even where
            // the picture was zero and would otherwise be marked.
            if (inText) {
                const char ch = IntroText[(x - textLeft) / CellSize];
                const bool on = ShapeBit(ch, (x - textLeft) % CellSize, y - textTop);
                letterPixels += on;
                ASSERT_EQ(mask[p], on ? MaskText : 0) << x << "," << y;
                ASSERT_EQ(picture[p], on ? PictureTextColour * 4 : 0) << x << "," << y;
            } else {
                ASSERT_EQ(mask[p], original[p] == 0 ? MaskZeroPicture : 0) << x << "," << y;
                ASSERT_EQ(picture[p], static_cast<std::uint8_t>(original[p] * 4)) << x << "," << y;
            }
        }
    }
    // Guards against a blank text or font, with which the letter checks above would prove nothing.
    EXPECT_GT(letterPixels, 100);
}

TEST(DrawText, Byte1StartsTheNextRowAndByte0EndsTheText) {
    Map map{};
    TextPen pen{38, 2, 9, 3};
    // The literal is split because \x01C would be read as one hex escape. The explicit length
    // keeps byte 0 in the view.
    DrawText(map, pen,
             std::string_view("AB\x01"
                              "C\0D",
                              5));
    EXPECT_EQ(pen.column, 1);
    EXPECT_EQ(pen.row, 3);
    auto cellMatches = [&map](char ch, int column, int row) {
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                const auto v = map[(row * CellSize + y) * ScreenWidth + column * CellSize + x];
                // Both colours differ from the map's initial 0, so an undrawn cell cannot match.
                if (v != (ShapeBit(ch, x, y) ? 9 : 3)) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(cellMatches('A', 38, 2));
    EXPECT_TRUE(cellMatches('B', 39, 2));
    EXPECT_TRUE(cellMatches('C', 0, 3));
    EXPECT_EQ(map[(3 * CellSize) * ScreenWidth + CellSize], 0) << "nothing after byte 0";
}

// Y falls at column 40 and Z at row 25, both outside the grid, yet the pen still advances. Without
// a column check, most of Y would wrap to the left edge one pixel row lower.
TEST(DrawText, CellsOffTheMapAreSkipped) {
    Map map{};
    TextPen pen{39, 24, 1, 2};
    DrawText(map, pen, "XY\x01Z");
    EXPECT_EQ(pen.column, 1);
    EXPECT_EQ(pen.row, 25);
    // Only the X at the bottom-right cell was drawn.
    const auto drawn = std::count_if(map.begin(), map.end(), [](auto v) { return v != 0; });
    // Foreground 1 and background 2 are both nonzero, so one cell counts as 8 * 8 pixels.
    EXPECT_EQ(drawn, 64);
}

}  // namespace
}  // namespace intro
