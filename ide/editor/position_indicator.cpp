/*
 * Composes and paints the one-row line, column and modified display. The Show methods store new
 * values and redraw only on a change, so they can be called after every cursor move at little
 * cost. Draw passes the stored state to IndicatorText, which builds the characters without
 * touching the view, and adds the colour for the resting or dragged state.
 */
#include "ide/editor/position_indicator.h"

#include <cstdio>

#include "tui/draw_buffer.h"

namespace ide::editor {

using namespace tui;

namespace {
constexpr char FrameLine = '\xCD';     // ═
constexpr char DraggedLine = '\xC4';   // ─
constexpr char ModifiedMark = '\x0F';  // ☼
}  // namespace

std::string IndicatorText(Point location, bool modified, bool dragging, bool unixLineEnds,
                          int width) {
    if (width <= 0) return {};
    std::string row(static_cast<std::size_t>(width), dragging ? DraggedLine : FrameLine);
    if (modified) row[0] = ModifiedMark;
    // The longest case needs 29 bytes: two numbers of 11 characters, three separators, "LF " and
    // the closing zero. So n never passes the end of the array.
    char text[32];
    const int n = std::snprintf(text, sizeof text, " %d:%d %s", location.y + 1, location.x + 1,
                                unixLineEnds ? "LF " : "");
    // The format string puts a colon in every result, so the loop needs no other limit.
    int colon = 0;
    while (text[colon] != ':')
        ++colon;
    // Lines the colon up whatever the line number's length: for " 12:5 " the colon is at 3, start
    // is 4 and the colon lands in column 7.
    const int start = PositionIndicator::ColonColumn + 1 - (colon + 1);
    for (int k = 0; k < n; ++k) {
        const int x = start + k;
        // Start is negative for line numbers of seven digits or more, and a narrow row can end
        // early; cells outside it are dropped.
        if (x >= 0 && x < width) row[static_cast<std::size_t>(x)] = text[k];
    }
    return row;
}

PositionIndicator::PositionIndicator(const Rect& bounds) : IndicatorView(bounds) {
    growMode = grow::LoY | grow::HiY;
}

void PositionIndicator::ShowPosition(Point where, bool isModified) {
    if (where == location && isModified == modified) return;
    location = where;
    modified = isModified;
    DrawView();
}

void PositionIndicator::ShowLineEnds(LineEnds ends) {
    const bool isUnix = ends == LineEnds::Unix;
    if (isUnix == unixLineEnds) return;
    unixLineEnds = isUnix;
    DrawView();
}

void PositionIndicator::Draw() {
    const bool dragging = GetState(state::Dragging);
    const std::uint8_t color = MapColor(dragging ? 2 : 1);
    const std::string text = IndicatorText(location, modified, dragging, unixLineEnds, size_.x);
    DrawBuffer b(size_.x);
    b.MoveStr(0, text, color);
    WriteLine(0, 0, size_.x, 1, b);
}

void PositionIndicator::SetState(std::uint16_t flag, bool enable) {
    const bool was = GetState(state::Dragging);
    View::SetState(flag, enable);
    // Other state flags do not change the picture, and neither does setting Dragging to the value
    // it had.
    if ((flag & state::Dragging) && was != GetState(state::Dragging)) DrawView();
}

// Draw asks for colour 1 at rest and 2 while dragged, which are these two entries in order.
Palette PositionIndicator::GetPalette() const {
    static const std::uint8_t entries[] = {2, 3};
    return Palette(entries);
}

}  // namespace ide::editor
