#pragma once
// Palettes.  A view draws with small colour indices (1-based); each index is looked up in
// the view's palette, the result in its owner's palette, and so on up to the application,
// whose palette holds the PC text attributes.  A view without a palette passes indices on.
//
// Application palette layout (entry: meaning):
//   1 desktop background
//   2..7  menus and status line: normal, disabled, hot letter, selected, selected
//         disabled, selected hot letter
//   8..15 blue window, 16..23 cyan window, 24..31 gray window, each eight entries:
//         frame passive, frame active, frame icons/dragging, scroll bar page, scroll bar
//         arrows and thumb, scroller normal text, scroller selected text, reserved
//   32..63 gray dialog, 64..95 blue dialog, 96..127 cyan dialog, each 32 entries:
//          1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page,
//          5 scroll bar controls, 6 static text, 7 label normal, 8 label selected,
//          9 label hot letter, 10 button normal, 11 button default, 12 button selected,
//          13 button disabled, 14 button hot letter, 15 button shadow, 16 cluster normal,
//          17 cluster selected, 18 cluster hot letter, 19 input line normal,
//          20 input line selected, 21 input line arrows, 22 history arrow,
//          23 history sides, 24 history list scroll bar page, 25 its controls,
//          26 list normal, 27 list focused, 28 list selected, 29 list divider,
//          30 information pane, 31 cluster disabled, 32 reserved

#include <array>
#include <cstdint>
#include <span>

namespace tui {

using Palette = std::span<const std::uint8_t>;

inline constexpr std::size_t AppPaletteSize = 127;
// First entry of each window and dialog colour group in the application palette.
inline constexpr int BlueWindowEntry = 8;
inline constexpr int CyanWindowEntry = 16;
inline constexpr int GrayWindowEntry = 24;
inline constexpr int GrayDialogEntry = 32;
inline constexpr int BlueDialogEntry = 64;
inline constexpr int CyanDialogEntry = 96;

// The framework's own colours, used when a program does not supply its palette.
// clang-format off
inline constexpr std::array<std::uint8_t, AppPaletteSize> DefaultAppPalette = {
    // desktop
    0x1B,
    // menus and status line
    0x1B, 0x10, 0x1C, 0x3B, 0x38, 0x34,
    // blue window
    0x17, 0x1F, 0x1B, 0x31, 0x31, 0x1E, 0x71, 0x1F,
    // cyan window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,
    // gray window
    0x70, 0x7F, 0x7B, 0x13, 0x13, 0x70, 0x7F, 0x7E,
    // gray dialog
    0x70, 0x4F, 0x4F, 0x13, 0x13, 0x4E, 0x70, 0x7F,
    0x7E, 0x1B, 0x1E, 0x1F, 0x08, 0x1C, 0x40, 0x30,
    0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31,
    0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00,
    // blue dialog
    0x17, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x3F, 0x1F,
    0x1C, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x10, 0x30,
    0x3F, 0x3E, 0x70, 0x2F, 0x7A, 0x20, 0x12, 0x31,
    0x31, 0x1F, 0x3F, 0x1F, 0x31, 0x13, 0x38, 0x00,
    // cyan dialog
    0x37, 0x3F, 0x3B, 0x13, 0x13, 0x30, 0x30, 0x3E,
    0x3E, 0x1B, 0x1E, 0x1F, 0x08, 0x1C, 0x30, 0x70,
    0x7F, 0x7E, 0x1F, 0x7F, 0x1B, 0x70, 0x77, 0x31,
    0x71, 0x70, 0x1F, 0x7E, 0x71, 0x13, 0x38, 0x00,
};
// clang-format on

// Shown where an index falls outside a palette: a mistake should be visible.
inline constexpr std::uint8_t ErrorAttribute = 0xCF;

}  // namespace tui
