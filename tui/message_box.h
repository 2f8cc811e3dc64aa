#pragma once
// Message boxes: a gray dialog with a title for its kind, a static text (characters 3 and
// 13 as in StaticText) and a row of buttons; the first button is the default.  Returns
// the command of the button pressed, cmCancel on Esc.

#include <cstdint>
#include <string_view>

#include "tui/commands.h"
#include "tui/geometry.h"

namespace tui {

namespace mf {
inline constexpr std::uint16_t Warning = 0x0000;
inline constexpr std::uint16_t Error = 0x0001;
inline constexpr std::uint16_t Information = 0x0002;
inline constexpr std::uint16_t Confirmation = 0x0003;
inline constexpr std::uint16_t YesButton = 0x0100;
inline constexpr std::uint16_t NoButton = 0x0200;
inline constexpr std::uint16_t OKButton = 0x0400;
inline constexpr std::uint16_t CancelButton = 0x0800;
inline constexpr std::uint16_t YesNoCancel = YesButton | NoButton | CancelButton;
inline constexpr std::uint16_t OKCancel = OKButton | CancelButton;
}  // namespace mf

inline constexpr int MessageBoxWidth = 40;
inline constexpr int MessageBoxHeight = 9;

// Centred on the desktop, 40 x 9, taller when the text needs more than four rows.
Command MessageBox(std::string_view text, std::uint16_t flags);
// At bounds (desktop coordinates).
Command MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t flags);

}  // namespace tui
