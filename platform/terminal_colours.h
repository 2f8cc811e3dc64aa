#pragma once
// How a PC attribute byte looks on a terminal: its 16 colours (the PC and ANSI orders
// differ, red and blue swap), the 8-colour fallback, and the monochrome rendering.

#include <cstdint>

namespace platform {

// The ANSI colour number (0..15) that shows PC colour pc (0..15).
constexpr int AnsiColour(int pc) {
    constexpr int Order[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // black blue green cyan red ...
    return Order[pc & 7] | (pc & 8);
}

struct TerminalLook {
    int foreground = 7;  // ANSI colour numbers; unused in monochrome
    int background = 0;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool blank = false;  // foreground equals background: the character is not seen
};

enum class ColourDepth : std::uint8_t { Mono, Eight, Sixteen };

// attr: high nibble background, low nibble foreground; bit 7 is a bright background.
TerminalLook LookOf(std::uint8_t attr, ColourDepth depth);

}  // namespace platform
