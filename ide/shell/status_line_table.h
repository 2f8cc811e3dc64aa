#pragma once
// The IDE's status line: the same for every help context, one visible item and the keys
// that work from anywhere.

#include <array>
#include <cstdint>
#include <string_view>

#include "ide/shell/commands.h"
#include "ide/shell/menu_tree.h"

namespace ide {

struct StatusKey {
    std::string_view text;  // shown on the status line; empty for a hidden key
    std::uint16_t keyCode;
    Command command;
};

inline constexpr std::uint16_t StatusFirstHelpContext = 0;
inline constexpr std::uint16_t StatusLastHelpContext = 65535;

inline constexpr std::array<StatusKey, 8> IdeStatusKeys{{
    {"~Alt-X~ Exit", key::AltX, cmQuit},
    {{}, key::AltX, cmQuit},
    {{}, key::F10, cmMenu},
    {{}, key::AltF3, cmClose},
    {{}, key::F5, cmZoom},
    {{}, key::CtrlF5, cmResize},
    {{}, key::F6, cmNext},
    {{}, key::ShiftF6, cmPrev},
}};

}  // namespace ide
