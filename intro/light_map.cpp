/*
 * Paints the spotlight from the rim inward, so that smaller, brighter circles overwrite larger
 * ones.
 */
#include "intro/light_map.h"

#include <algorithm>

#include "intro/circle.h"

namespace intro {

void BuildLightMap(std::span<std::uint8_t, LightBytes> light) {
    std::fill(light.begin(), light.end(), std::uint8_t{0});
    for (int r = 256; r >= 1; --r) {
        const auto brightness = static_cast<std::uint8_t>(64 - r / 4);
        auto plot = [&light, brightness](int dx, int dy) {
            // The mask wraps at the edge: an offset of 128 gives 256, which becomes column 0.
            const int x = (LightCentre + dx) & (LightSize - 1);
            const int y = (LightCentre + dy) & (LightSize - 1);
            light[y * LightSize + x] = brightness;
        };
        DrawCircle(r, plot);
        DrawCircle(r - 1, plot);
    }
    // Parameters 3 to 1 give brightness 64, which is already the next colour ramp; those circles
    // reach one pixel from the centre, so this block covers them.
    for (int y = 127; y <= 129; ++y) {
        for (int x = 126; x <= 129; ++x)
            light[y * LightSize + x] = 63;
    }
}

}  // namespace intro
