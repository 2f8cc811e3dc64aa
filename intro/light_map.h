#pragma once
// The 256x256 spotlight: brightness 0..63 falling off from the centre (128, 128).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace intro {

inline constexpr int LightSize = 256;
inline constexpr std::size_t LightBytes = LightSize * LightSize;  // 65536
inline constexpr int LightCentre = 128;

using LightMap = std::array<std::uint8_t, LightBytes>;

// Clears the map and draws the circles of parameter 256 down to 1 (each with its
// neighbour r - 1) in brightness 64 - r / 4, then sets the 12 centre pixels (columns
// 126..129 of rows 127..129) to 63.  Coordinates wrap modulo 256.
void BuildLightMap(std::span<std::uint8_t, LightBytes> light);

}  // namespace intro
