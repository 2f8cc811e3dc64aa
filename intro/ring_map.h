#pragma once
// The ring map: ring number 0..31 of concentric rings around the screen centre, which
// the sine table turns into waves running outward.

#include <cstdint>
#include <span>

#include "intro/vga.h"

namespace intro {

inline constexpr int RingCentreX = 160;
inline constexpr int RingCentreY = 100;
inline constexpr int RingParameters = 400;  // circles of parameter 0..399
inline constexpr int RingCount = 32;

// Draws the circles of parameter 0 to 399 (each with its neighbour r - 1) with ring number
// (r / 4) mod 32; larger circles overwrite smaller ones, points off the screen are
// skipped.  Every pixel is reached, so what the map held before does not matter.
void BuildRingMap(std::span<std::uint8_t, ScreenBytes> rings);

}  // namespace intro
