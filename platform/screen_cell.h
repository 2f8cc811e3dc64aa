#pragma once
// One character cell of the PC text screen: a code page 437 byte and its attribute
// (high nibble background, low nibble foreground, as on the PC).

#include <cstdint>

namespace platform {

struct ScreenCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;

    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

}  // namespace platform
