#pragma once
// Raw input as a terminal backend delivers it: keys already translated to DOS key codes,
// mouse reports in cell coordinates, and size changes.  Double clicks and auto-repeat
// are made from these by the framework, which owns the clock of the event loop.

#include <cstdint>
#include <string>

namespace platform {

// BIOS keyboard shift flags, as the framework's key events carry them.
namespace shift {
inline constexpr std::uint8_t RightShift = 0x01;
inline constexpr std::uint8_t LeftShift = 0x02;
inline constexpr std::uint8_t Shift = RightShift | LeftShift;
inline constexpr std::uint8_t Ctrl = 0x04;
inline constexpr std::uint8_t Alt = 0x08;
}  // namespace shift

// Mouse buttons, as the PC mouse driver numbers them.
namespace button {
inline constexpr std::uint8_t Left = 0x01;
inline constexpr std::uint8_t Right = 0x02;
inline constexpr std::uint8_t Middle = 0x04;
}  // namespace button

enum class InputKind : std::uint8_t {
    Key,         // keyCode and shiftState
    MouseDown,   // x, y, buttons (the button that went down), shiftState
    MouseUp,     // x, y, buttons (those still held)
    MouseMove,   // x, y, buttons held
    MouseWheel,  // x, y, wheel: -1 up, +1 down
    Resize,      // the terminal has a new size; ask the backend for it
    Paste,       // text: what the terminal pasted (its bracketed paste), as code page 437
                 // bytes with each line break as CR LF; overflow: it was cut at the limit
};

struct InputEvent {
    InputKind kind = InputKind::Key;
    std::uint16_t keyCode = 0;    // scan code << 8 | character
    std::uint8_t shiftState = 0;  // shift:: flags
    std::uint8_t buttons = 0;     // button:: flags
    int x = 0;
    int y = 0;
    int wheel = 0;
    std::string text{};     // Paste only
    bool overflow = false;  // Paste only
};

}  // namespace platform
