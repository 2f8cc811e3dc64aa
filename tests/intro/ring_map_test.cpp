#include "intro/ring_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace intro {
namespace {

TEST(BuildRingMap, ReachesEveryPixelWithRingNumbers0To31) {
    std::array<std::uint8_t, ScreenBytes> rings;
    rings.fill(0xFF);  // no ring has this number
    BuildRingMap(rings);
    for (std::size_t p = 0; p < ScreenBytes; ++p) {
        ASSERT_LT(rings[p], RingCount) << "pixel " << p % ScreenWidth << "," << p / ScreenWidth;
    }
}

TEST(BuildRingMap, RingNumberIsHalfTheDistanceFromTheCentreModulo32) {
    std::array<std::uint8_t, ScreenBytes> rings{};
    BuildRingMap(rings);
    // Parameter r lies at radius about r / 2 and has ring (r / 4) mod 32, so a pixel at
    // distance d has ring about (d / 2) mod 32.
    struct Spot {
        int x, y;
    };
    for (Spot s :
         {Spot{160, 100}, {200, 100}, {160, 30}, {100, 150}, {0, 0}, {319, 199}, {5, 100}}) {
        const double d = std::hypot(s.x - RingCentreX, s.y - RingCentreY);
        const int expected = static_cast<int>(d / 2) % RingCount;
        const int got = rings[s.y * ScreenWidth + s.x];
        const int diff = std::abs(got - expected);
        SCOPED_TRACE(::testing::Message() << s.x << "," << s.y << " ring " << got);
        EXPECT_LE(std::min(diff, RingCount - diff), 1);
    }
}

TEST(BuildRingMap, OnTheAxesTheLastCircleDrawnIsTheNeighbourOfTheNextParameter) {
    // The pixel d to the right of (or below) the centre is reached only by the circles of
    // parameter 2d and 2d + 1; the last of them is 2d + 1 drawn as the neighbour of
    // 2d + 2, with ring number (2d + 2) / 4.
    std::array<std::uint8_t, ScreenBytes> rings{};
    BuildRingMap(rings);
    for (int d = 0; d < 160; ++d) {
        const int expected = (2 * d + 2) / 4 % RingCount;
        ASSERT_EQ(rings[RingCentreY * ScreenWidth + RingCentreX + d], expected) << "right " << d;
        if (d < 100) {
            ASSERT_EQ(rings[(RingCentreY + d) * ScreenWidth + RingCentreX], expected)
                << "down " << d;
        }
    }
}

}  // namespace
}  // namespace intro
