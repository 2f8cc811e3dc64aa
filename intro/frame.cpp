#include "intro/frame.h"

#include <algorithm>

namespace intro {

void BuildHeightMap(std::span<const std::uint8_t, ScreenBytes> picture,
                    std::span<const std::uint8_t, ScreenBytes> rings, int phase,
                    HeightMap& heights) {
    // The sine table turned by the phase, so a pair costs one look-up and two additions.
    std::array<std::uint8_t, PhaseCount> wave;
    for (int i = 0; i < PhaseCount; ++i)
        wave[i] = SineTable[(i + phase) & (PhaseCount - 1)];

    const std::uint8_t* pic = picture.data();
    const std::uint8_t* ring = rings.data();
    std::uint8_t* out = heights.data();
    for (std::size_t p = 0; p < ScreenBytes; p += 2) {
        const std::uint8_t s = wave[ring[p] & (PhaseCount - 1)];
        out[p] = static_cast<std::uint8_t>(pic[p] + s);
        out[p + 1] = static_cast<std::uint8_t>(pic[p + 1] + s);
    }
    std::copy_n(out + ScreenBytes - ScreenWidth, ScreenWidth, out + ScreenBytes);
}

void LightFrame(const HeightMap& heights, std::span<const std::uint8_t, ScreenBytes> mask,
                std::span<const std::uint8_t, LightBytes> light, LightPosition position,
                std::span<std::uint8_t, ScreenBytes> frame) {
    const int x0 = position.x;
    const int y0 = position.y;
    const int rowBegin = std::clamp(y0, 0, ScreenHeight);
    const int rowEnd = std::clamp(y0 + LightSize, 0, ScreenHeight);
    const int colBegin = std::clamp(x0, 0, ScreenWidth);
    const int colEnd = std::clamp(x0 + LightSize, 0, ScreenWidth);

    std::uint8_t* out = frame.data();
    if (rowBegin >= rowEnd || colBegin >= colEnd) {
        std::fill(frame.begin(), frame.end(), std::uint8_t{0});
        return;
    }
    std::fill(out, out + rowBegin * ScreenWidth, std::uint8_t{0});
    std::fill(out + rowEnd * ScreenWidth, out + ScreenBytes, std::uint8_t{0});

    const std::uint8_t* h = heights.data();
    const std::uint8_t* m = mask.data();
    const std::uint8_t* l = light.data();
    for (int py = rowBegin; py < rowEnd; ++py) {
        const int rowStart = py * ScreenWidth;
        std::fill(out + rowStart, out + rowStart + colBegin, std::uint8_t{0});
        std::fill(out + rowStart + colEnd, out + rowStart + ScreenWidth, std::uint8_t{0});
        // Light-map offset of this row's first covered pixel; 16-bit arithmetic wraps as
        // the offsets into the 256x256 map do.
        const auto rowQ = static_cast<std::uint16_t>((py - y0) * LightSize + (colBegin - x0));
        const std::uint8_t* hp = h + rowStart + colBegin;
        const std::uint8_t* mp = m + rowStart + colBegin;
        std::uint8_t* op = out + rowStart + colBegin;
        const int count = colEnd - colBegin;
        for (int i = 0; i < count; ++i) {
            const auto a = static_cast<std::uint8_t>(hp[i] - hp[i + 1]);
            const auto b = static_cast<std::uint8_t>(hp[i] - hp[i + ScreenWidth - 1]);
            const auto q = static_cast<std::uint16_t>(rowQ + i + (b << 8) + a);
            op[i] = l[q] | mp[i];
        }
    }
}

}  // namespace intro
