#pragma once
// The application palette: 127 PC text attributes (high nibble background, low nibble
// foreground) in the framework's order: entry 1 the desktop, 2..7 the menus, 8..15 blue,
// 16..23 cyan and 24..31 gray windows, 32..63 gray, 64..95 blue and 96..127 cyan dialogs.
// The same palette serves colour and monochrome screens; the backend maps it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tui/palette.h"

namespace ide {

inline constexpr std::size_t AppPaletteSize = 127;
using PaletteBytes = std::array<std::uint8_t, AppPaletteSize>;

// The built-in colours: the framework's standard application colours.
inline constexpr PaletteBytes DefaultPalette = tui::DefaultAppPalette;

// The colours in use; the application's palette.  Starts as DefaultPalette.
extern PaletteBytes AppPalette;

}  // namespace ide
