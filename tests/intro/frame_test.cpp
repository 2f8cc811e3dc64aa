#include "intro/frame.h"

#include <gtest/gtest.h>

#include "intro/text_drawing.h"

namespace intro {
namespace {

using Map = std::array<std::uint8_t, ScreenBytes>;

// A light map whose entries differ from their neighbours and are never 0, so a covered
// pixel is never black and a wrong offset shows.
LightMap PatternLight() {
    LightMap light;
    for (std::size_t i = 0; i < LightBytes; ++i) {
        light[i] = static_cast<std::uint8_t>(1 + (i * 7 + (i >> 8) * 13) % 63);
    }
    return light;
}

TEST(BuildHeightMap, BothPixelsOfAPairUseTheRingOfTheEvenOneAndSumsWrap) {
    Map picture{};
    Map rings{};
    picture[10] = 250;
    picture[11] = 4;
    rings[10] = 7;   // sine[7 + phase]
    rings[11] = 20;  // ignored: the odd pixel follows its even neighbour
    rings[12] = 31;
    HeightMap heights{};
    const int phase = 2;
    BuildHeightMap(picture, rings, phase, heights);
    EXPECT_EQ(heights[10], static_cast<std::uint8_t>(250 + SineTable[9]));  // 250 + 63 wraps
    EXPECT_EQ(heights[11], 4 + SineTable[9]);
    EXPECT_EQ(heights[12], SineTable[(31 + phase) % 32]);
    EXPECT_EQ(heights[13], SineTable[(31 + phase) % 32]);
    EXPECT_EQ(heights[0], SineTable[phase]);
}

TEST(BuildHeightMap, EveryPairForEveryPhase) {
    Map picture;
    Map rings;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (std::size_t i = 0; i < ScreenBytes; ++i) {
        picture[i] = next();
        rings[i] = next() % 32;
    }
    HeightMap heights{};
    for (int phase = 0; phase < PhaseCount; ++phase) {
        SCOPED_TRACE(phase);
        BuildHeightMap(picture, rings, phase, heights);
        for (std::size_t p = 0; p < ScreenBytes; ++p) {
            const std::size_t even = p & ~std::size_t{1};
            const auto expected =
                static_cast<std::uint8_t>(picture[p] + SineTable[(rings[even] + phase) % 32]);
            ASSERT_EQ(heights[p], expected) << "pixel " << p;
        }
    }
}

TEST(BuildHeightMap, TheRowBelowTheScreenRepeatsTheLastRow) {
    Map picture;
    for (std::size_t i = 0; i < ScreenBytes; ++i)
        picture[i] = static_cast<std::uint8_t>(i * 3);
    Map rings{};
    HeightMap heights{};
    BuildHeightMap(picture, rings, 5, heights);
    for (int x = 0; x < ScreenWidth; ++x) {
        ASSERT_EQ(heights[ScreenBytes + x], heights[ScreenBytes - ScreenWidth + x]) << x;
    }
}

// Flat heights: every covered pixel shows light[q] of its own offset, the others 0.
TEST(LightFrame, ClipsTheLightMapAtTheScreenEdges) {
    struct Case {
        std::int16_t x, y;
        int firstColumn, columns;  // the lit columns on the screen
        int firstRow, rows;        // the lit rows
    };
    const Case cases[] = {
        {-96, -58, 0, 160, 0, 198},    // light centre at column 32; bottom two rows black
        {164, -58, 164, 156, 0, 198},  // centre at column 292, right part cut off
        {0, 0, 0, 256, 0, 200},       {34, -56, 34, 256, 0, 200},
        {10, 30, 10, 256, 30, 170},                          // Y > 0: the top Y rows black
        {182, 90, 182, 138, 90, 110},                        // where the script starts
        {-250, -250, 0, 6, 0, 6},     {320, 0, 0, 0, 0, 0},  // wholly off the screen
        {0, 200, 0, 0, 0, 0},
    };
    const LightMap light = PatternLight();
    HeightMap heights{};
    Map mask{};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "X=" << c.x << " Y=" << c.y);
        Map frame;
        frame.fill(0xEE);
        LightFrame(heights, mask, light, {c.x, c.y}, frame);
        int wrong = 0;
        for (int py = 0; py < ScreenHeight; ++py) {
            for (int px = 0; px < ScreenWidth; ++px) {
                const bool lit = px >= c.firstColumn && px < c.firstColumn + c.columns &&
                                 py >= c.firstRow && py < c.firstRow + c.rows;
                const std::uint8_t expected = lit ? light[(py - c.y) * LightSize + (px - c.x)] : 0;
                wrong += frame[py * ScreenWidth + px] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(LightFrame, TheLightCentreLandsWhereTheLightMapIsLaid) {
    LightMap light{};
    BuildLightMap(light);
    HeightMap heights{};
    Map mask{};
    Map frame{};
    for (auto [x, centreColumn] : {std::pair{-96, 32}, {164, 292}}) {
        SCOPED_TRACE(x);
        LightFrame(heights, mask, light, {static_cast<std::int16_t>(x), -58}, frame);
        const std::uint8_t* row = frame.data() + (128 - 58) * ScreenWidth;  // centre row 70
        // The brightest stretch of the row is centred on the light's centre.
        const auto first = std::max_element(row, row + ScreenWidth) - row;
        const auto last =
            std::max_element(std::reverse_iterator(row + ScreenWidth), std::reverse_iterator(row)) -
            std::reverse_iterator(row + ScreenWidth);
        EXPECT_EQ(row[first], 63);
        EXPECT_NEAR(static_cast<double>(first + (ScreenWidth - 1 - last)) / 2.0, centreColumn, 1.0);
    }
}

TEST(LightFrame, SlopesShiftTheLookUpAndTheMaskIsOredOnCoveredPixelsOnly) {
    const LightMap light = PatternLight();
    HeightMap heights{};
    Map mask;
    mask.fill(MaskZeroPicture);
    // Pixel (50, 60): height 10, right neighbour 7 (a = 3), lower-left neighbour 12
    // (b = -2, i.e. 254: two rows up, wrapping over the light map).
    const int p = 60 * ScreenWidth + 50;
    heights[p] = 10;
    heights[p + 1] = 7;
    heights[p + ScreenWidth - 1] = 12;
    Map frame{};
    const LightPosition at{20, 40};
    LightFrame(heights, mask, light, at, frame);

    const int q = (60 - 40) * 256 + (50 - 20);
    EXPECT_EQ(frame[p], light[static_cast<std::uint16_t>(q + 256 * 254 + 3)] | MaskZeroPicture);
    EXPECT_EQ(frame[p - 1], light[static_cast<std::uint16_t>(q - 1 + 256 * 0 + 246)] |
                                MaskZeroPicture);  // 0 - 10: its right neighbour is higher
    EXPECT_EQ(frame[5 * ScreenWidth + 5], 0) << "outside the light: black, no mask";
}

TEST(LightFrame, TheLastRowReadsTheRepeatedRowBelow) {
    Map picture{};
    for (int x = 0; x < ScreenWidth; ++x)
        picture[199 * ScreenWidth + x] = static_cast<std::uint8_t>(x);
    Map rings{};
    HeightMap heights{};
    BuildHeightMap(picture, rings, 0, heights);
    const LightMap light = PatternLight();
    Map mask{};
    Map frame{};
    LightFrame(heights, mask, light, {0, -56}, frame);
    // Row 199, column x >= 1: right neighbour one higher (a = -1), lower-left neighbour
    // the repeated (199, x - 1), one lower (b = 1).
    for (int x = 1; x < 255; ++x) {
        const int q = (199 + 56) * 256 + x;
        ASSERT_EQ(frame[199 * ScreenWidth + x], light[static_cast<std::uint16_t>(q + 256 + 255)])
            << x;
    }
}

TEST(NextPhase, StepsBackThreeModulo32ThroughAll32Phases) {
    int phase = 0;
    std::array<int, 32> seen{};
    const int expected[] = {0, 29, 26, 23, 20, 17, 14, 11, 8, 5, 2, 31, 28};
    for (int i = 0; i < 32; ++i) {
        if (i < static_cast<int>(std::size(expected))) {
            EXPECT_EQ(phase, expected[i]) << i;
        }
        ++seen[phase];
        phase = NextPhase(phase);
    }
    EXPECT_EQ(phase, 0);
    for (int count : seen)
        EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace intro
