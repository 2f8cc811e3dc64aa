// Typing and the command table of the editor.

#include <algorithm>

#include "ide/commands/commands.h"
#include "ide/editor/editor_core.h"
#include "ide/editor/editor_settings.h"

namespace ide::editor {

// Overwriting has no insertion path of its own: the character to be replaced is selected and
// InsertBytes puts the new one in its place. Moving selectionEnd alone is enough only because an
// empty selection is taken to lie at the cursor.
void EditorCore::TypeCharacter(std::uint8_t ch) {
    // In overwrite mode the next character becomes the selection that the typed one
    // replaces, but never the line break.
    if (overwrite && !SelectionNotEmpty() && cursor != LineEndOf(cursor))
        selectionEnd = NextCharOf(cursor);
    if (ch == Tab && !UseTabCharacter()) {
        // Blanks reach up to the next stop: with tabSize 8 and cursorColumn 10, n is 8 - 2 = 6; at
        // column 16, already on a stop, it is a full 8.
        const int tabSize = TabSize();
        // A tab size below 1 (the setup dialog accepts 0) gives one blank.
        const int n = tabSize >= 1 ? tabSize - cursorColumn % tabSize : 1;
        static constexpr std::uint8_t blank = ' ';
        // Only the first blank can replace a selection. The later ones find none, so in overwrite
        // mode the Tab key uses up one character at most, however many blanks it inserts.
        for (int i = 0; i < n; ++i) {
            if (!InsertBytes(&blank, 1, Inserted::Unselected)) break;  // one message is enough
        }
        return;
    }
    InsertBytes(&ch, 1, Inserted::Unselected);
}

bool EditorCore::InsertPastedText(std::string_view text, bool cutOff) {
    // The size is tested before it is cast to int below; a text above MaxBufferSize could not fit
    // in any case.
    if (cutOff || text.size() > static_cast<std::size_t>(MaxBufferSize)) {
        ReportNoMemory();
        return false;
    }
    // An empty paste succeeds without reaching InsertBytes, so a selection is left as it was.
    if (text.empty()) return true;
    return InsertBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                       static_cast<int>(text.size()), Inserted::Unselected);
}

// The cursor movements hand mode on to MoveCursor; the editing commands ignore it.
bool EditorCore::RunCommand(std::uint16_t command, std::uint8_t mode) {
    // One line less than the view: 25 rows give a page of 24 lines, and a view of a single row
    // gives 0.
    const int page = ViewHeight() - 1;
    switch (command) {
        case cmCut:
            CutToClipboard();
            break;
        case cmCopy:
            CopyToClipboard();
            break;
        case cmPaste:
            PasteFromClipboard();
            break;
        case cmUndo:
            Undo();
            break;
        case cmClear:
            DeleteSelection();
            break;
        case ecLeft:
            MoveCursor(PrevCharOf(cursor), mode);
            break;
        case ecRight:
            MoveCursor(NextCharOf(cursor), mode);
            break;
        case ecPrevWord:
            MoveCursor(PrevWordOf(cursor), mode);
            break;
        case ecNextWord:
            MoveCursor(NextWordOf(cursor), mode);
            break;
        case ecHome:
            MoveCursor(LineStartOf(cursor), mode);
            break;
        case ecEnd:
            MoveCursor(LineEndOf(cursor), mode);
            break;
        case ecUp:
            MoveCursor(MoveByLines(cursor, -1), mode);
            break;
        case ecDown:
            MoveCursor(MoveByLines(cursor, 1), mode);
            break;
        case ecPageUp:
            MoveCursor(MoveByLines(cursor, -page), mode);
            break;
        case ecPageDown:
            MoveCursor(MoveByLines(cursor, page), mode);
            break;
        case ecTop:
            MoveCursor(0, mode);
            break;
        case ecBottom:
            MoveCursor(textLength, mode);
            break;
        case ecEnter:
            BreakLine();
            break;
        case ecBackspace:
            // Backspace and Delete remove the selection when there is one, whereas the word and
            // line deletions below keep to their own span.
            DeleteSpan(PrevCharOf(cursor), cursor, Deletion::SelectionFirst);
            break;
        case ecDelete:
            DeleteSpan(cursor, NextCharOf(cursor), Deletion::SelectionFirst);
            break;
        case ecDeleteWord:
            DeleteSpan(cursor, NextWordOf(cursor), Deletion::SpanOnly);
            break;
        case ecDeleteToLineStart:
            DeleteSpan(LineStartOf(cursor), cursor, Deletion::SpanOnly);
            break;
        case ecDeleteToLineEnd:
            DeleteSpan(cursor, LineEndOf(cursor), Deletion::SpanOnly);
            break;
        case ecDeleteLine:
            // The span ends at the start of the next line and so takes the line break along;
            // ecDeleteToLineEnd stops in front of it.
            DeleteSpan(LineStartOf(cursor), NextLineOf(cursor), Deletion::SpanOnly);
            break;
        case ecToggleInsert:
            ToggleInsert();
            break;
        case ecBeginSelection:
            BeginSelection();
            break;
        case ecUnselect:
            Unselect();
            break;
        case ecToggleAutoIndent:
            autoIndent = !autoIndent;
            break;
        default:
            return false;
    }
    return true;
}

// ---- Scrolling and rows -------------------------------------------------------------

void EditorCore::ScrollToPosition(int column, int line) {
    // Callers may ask for positions out of range, such as -1 from TrackMouse; they are pulled back
    // here. With 100 lines and 25 rows the last possible scrollLine is 75.
    column = std::max(0, std::min(column, maxColumns - ViewWidth()));
    line = std::max(0, std::min(line, lineCount - ViewHeight()));
    if (column != scrollColumn || line != scrollLine) {
        scrollColumn = column;
        scrollLine = line;
        RequestRedraw(redrawView);
    }
}

void EditorCore::KeepCursorVisible(ScrollMode mode) {
    // The horizontal range is the 256 columns, widened to any column the cursor reaches
    // on a longer line: otherwise the cursor and what is typed there could not be seen.
    if (cursorColumn >= maxColumns) maxColumns = cursorColumn + 1;
    const int width = ViewWidth();
    const int height = ViewHeight();
    if (mode == ScrollMode::Centre)
        ScrollToPosition(cursorColumn - width + 1, cursorLine - height / 2);
    else
        ScrollToPosition(std::max(cursorColumn - width + 1, std::min(scrollColumn, cursorColumn)),
                         std::max(cursorLine - height + 1, std::min(scrollLine, cursorLine)));
}

// Columns are counted from p, so tabs line up only if p is the start of a line. The horizontal
// scroll offset is not applied: the first cell is column 0 of the line.
void EditorCore::FormatRow(std::span<platform::ScreenCell> cells, int p, int width,
                           std::uint8_t normal, std::uint8_t selected) const {
    // The selection is half open: the character at selectionEnd is drawn in the normal colour.
    auto colourAt = [&](int o) {
        return o >= selectionStart && o < selectionEnd ? selected : normal;
    };
    int col = 0;
    // Colour of the blanks after the text. It becomes the selected one only when the line's CR
    // lies inside the selection, so a last line without a CR keeps a normal tail.
    std::uint8_t tailColour = normal;
    while (col < width && p < textLength) {
        const std::uint8_t ch = CharAt(p);
        const std::uint8_t colour = colourAt(p);
        if (ch == CR) {
            tailColour = colour;
            break;
        }
        if (ch == Tab) {
            // A tab fills at least one cell and ends at a multiple of TabStop or at the edge of
            // the row: from column 3 it writes five blanks, from column 8 eight.
            do {
                cells[static_cast<std::size_t>(col)] = {' ', colour};
                ++col;
            } while (col < width && col % TabStop != 0);
        } else {
            cells[static_cast<std::size_t>(col)] = {ch, colour};
            ++col;
        }
        ++p;
    }
    // Fills the rest of the row, or all of it when p is at the end of the text, so that no earlier
    // contents of cells remain.
    for (; col < width; ++col)
        cells[static_cast<std::size_t>(col)] = {' ', tailColour};
}

}  // namespace ide::editor
