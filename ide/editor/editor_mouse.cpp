// The view arithmetic behind the mouse and the change of the view's size.

#include <algorithm>

#include "ide/editor/editor_core.h"

namespace ide::editor {

int EditorCore::OffsetAtViewPoint(int x, int y) {
    x = std::clamp(x, 0, ViewWidth() - 1);
    y = std::clamp(y, 0, ViewHeight() - 1);
    // Counts lines from the remembered pair topLine and topLineOffset instead of from the start of
    // the text: with topLine 10, scrollLine 12 and y 3 it moves 5 lines.
    return OffsetAtColumn(MoveByLines(topLineOffset, y + scrollLine - topLine), x + scrollColumn);
}

void EditorCore::TrackMouse(int x, int y, bool autoRepeat, std::uint8_t& mode) {
    Lock();
    if (autoRepeat) {
        int column = scrollColumn;
        int line = scrollLine;
        if (x < 0) --column;
        if (x >= ViewWidth()) ++column;
        if (y < 0) --line;
        if (y >= ViewHeight()) ++line;
        // Scrolls before the point is looked up, because OffsetAtViewPoint clamps it to the view
        // and so picks the line or column just uncovered.
        ScrollToPosition(column, line);
    }
    MoveCursor(OffsetAtViewPoint(x, y), mode);
    mode |= selExtend;
    Unlock();
}

void EditorCore::ClampScrollToView() {
    // The outer max decides when the text is smaller than the view: 10 lines in 25 rows give -15,
    // hence 0.
    scrollColumn = std::max(0, std::min(scrollColumn, maxColumns - ViewWidth()));
    scrollLine = std::max(0, std::min(scrollLine, lineCount - ViewHeight()));
    RequestRedraw(redrawView);
}

}  // namespace ide::editor
