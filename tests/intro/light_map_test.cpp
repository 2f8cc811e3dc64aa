/*
 * Checks the circle drawing and the round light map, whose brightness falls from 63 in the middle
 * to 0 outside. DrawCircle passes offsets from the centre to a callback, so it is tested without a
 * map; the fixture builds a new map for each of the other tests.
 */
#include "intro/light_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "intro/circle.h"

namespace intro {
namespace {

TEST(DrawCircle, ParameterRGivesPointsAtRadiusAboutRHalf) {
    // The parameter acts as a diameter: 399 must give points about 199.5 from the centre, within
    // one pixel. Calls are counted, so points that coincide, as for 0, count separately.
    for (int r : {0, 1, 2, 7, 50, 255, 399}) {
        SCOPED_TRACE(r);
        int points = 0;
        double worst = 0;
        DrawCircle(r, [&](int dx, int dy) {
            ++points;
            worst = std::max(worst, std::abs(std::hypot(dx, dy) - r / 2.0));
        });
        EXPECT_GE(points, 8);
        EXPECT_LE(worst, 1.0);
    }
    int points = 0;
    DrawCircle(-1, [&](int, int) { ++points; });
    EXPECT_EQ(points, 0);
}

class LightMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 0xCC is 204, above the limit of 63, so a pixel that is not overwritten fails the range
        // check.
        map_.fill(0xCC);  // stale content must not survive
        BuildLightMap(map_);
    }
    std::uint8_t At(int x, int y) const { return map_[y * LightSize + x]; }
    LightMap map_;
};

TEST_F(LightMapTest, HoldsOnly0To63AndIsDarkBeyondRadius128) {
    int darkOutside = 0;
    int outside = 0;
    for (int y = 0; y < LightSize; ++y) {
        for (int x = 0; x < LightSize; ++x) {
            ASSERT_LE(At(x, y), 63) << x << "," << y;
            const int dx = x - LightCentre;
            const int dy = y - LightCentre;
            // Comparing squares avoids roots. Pixels at exactly 128, such as (0, 128), are not
            // counted as outside.
            if (dx * dx + dy * dy > 128 * 128) {
                ++outside;
                darkOutside += At(x, y) == 0;
            }
        }
    }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(darkOutside, outside);
}

TEST_F(LightMapTest, TheTwelveCentrePixelsAre63) {
    for (int y = 127; y <= 129; ++y) {
        for (int x = 126; x <= 129; ++x)
            EXPECT_EQ(At(x, y), 63) << x << "," << y;
    }
}

TEST_F(LightMapTest, BrightnessFallsOffAs64MinusHalfTheDistance) {
    // The pixel d from the centre along an axis is reached only by the circles of
    // parameter 2d and 2d + 1; the smaller is drawn last, with brightness 64 - 2d / 4.
    for (int d = 2; d <= 127; ++d) {
        SCOPED_TRACE(d);
        // Integer division makes neighbours share a value: d = 2 and d = 3 both give 63, and d =
        // 127 gives 1, the last step before dark.
        const int expected = 64 - d / 2;
        for (auto [x, y] :
             {std::pair{128 + d, 128}, {128 - d, 128}, {128, 128 + d}, {128, 128 - d}}) {
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
    }
    // Inside the spot no pixel is left dark.
    for (int y = 0; y < LightSize; ++y) {
        for (int x = 0; x < LightSize; ++x) {
            const int dx = x - LightCentre;
            const int dy = y - LightCentre;
            // The limit is 127, not 128, because brightness along the axes is still 1 there.
            if (dx * dx + dy * dy <= 127 * 127) {
                ASSERT_GT(At(x, y), 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace intro
