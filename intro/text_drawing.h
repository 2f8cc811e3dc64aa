#pragma once
// The mask map and the text "proudly presents" drawn into the mask and the picture.

#include <cstdint>
#include <span>
#include <string_view>

#include "intro/vga.h"

namespace intro {

inline constexpr std::uint8_t MaskZeroPicture = 0x40;  // the picture byte is 0
inline constexpr std::uint8_t MaskText = 0x80;         // a pixel of a letter
inline constexpr std::uint8_t PictureTextColour = 6;
inline constexpr char IntroText[] = "proudly presents";
inline constexpr int IntroTextColumn = 10;
inline constexpr int IntroTextRow = 13;
inline constexpr int CellSize = 8;
inline constexpr int CellColumns = ScreenWidth / CellSize;  // 40
inline constexpr int CellRows = ScreenHeight / CellSize;    // 25

// Where the next character goes, in 8x8 cells, and the colours it is drawn in.
struct TextPen {
    int column = 0;
    int row = 0;
    std::uint8_t foreground = 0;
    std::uint8_t background = 0;
};

// Draws text into a 320x200 map: each character sets all 64 pixels of its cell,
// foreground where its shape has a 1 bit, background elsewhere, and moves the pen one
// column right.  Byte 1 moves the pen to column 0 of the next row; byte 0 ends the text.
// Characters from 128 up have no shape and cells outside the map are not drawn.
void DrawText(std::span<std::uint8_t, ScreenBytes> map, TextPen& pen, std::string_view text);

// Builds the mask from the loaded picture, writes the text into mask and picture and
// multiplies every picture byte by 4 (modulo 256).
void BuildMaskAndText(std::span<std::uint8_t, ScreenBytes> picture,
                      std::span<std::uint8_t, ScreenBytes> mask);

}  // namespace intro
