/*
 * Draws the edited text and turns keys, mouse actions, scroll bar changes and commands into
 * operations of EditorCore. An event goes first to the base view, then through ConvertKey, which
 * may turn a key into a command or consume it, and only then to the switch in HandleEvent. Events
 * that are carried out are cleared, the others stay for the owner. Typing, pasting and editing
 * commands run between Lock and Unlock. ApplyRedraw reads the pending redraw flags and brings
 * text, cursor, scroll bars and indicator up to date together.
 */
#include "ide/editor/text_editor.h"

#include <string>
#include <vector>

#include "ide/commands/commands.h"
#include "ide/editor/key_maps.h"
#include "platform/input_event.h"

namespace ide::editor {

using namespace tui;

TextEditor::TextEditor(const Rect& bounds, ScrollBar* h, ScrollBar* v, IndicatorView* ind,
                       int initialCapacity)
    : View(bounds), EditorCore(initialCapacity), hScrollBar(h), vScrollBar(v), indicator(ind) {
    growMode = grow::HiX | grow::HiY;
    options |= option::Selectable;
    eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    ShowCursor();
}

TextEditor::~TextEditor() = default;

// MapColor(1) leads to entry 6 (normal text) and MapColor(2) to entry 7 (selected text), both
// looked up further in the owner's palette.
Palette TextEditor::GetPalette() const {
    static const std::uint8_t entries[] = {6, 7};
    return Palette(entries);
}

// ---- Drawing ------------------------------------------------------------------------

void TextEditor::ApplyRedraw() {
    if (PendingRedraw() == 0) return;
    SetCursor(CursorColumn() - ScrollColumn(), CursorLine() - ScrollLine());
    // A full redraw covers the cursor's line as well, so the single row is drawn only without it.
    // Cursor, scroll bars and indicator are updated whichever flag is pending.
    if (PendingRedraw() & redrawView)
        DrawView();
    else if ((PendingRedraw() & redrawLine) && Exposed())
        DrawRows(CursorLine() - ScrollLine(), 1, CursorLineStart());
    const int width = size_.x;
    const int height = size_.y;
    settingScrollBars_ = true;
    // The largest value is the part that does not fit: 200 columns in a view 80 wide give a range
    // of 0 to 120 and a page of 40.
    if (hScrollBar) hScrollBar->SetParams(ScrollColumn(), 0, ColumnCount() - width, width / 2, 1);
    if (vScrollBar) vScrollBar->SetParams(ScrollLine(), 0, LineCount() - height, height - 1, 1);
    settingScrollBars_ = false;
    if (indicator) indicator->ShowPosition({CursorColumn(), CursorLine()}, Modified());
    // An inactive editor would switch off commands here that the active one needs, see
    // SetCommandState.
    if (GetState(state::Active)) UpdateCommandStates();
    ClearPendingRedraw();
}

void TextEditor::Draw() {
    DrawRows(0, size_.y, FirstViewLineOffset());
}

void TextEditor::DrawRows(int row, int count, int p) {
    const std::uint8_t normal = MapColor(1);
    const std::uint8_t selected = MapColor(2);
    const int width = size_.x;
    // A window squeezed below its frame on a tiny terminal leaves no room for text.
    if (width <= 0 || size_.y <= 0) return;
    // Rows are formatted from column 0 but written from the scroll column: scrolled by 20 in a
    // view 80 wide, 100 cells are filled and cells 20 to 99 are shown.
    std::vector<platform::ScreenCell> cells(static_cast<std::size_t>(ScrollColumn() + width));
    for (; count > 0; --count, ++row) {
        FormatRow(cells, p, ScrollColumn() + width, normal, selected);
        WriteBuf(0, row, width, 1, cells.data() + ScrollColumn());
        p = NextLineOf(p);
    }
}

// ---- State and size -----------------------------------------------------------------

void TextEditor::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    if (flag & state::Active) {
        for (View* part : {static_cast<View*>(hScrollBar), static_cast<View*>(vScrollBar),
                           static_cast<View*>(indicator)}) {
            if (part == nullptr) continue;
            if (enable)
                part->Show();
            else
                part->Hide();
        }
        // The base call has already changed the flag, so losing Active disables the commands and
        // gaining it sets them by the current selection and undo state.
        UpdateCommandStates();
    }
    if ((flag & state::Exposed) && enable) Unlock();
}

void TextEditor::ChangeBounds(const Rect& bounds) {
    // The new size must be in place before the scroll offsets are clamped to it.
    SetBounds(bounds);
    ClampScrollToView();
}

void TextEditor::ToggleInsert() {
    EditorCore::ToggleInsert();
    SetState(state::BlockCursor, Overwrite());
}

// ---- Commands -----------------------------------------------------------------------

void TextEditor::SetCommandState(std::uint16_t command, bool condition) {
    if (condition && GetState(state::Active))
        EnableCommand(command);
    else
        DisableCommand(command);
}

void TextEditor::UpdateCommandStates() {
    SetCommandState(cmUndo, UndoDeleted() != 0 || UndoInserted() != 0);
    // The clipboard's own editor leaves these four commands as they are.
    if (!IsClipboardEditor()) {
        SetCommandState(cmCut, SelectionNotEmpty());
        SetCommandState(cmCopy, SelectionNotEmpty());
        // Paste needs a selection in the clipboard editor; text there that is not selected does
        // not count.
        const bool clip = ClipboardEditor != nullptr && ClipboardEditor->SelectionNotEmpty();
        SetCommandState(cmPaste, clip);
        SetCommandState(cmShowClipboard, clip);
    }
    SetCommandState(cmClear, SelectionNotEmpty());
    for (std::uint16_t always :
         {ecFind, ecReplace, ecFindAgain, ecGotoLine, cmRun, cmDocCompiler, cmDebug, cmAssemble,
          cmMake, cmTile, cmCascade, cmSaveAll, cmCloseAll})
        SetCommandState(always, true);
}

bool TextEditor::RunSearchCommand(std::uint16_t, std::uint8_t) {
    return false;
}

// ---- Events -------------------------------------------------------------------------

void TextEditor::ConvertKey(Event& event) {
    if (event.what != evKeyDown) return;
    const bool shift = (event.key.shiftState & platform::shift::Shift) != 0;
    const KeyConversion c = ConvertKeyCode(KeyPrefixState(), event.key.keyCode, shift);
    switch (c.kind) {
        case KeyConversion::Kind::Key:
            event.key.keyCode = c.keyCode;
            break;
        case KeyConversion::Kind::Prefix:
            ClearEvent(event);
            break;
        case KeyConversion::Kind::Command: {
            // Event::Message replaces the whole event, so the shift state has to be saved before
            // it.
            const std::uint8_t shiftState = event.key.shiftState;
            event = Event::Message(evCommand, c.command);
            event.key.shiftState = shiftState;  // the selection mode still sees Shift
            break;
        }
    }
}

void TextEditor::TypeKey(std::uint8_t ch, ScrollMode scroll) {
    Lock();
    TypeCharacter(ch);
    KeepCursorVisible(scroll);
    Unlock();
}

void TextEditor::TrackMouseFrom(Event& event, std::uint8_t mode) {
    if (event.mouse.doubleClick) mode |= selWholeLines;
    // The first pass handles the press itself, so a plain click works without any movement; later
    // passes follow the mouse until MouseEvent reports no more events.
    do {
        const Point p = MakeLocal(event.mouse.where);
        TrackMouse(p.x, p.y, event.what == evMouseAuto, mode);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TextEditor::HandleEvent(Event& event) {
    View::HandleEvent(event);
    ConvertKey(event);
    const ScrollMode scroll = ScrollFor();
    std::uint8_t shiftState = event.key.shiftState;
    if (event.what & evMouse) shiftState = event.mouse.shiftState;
    const std::uint8_t mode =
        Selecting() || (shiftState & platform::shift::Shift) != 0 ? selExtend : 0;

    switch (event.what) {
        case evMouseDown:
            TrackMouseFrom(event, mode);
            ClearEvent(event);
            break;
        case evKeyDown: {
            // The low byte of the key code is the character: 65 is typed as "A", while a key with
            // low byte 0 is left uncleared for other views.
            const auto ch = static_cast<std::uint8_t>(event.key.keyCode & 0xFF);
            if (ch == Tab || ch >= 32) {
                TypeKey(ch, scroll);
                ClearEvent(event);
            }
            break;
        }
        case evBroadcast:
            // Without the last test, a broadcast with a null infoPtr would match an editor that
            // has no scroll bar.
            if (event.message.command == cmScrollBarChanged &&
                (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) &&
                event.message.infoPtr != nullptr) {
                if (settingScrollBars_) {
                    ClearEvent(event);
                    break;
                }
                // Both bars are read whichever one sent the broadcast; a missing bar keeps the
                // present offset.
                const int column = hScrollBar ? hScrollBar->Value() : ScrollColumn();
                const int line = vScrollBar ? vScrollBar->Value() : ScrollLine();
                if (SetScrollOffsets(column, line)) RequestRedraw(redrawView);
                ClearEvent(event);
            }
            break;
        case evCommand: {
            const std::uint16_t command = event.message.command;
            if (command == cmPasteText) {
                // A paste ends a half-typed key sequence, so the next key is not taken as its
                // second part.
                ClearKeyPrefix();
                if (const auto* text = static_cast<const std::string*>(event.message.infoPtr)) {
                    Lock();
                    InsertPastedText(*text, event.message.infoInt != 0);
                    KeepCursorVisible(scroll);
                    Unlock();
                }
                ClearEvent(event);
                break;
            }
            if (command == ecFind || command == ecReplace || command == ecFindAgain ||
                command == ecGotoLine) {
                if (RunSearchCommand(command, mode)) ClearEvent(event);
                break;
            }
            Lock();
            const bool handled = RunCommand(command, mode);
            // A command the core does not know moves nothing and stays uncleared, but the lock is
            // released either way.
            if (handled) KeepCursorVisible(scroll);
            Unlock();
            if (handled) ClearEvent(event);
            break;
        }
        default:
            break;
    }
}

}  // namespace ide::editor
