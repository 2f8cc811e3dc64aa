#pragma once
// One frame of the effect: the height map from picture, rings and phase, then the
// lighting of every pixel that the light map covers.

#include <array>
#include <cstdint>
#include <span>

#include "intro/light_map.h"
#include "intro/vga.h"

namespace intro {

inline constexpr int PhaseCount = 32;
inline constexpr int PhaseStep = 3;

// One period of the wave, values 0..63.
inline constexpr std::array<std::uint8_t, PhaseCount> SineTable = {
    32, 38, 44, 49, 54, 58, 61, 63, 63, 63, 61, 58, 54, 49, 44, 38,
    31, 25, 19, 14, 9,  5,  2,  0,  0,  0,  2,  5,  9,  14, 19, 25};

// The heights of the 64000 screen pixels and, below them, one more row that repeats the
// last one, so that the lighting of row 199 reads defined heights and the bottom edge
// looks flat.
inline constexpr std::size_t HeightBytes = ScreenBytes + ScreenWidth;
using HeightMap = std::array<std::uint8_t, HeightBytes>;

// Top-left corner of the light map on the screen.
struct LightPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// height = picture + sine[(ring + phase) mod 32], two pixels at a time: both pixels of a
// pair use the ring number of the even one.
void BuildHeightMap(std::span<const std::uint8_t, ScreenBytes> picture,
                    std::span<const std::uint8_t, ScreenBytes> rings, int phase,
                    HeightMap& heights);

// Colours every screen pixel: light[q + 256 * b + a] OR mask where the light map covers
// the pixel (a and b being the height differences to the right and lower-left
// neighbours), 0 where it does not.
void LightFrame(const HeightMap& heights, std::span<const std::uint8_t, ScreenBytes> mask,
                std::span<const std::uint8_t, LightBytes> light, LightPosition position,
                std::span<std::uint8_t, ScreenBytes> frame);

// The phase of the next frame: three steps back, modulo 32.
inline int NextPhase(int phase) {
    return (phase - PhaseStep + PhaseCount) % PhaseCount;
}

}  // namespace intro
