#pragma once
// The editing engine of the source editor: a gap buffer of at most 65,520 bytes with an
// undo area inside its gap, the position and line arithmetic, and every operation that
// changes the text, the cursor or the selection.  It knows nothing of the screen; the
// view (TextEditor) derives from it and supplies the redraw and the view height.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ide/editor/key_maps.h"
#include "platform/screen_cell.h"

namespace ide::editor {

// Largest text (plus undo area) an editor holds, and the step in which storage grows.
inline constexpr int MaxBufferSize = 65520;
inline constexpr int BufferStep = 4096;
// The horizontal scroll range of a text; a line the cursor goes further along widens it.
inline constexpr int MaxColumns = 256;
inline constexpr int TabStop = 8;

inline constexpr std::uint8_t CR = 13;
inline constexpr std::uint8_t LF = 10;
inline constexpr std::uint8_t Tab = 9;

// Redraw requests, collected while the editor is locked.
inline constexpr std::uint8_t redrawStatus = 1;
inline constexpr std::uint8_t redrawLine = 2;
inline constexpr std::uint8_t redrawView = 4;

// Modes of MoveCursor.
inline constexpr std::uint8_t selExtend = 1;
inline constexpr std::uint8_t selWholeLines = 2;

// Whether an edit records what it replaced, so that Undo can bring it back.
enum class UndoRecord : std::uint8_t { Skip, Keep };
// Whether the text an edit inserted ends up selected.
enum class Inserted : std::uint8_t { Unselected, Selected };
// DeleteSpan: whether a selection, when there is one, is deleted instead of the span.
enum class Deletion : std::uint8_t { SpanOnly, SelectionFirst };
// SetSelection: which end of the selection the cursor goes to.
enum class CursorAt : std::uint8_t { End, Start };
// KeepCursorVisible: scroll as little as will do, or put the cursor's line in the middle.
enum class ScrollMode : std::uint8_t { Minimal, Centre };

// Characters that make up a word: digits, letters and the underscore.
bool IsWordChar(std::uint8_t ch);

class EditorCore;

// The editor of the hidden clipboard window; set by the application at start-up.
extern EditorCore* ClipboardEditor;

class EditorCore {
  public:
    explicit EditorCore(int initialCapacity = 0);
    virtual ~EditorCore();
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    // Position arithmetic; all positions are text offsets 0 .. textLength.
    std::uint8_t CharAt(int o) const { return buffer[StorageIndex(o)]; }
    int StorageIndex(int o) const { return o < cursor ? o : o + gapLength; }
    int LineStartOf(int o) const;
    int LineEndOf(int o) const;
    int NextCharOf(int o) const;
    int PrevCharOf(int o) const;
    int NextLineOf(int o) const { return NextCharOf(LineEndOf(o)); }
    int PrevLineOf(int o) const { return LineStartOf(PrevCharOf(o)); }
    int NextWordOf(int o) const;
    int PrevWordOf(int o) const;
    int ColumnOf(int lineStart, int o) const;
    int OffsetAtColumn(int lineStart, int column) const;
    int MoveByLines(int o, int n) const;
    static int CountLineBreaks(std::span<const std::uint8_t> bytes);
    bool SelectionNotEmpty() const { return selectionStart != selectionEnd; }
    bool IsClipboardEditor() const;

    // The state of the text, the cursor, the selection and the view.
    int TextLength() const { return textLength; }
    int Capacity() const { return capacity; }
    int GapLength() const { return gapLength; }
    int Cursor() const { return cursor; }
    int SelectionStart() const { return selectionStart; }
    int SelectionEnd() const { return selectionEnd; }
    int CursorColumn() const { return cursorColumn; }
    int CursorLine() const { return cursorLine; }
    // LineStartOf(cursor), kept up to date by every edit and cursor move.
    int CursorLineStart() const { return cursorLineStart_; }
    int ScrollColumn() const { return scrollColumn; }
    int ScrollLine() const { return scrollLine; }
    // How many columns a line can show: the view scrolls across them.
    int ColumnCount() const { return maxColumns; }
    int LineCount() const { return lineCount; }
    // What Undo would take back: the bytes the last edits deleted and inserted.
    int UndoDeleted() const { return undoDeleted; }
    int UndoInserted() const { return undoInserted; }
    bool IsValid() const { return valid; }
    bool Modified() const { return modified; }
    void SetModified(bool on) { modified = on; }
    bool UndoEnabled() const { return undoEnabled; }
    void SetUndoEnabled(bool on) { undoEnabled = on; }
    bool AutoIndent() const { return autoIndent; }
    void SetAutoIndent(bool on) { autoIndent = on; }
    bool Overwrite() const { return overwrite; }
    // Ctrl+K B was pressed: cursor moves extend the selection until the next edit.
    bool Selecting() const { return selecting; }
    std::uint16_t KeyPrefix() const { return keyPrefix; }
    // The line number the Go to line dialog last took.
    std::int32_t GotoLineValue() const { return gotoLineValue; }
    void SetGotoLineValue(std::int32_t line) { gotoLineValue = line; }
    std::uint8_t LockDepth() const { return lockDepth; }
    std::uint8_t PendingRedraw() const { return pendingRedraw; }

    // The whole text as the two stretches of storage on either side of the gap, in order:
    // the text before the cursor and the text from the cursor on.
    struct TextSpans {
        std::span<const std::uint8_t> beforeCursor;
        std::span<const std::uint8_t> fromCursor;
    };
    TextSpans TextParts() const;

    // Editing operations.
    bool ReplaceSelection(const std::uint8_t* source, int offset, int length, UndoRecord undo,
                          Inserted inserted);
    bool InsertBytes(const std::uint8_t* bytes, int length, Inserted inserted);
    // The other editor's selection replaces this one's; it stays selected only when this
    // editor is the clipboard.
    virtual bool InsertFromEditor(EditorCore& other);
    void DeleteSelection();
    void DeleteSpan(int from, int to, Deletion deletion);
    void SetSelection(int start, int end, CursorAt at);
    void MoveCursor(int p, std::uint8_t mode);
    void BeginSelection();
    void Unselect();
    virtual void ToggleInsert();
    void Undo();
    void BreakLine();
    // Exchange with ClipboardEditor; nothing happens without one, or in the clipboard.
    bool CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // Forgets the text and sizes the storage for a text of size bytes: they go into the
    // span (after the gap), and then ResetText(size) takes them.  Nothing when they do
    // not fit.
    std::optional<std::span<std::uint8_t>> MakeRoomForText(int size);
    // The text has been placed at the end of the buffer (after the gap): take it as the
    // whole text, with the cursor at 0 and nothing modified.
    void ResetText(int length);
    // Sizes the buffer for text, places it after the gap and takes it as the whole text.
    // False (and an empty text) when it does not fit; shows nothing.
    bool LoadText(std::span<const std::uint8_t> text);
    virtual bool ResizeBuffer(int needed);
    virtual bool AllocateBuffer();
    virtual void ReleaseBuffer();

    // Redraw protocol: one action redraws once, when the outermost Unlock runs.
    void Lock() { ++lockDepth; }
    void Unlock();
    void RequestRedraw(std::uint8_t bits);

    // The whole text, in order (for tests, saving and searching).
    std::vector<std::uint8_t> Text() const;
    // Checks the gap buffer's invariants and the derived fields against the text.
    bool CheckInvariants() const;

    // Typing and the editor's commands (the view brackets them with Lock and Unlock).
    // Types one character: overwrite mode and the Tab key's blanks apply.
    void TypeCharacter(std::uint8_t ch);
    // Inserts text the terminal pasted, exactly as it stands: no auto indent, tabs stay
    // tabs, one edit for undo.  A paste cut off at the terminal's limit, or one the text
    // has no room for, is refused whole with the no-memory message.
    bool InsertPastedText(std::string_view text, bool cutOff);
    // Runs a command of the editor's command table; false when it is not one of them.
    bool RunCommand(std::uint16_t command, std::uint8_t mode);

    // Scrolling and drawing arithmetic of the view.
    bool CursorOnScreen() const {
        return scrollLine <= cursorLine && cursorLine < scrollLine + ViewHeight();
    }
    void ScrollToPosition(int column, int line);
    void KeepCursorVisible(ScrollMode mode);
    // How an action should scroll: centred when the cursor had left the view.
    ScrollMode ScrollFor() const {
        return CursorOnScreen() ? ScrollMode::Minimal : ScrollMode::Centre;
    }
    // One row of cells for the line that starts at p; cells holds at least width cells.
    void FormatRow(std::span<platform::ScreenCell> cells, int p, int width, std::uint8_t normal,
                   std::uint8_t selected) const;

    // The text offset under view cell (x, y); points outside the view are clamped to it.
    int OffsetAtViewPoint(int x, int y);
    // One step of tracking a held mouse button at view cell (x, y): an auto-repeat step
    // outside the view scrolls one column or line towards the point first.  The cursor
    // moves there with mode, and later steps extend the selection.
    void TrackMouse(int x, int y, bool autoRepeat, std::uint8_t& mode);
    // Keeps the scroll offsets within range after the view changed its size.
    void ClampScrollToView();

    // The size of the view in cells; a bare engine counts as one cell.
    virtual int ViewWidth() const { return 1; }
    virtual int ViewHeight() const { return 1; }

  protected:
    // Carries out pendingRedraw; the view draws, the bare engine only forgets it.
    virtual void ApplyRedraw() { pendingRedraw = 0; }
    // Shows dlgNoMemory through the editor's message hook.
    void ReportNoMemory();

    // For the view and the file editor built on the engine.
    void SetValid(bool on) { valid = on; }
    void ClearPendingRedraw() { pendingRedraw = 0; }
    std::uint16_t& KeyPrefixState() { return keyPrefix; }
    void ClearKeyPrefix() { keyPrefix = prefixNone; }
    // Takes scroll offsets the scroll bars set; true when they changed.
    bool SetScrollOffsets(int column, int line);
    // Text offset of the first line in view, remembered from the last call.
    int FirstViewLineOffset();

  private:
    std::vector<std::uint8_t> buffer;  // the gap buffer; its size is capacity
    int capacity = 0;
    int textLength = 0;
    int gapLength = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    int cursor = 0;
    int cursorColumn = 0;
    int cursorLine = 0;
    int scrollColumn = 0;
    int scrollLine = 0;
    int maxColumns = 0;
    int lineCount = 0;
    int topLine = 0;
    int topLineOffset = 0;
    int undoDeleted = 0;
    int undoInserted = 0;
    bool valid = false;
    bool undoEnabled = true;
    bool modified = false;
    bool selecting = false;
    bool overwrite = false;
    bool autoIndent = false;
    std::int32_t gotoLineValue = 0;
    std::uint8_t lockDepth = 0;
    std::uint8_t pendingRedraw = 0;
    std::uint16_t keyPrefix = prefixNone;

    void MoveGapTo(int p);
    // Line start and column of offset b, from those of offset a in the same text.  Walks
    // only the bytes between a and b where it can, so that typing and moving within a
    // long line does not measure the line from its start each time.
    std::pair<int, int> PositionFrom(int a, int lineStartA, int columnA, int b) const;

    int cursorLineStart_ = 0;
};

}  // namespace ide::editor
