#pragma once
// The demo from the loaded picture to the end: mask and text, fading out the text screen,
// mode 13h, the maps and the palette, then the animation script until a key.

#include <array>
#include <cstdint>
#include <optional>

#include "intro/light_map.h"
#include "intro/machine.h"
#include "intro/vga.h"

namespace intro {

// The maps built before the script starts.
struct IntroMaps {
    std::array<std::uint8_t, ScreenBytes> picture{};
    std::array<std::uint8_t, ScreenBytes> mask{};
    std::array<std::uint8_t, ScreenBytes> rings{};
    LightMap light{};
};

struct RunOptions {
    // Stop right after this frame of the script (counted from 1; 0 = before the first),
    // leaving the screen in mode 13h, instead of running until a key.
    std::optional<std::uint64_t> stopAfterFrame;
};

// Runs the demo on the machine with the picture already loaded into maps.picture.
// Returns the exit code (0).
int RunIntro(Machine& machine, IntroMaps& maps, const RunOptions& options);

}  // namespace intro
