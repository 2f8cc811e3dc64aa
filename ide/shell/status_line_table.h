#pragma once
// The IDE's status line: the same for every help context, one visible item and the keys
// that work from anywhere.

#include <array>
#include <cstdint>
#include <string_view>

#include "ide/commands/commands.h"
#include "tui/keys.h"

namespace ide {

struct StatusKey {
    std::string_view text;  // shown on the status line; empty for a hidden key
    tui::KeyCode keyCode;
    Command command;
};

inline constexpr std::uint16_t StatusFirstHelpContext = 0;
inline constexpr std::uint16_t StatusLastHelpContext = 65535;

inline constexpr auto IdeStatusKeys = std::to_array<StatusKey>({
    {"~Alt-X~ Exit", tui::kbAltX, cmQuit},
    {{}, tui::kbAltX, cmQuit},
    {{}, tui::kbF10, cmMenu},
    {{}, tui::kbAltF3, cmClose},
    {{}, tui::kbF5, cmZoom},
    {{}, tui::kbCtrlF5, cmResize},
    {{}, tui::kbF6, cmNext},
    {{}, tui::kbShiftF6, cmPrev},
});

}  // namespace ide
