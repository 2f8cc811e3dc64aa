#pragma once
// Events that travel through the view tree.

#include <cstdint>

#include "tui/commands.h"
#include "tui/geometry.h"
#include "tui/keys.h"

namespace tui {

class View;

// Event kinds, as bits so that views can name a set of them in their event mask.
using EventKind = std::uint16_t;
inline constexpr EventKind evNothing = 0x0000;
inline constexpr EventKind evMouseDown = 0x0001;
inline constexpr EventKind evMouseUp = 0x0002;
inline constexpr EventKind evMouseMove = 0x0004;
inline constexpr EventKind evMouseAuto = 0x0008;  // button held while the mouse rests
inline constexpr EventKind evKeyDown = 0x0010;
inline constexpr EventKind evMouseWheel = 0x0020;
inline constexpr EventKind evCommand = 0x0100;
inline constexpr EventKind evBroadcast = 0x0200;

inline constexpr EventKind evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr EventKind evKeyboard = evKeyDown;
inline constexpr EventKind evMessage = evCommand | evBroadcast;
// Mouse events go to the view under the mouse; keys and commands to the focused view.
inline constexpr EventKind evPositional = evMouse;
inline constexpr EventKind evFocused = evKeyboard | evCommand;

struct MouseInfo {
    Point where;               // screen coordinates
    std::uint8_t buttons = 0;  // platform::button flags held (down: the one pressed)
    std::uint8_t shiftState = 0;
    bool doubleClick = false;
    int wheel = 0;  // -1 up, +1 down
};

struct KeyInfo {
    KeyCode keyCode = 0;
    std::uint8_t shiftState = 0;  // platform::shift flags
    char CharCode() const { return static_cast<char>(keyCode & 0xFF); }
    std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

struct MessageInfo {
    Command command = 0;
    void* infoPtr = nullptr;   // sender or data, as the command says
    std::int64_t infoInt = 0;  // numbers (window number, character code ...)
};

struct Event {
    EventKind what = evNothing;
    MouseInfo mouse;
    KeyInfo key;
    MessageInfo message;

    static Event KeyDown(KeyCode code, std::uint8_t shiftState = 0) {
        Event e;
        e.what = evKeyDown;
        e.key = {code, shiftState};
        return e;
    }
    static Event Message(EventKind what, Command command, void* info = nullptr) {
        Event e;
        e.what = what;
        e.message.command = command;
        e.message.infoPtr = info;
        return e;
    }
};

}  // namespace tui
