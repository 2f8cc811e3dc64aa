#include "intro/frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace intro {

static_assert(std::endian::native == std::endian::little,
              "the height map adds bytes in 64-bit words");

void BuildHeightMap(std::span<const std::uint8_t, ScreenBytes> picture,
                    std::span<const std::uint8_t, ScreenBytes> rings, int phase,
                    HeightMap& heights) {
    // The sine table turned by the phase, so a pair costs one look-up and two additions.
    std::array<std::uint8_t, PhaseCount> wave;
    for (int i = 0; i < PhaseCount; ++i)
        wave[i] = SineTable[(i + phase) & (PhaseCount - 1)];

    // Eight pixels (four pairs) at a time in a 64-bit word: four look-ups, each value
    // doubled into both bytes of its pair, then eight byte additions without carries
    // between the bytes.
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t High = 0x8080808080808080ULL;
    const std::uint8_t* ring = rings.data();
    const std::uint8_t* pic = picture.data();
    std::uint8_t* out = heights.data();
    for (std::size_t p = 0; p < ScreenBytes; p += 8) {
        std::uint64_t r;
        std::uint64_t h;
        std::memcpy(&r, ring + p, 8);
        std::memcpy(&h, pic + p, 8);
        const std::uint64_t s =
            std::uint64_t{wave[r & 31]} | std::uint64_t{wave[(r >> 16) & 31]} << 16 |
            std::uint64_t{wave[(r >> 32) & 31]} << 32 | std::uint64_t{wave[(r >> 48) & 31]} << 48;
        const std::uint64_t w = s | s << 8;
        const std::uint64_t sum = ((h & Low7) + (w & Low7)) ^ ((h ^ w) & High);
        std::memcpy(out + p, &sum, 8);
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
        // The light-map offsets of the row first (vector instructions), then the look-ups.
        std::array<std::uint16_t, ScreenWidth> offsets;
        for (int i = 0; i < count; ++i) {
            const auto a = static_cast<std::uint8_t>(hp[i] - hp[i + 1]);
            const auto b = static_cast<std::uint8_t>(hp[i] - hp[i + ScreenWidth - 1]);
            offsets[i] = static_cast<std::uint16_t>(rowQ + i + (b << 8) + a);
        }
        for (int i = 0; i < count; ++i)
            op[i] = l[offsets[i]] | mp[i];
    }
}

}  // namespace intro
