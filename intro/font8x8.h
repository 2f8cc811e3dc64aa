#pragma once
// The 8x8 character shapes the video BIOS hands out for codes 0..127: eight bytes per
// character, top row first, most significant bit leftmost.

#include <array>
#include <cstdint>

namespace intro {

extern const std::array<std::array<std::uint8_t, 8>, 128> Font8x8;

}  // namespace intro
