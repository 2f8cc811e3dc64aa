/*
 * Fills one row of cells in memory, clipping at both ends so that callers may pass columns outside
 * the row. Later writes replace earlier ones, so a fill goes first and text over it. Text written
 * with attribute 0 keeps the fill's colours.
 */
#include "tui/draw_buffer.h"

#include <algorithm>

namespace tui {

// The count runs from x even when x is negative: x = -2 with count 5 fills columns 0 to 2.
void DrawBuffer::MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count) {
    for (int i = std::max(x, 0); i < x + count && i < Width(); ++i) {
        if (ch != 0) cells_[static_cast<std::size_t>(i)].ch = ch;
        if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
    }
}

void DrawBuffer::MoveStr(int x, std::string_view text, std::uint8_t attr) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int i = x + static_cast<int>(k);
        if (i >= Width()) break;
        if (i < 0) continue;
        cells_[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>(text[k]);
        if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
    }
}

int DrawBuffer::MoveCStr(int x, std::string_view text, ColorPair colors) {
    bool high = false;
    int i = x;
    for (char c : text) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (i >= 0 && i < Width()) {
            auto& cell = cells_[static_cast<std::size_t>(i)];
            cell.ch = static_cast<std::uint8_t>(c);
            const auto attr = static_cast<std::uint8_t>(high ? colors >> 8 : colors & 0xFF);
            if (attr != 0) cell.attr = attr;
        }
        ++i;
    }
    // Cells clipped at either end count too, the marks do not: "~F~ile" gives 4 even in a narrower
    // buffer.
    return i - x;
}

void DrawBuffer::MoveBuf(int x, const ScreenCell* cells, int count) {
    for (int k = 0; k < count; ++k) {
        const int i = x + k;
        if (i >= Width()) break;
        // The whole cell is copied, so a zero character or attribute overwrites here instead of
        // being skipped.
        if (i >= 0) cells_[static_cast<std::size_t>(i)] = cells[k];
    }
}

void DrawBuffer::PutAttribute(int x, std::uint8_t attr) {
    if (x >= 0 && x < Width()) cells_[static_cast<std::size_t>(x)].attr = attr;
}

void DrawBuffer::PutChar(int x, std::uint8_t ch) {
    if (x >= 0 && x < Width()) cells_[static_cast<std::size_t>(x)].ch = ch;
}

int CStrLen(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (c != '~') ++n;
    return n;
}

}  // namespace tui
