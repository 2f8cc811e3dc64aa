#pragma once
// One row of cells that a view fills before writing it with View::WriteLine.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen_cell.h"

namespace tui {

using platform::ScreenCell;

// Two attributes in one value for texts with hot letters: low byte normal, high byte
// the colour of the letters between "~" marks.
using ColorPair = std::uint16_t;

class DrawBuffer {
  public:
    explicit DrawBuffer(int width = 0) : cells_(static_cast<std::size_t>(width > 0 ? width : 0)) {}

    int Width() const { return static_cast<int>(cells_.size()); }
    const ScreenCell* Data() const { return cells_.data(); }
    const ScreenCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }
    ScreenCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }

    // Each writes from column x on and stops at the right end; an attribute of 0 leaves
    // the attributes as they are (a character of 0 the characters).
    void MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count);
    void MoveStr(int x, std::string_view text, std::uint8_t attr);
    // "~" toggles between the low and the high attribute of colors; returns the cells used.
    int MoveCStr(int x, std::string_view text, ColorPair colors);
    void MoveBuf(int x, const ScreenCell* cells, int count);
    void PutAttribute(int x, std::uint8_t attr);
    void PutChar(int x, std::uint8_t ch);

  private:
    std::vector<ScreenCell> cells_;
};

// Length of a text on screen, "~" marks not counted.
int CStrLen(std::string_view text);

}  // namespace tui
