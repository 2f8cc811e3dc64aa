/*
 * Stamps ring numbers into the map through a callback that DrawCircle runs for the points of each
 * circle.
 */
#include "intro/ring_map.h"

#include "intro/circle.h"

namespace intro {

void BuildRingMap(std::span<std::uint8_t, ScreenBytes> rings) {
    for (int r = 0; r < RingParameters; ++r) {
        const auto ring = static_cast<std::uint8_t>((r / 4) % RingCount);
        auto plot = [&rings, ring](int dx, int dy) {
            const int x = RingCentreX + dx;
            const int y = RingCentreY + dy;
            // Without the x test, a point at x = 320 would land at the start of the next row.
            if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
            rings[y * ScreenWidth + x] = ring;
        };
        DrawCircle(r, plot);
        DrawCircle(r - 1, plot);
    }
}

}  // namespace intro
