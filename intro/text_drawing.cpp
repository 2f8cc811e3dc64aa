/*
 * Draws 8x8 characters into byte maps and prepares the mask and picture pair. BuildMaskAndText
 * depends on its order: the mask comes from the untouched picture, then the text goes into both
 * maps, and the scaling comes last.
 */
#include "intro/text_drawing.h"

#include "intro/font8x8.h"

namespace intro {

namespace {

void DrawCell(std::span<std::uint8_t, ScreenBytes> map, const TextPen& pen, std::uint8_t code) {
    if (pen.column < 0 || pen.column >= CellColumns || pen.row < 0 || pen.row >= CellRows) return;
    static constexpr std::array<std::uint8_t, 8> NoShape{};
    const auto& shape = code < Font8x8.size() ? Font8x8[code] : NoShape;
    for (int y = 0; y < CellSize; ++y) {
        std::uint8_t* row =
            map.data() + (pen.row * CellSize + y) * ScreenWidth + pen.column * CellSize;
        for (int x = 0; x < CellSize; ++x) {
            row[x] = (shape[y] & (0x80 >> x)) ? pen.foreground : pen.background;
        }
    }
}

}  // namespace

void DrawText(std::span<std::uint8_t, ScreenBytes> map, TextPen& pen, std::string_view text) {
    for (const char ch : text) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (code == 0) return;
        if (code == 1) {
            pen.column = 0;
            ++pen.row;
            continue;
        }
        DrawCell(map, pen, code);
        ++pen.column;
    }
}

void BuildMaskAndText(std::span<std::uint8_t, ScreenBytes> picture,
                      std::span<std::uint8_t, ScreenBytes> mask) {
    for (std::size_t i = 0; i < ScreenBytes; ++i) {
        // Must precede the scaling, which turns 64, 128 and 192 into 0 as well.
        mask[i] = picture[i] == 0 ? MaskZeroPicture : 0;
    }
    TextPen pen{IntroTextColumn, IntroTextRow, MaskText, 0};
    // Background 0 also clears MaskZeroPicture throughout the text cells.
    DrawText(mask, pen, IntroText);
    // The first DrawText moved the pen 16 columns, so it is set back to put both texts on the same
    // pixels.
    pen = TextPen{IntroTextColumn, IntroTextRow, PictureTextColour, 0};
    DrawText(picture, pen, IntroText);
    for (auto& pixel : picture)
        pixel = static_cast<std::uint8_t>(pixel << 2);
}

}  // namespace intro
