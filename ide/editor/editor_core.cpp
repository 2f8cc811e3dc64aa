#include "ide/editor/editor_core.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>

#include "ide/editor/editor_messages.h"

namespace ide::editor {

namespace {
// memmove that accepts empty runs from empty storage.
void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    // memmove, not memcpy: moving the gap by more than its own length makes source and target
    // overlap.
    if (count > 0) std::memmove(to, from, count);
}
}  // namespace

bool IsWordChar(std::uint8_t ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == '_';
}

EditorCore::EditorCore(int initialCapacity) : capacity(initialCapacity) {
    undoEnabled = true;
    if (AllocateBuffer()) {
        valid = true;
    } else {
        ReportNoMemory();
        // ResetText derives the gap from capacity, so it must be zero before that call when there
        // is no storage.
        capacity = 0;
    }
    ResetText(0);
}

EditorCore::~EditorCore() {
    EditorCore::ReleaseBuffer();
}

// ---- Position arithmetic ------------------------------------------------------------

int EditorCore::LineStartOf(int o) const {
    // CR ends a line and a lone LF does not. In "a", CR, LF, "b" offset 4 gives 3, past the LF,
    // but offset 2, between CR and LF, gives 2 and counts as a line start of its own.
    int i = o;
    while (i > 0 && CharAt(i - 1) != CR)
        --i;
    if (i == 0) return 0;
    // i is just after a CR; an LF after it belongs to the same break.
    if (i < o && CharAt(i) == LF) ++i;
    return i;
}

int EditorCore::LineEndOf(int o) const {
    while (o < textLength && CharAt(o) != CR)
        ++o;
    return o;
}

int EditorCore::NextCharOf(int o) const {
    if (o >= textLength) return textLength;
    // CR LF is stepped over as one character, so a cursor moved this way does not stop inside the
    // pair.
    if (o + 1 < textLength && CharAt(o) == CR && CharAt(o + 1) == LF) return o + 2;
    return o + 1;
}

int EditorCore::PrevCharOf(int o) const {
    // Also keeps the look two bytes back from going below offset 0.
    if (o <= 1) return 0;
    if (CharAt(o - 2) == CR && CharAt(o - 1) == LF) return o - 2;
    return o - 1;
}

int EditorCore::NextWordOf(int o) const {
    // Leaves the current word, then skips what separates it from the next: in "ab, cd" offset 1
    // gives 4. PrevWordOf works in the opposite order and takes 4 back to 0.
    while (o < textLength && IsWordChar(CharAt(o)))
        o = NextCharOf(o);
    while (o < textLength && !IsWordChar(CharAt(o)))
        o = NextCharOf(o);
    return o;
}

int EditorCore::PrevWordOf(int o) const {
    while (o > 0 && !IsWordChar(CharAt(o - 1)))
        o = PrevCharOf(o);
    while (o > 0 && IsWordChar(CharAt(o - 1)))
        o = PrevCharOf(o);
    return o;
}

namespace {
// The column after a character drawn at column col.
int AdvanceColumn(int col, std::uint8_t ch) {
    // A tab goes on to the next multiple of TabStop, so its width depends on where it starts: from
    // column 0 and from column TabStop - 1 alike it ends at TabStop.
    return ch == Tab ? (col / TabStop + 1) * TabStop : col + 1;
}
}  // namespace

int EditorCore::ColumnOf(int lineStart, int o) const {
    int col = 0;
    for (int i = lineStart; i < o; ++i)
        col = AdvanceColumn(col, CharAt(i));
    return col;
}

int EditorCore::OffsetAtColumn(int lineStart, int column) const {
    // Inverse of ColumnOf. A column beyond the end of the line gives the line's end, and one
    // inside a tab gives the offset of the tab itself.
    int o = lineStart;
    int col = 0;
    while (col < column && o < textLength) {
        std::uint8_t ch = CharAt(o);
        if (ch == CR) break;
        col = AdvanceColumn(col, ch);
        ++o;
    }
    if (col > column) --o;  // the column lies inside a tab
    return o;
}

// Finds line start and column of b from those already known for a, so that short moves need no
// rescan of the line. Anything the two shortcuts cannot settle falls through to the full count at
// the end.
std::pair<int, int> EditorCore::PositionFrom(int a, int lineStartA, int columnA, int b) const {
    if (b >= a) {
        // An LF right after a lone CR joins the line break once the cursor passes it.
        const bool lfJoins =
            a == lineStartA && a > 0 && a < b && CharAt(a - 1) == CR && CharAt(a) == LF;
        if (!lfJoins) {
            int col = columnA;
            int i = a;
            while (i < b && CharAt(i) != CR)
                col = AdvanceColumn(col, CharAt(i++));
            // Reaching b without meeting a CR proves it is on the same line; otherwise the line
            // start has to be searched for.
            if (i == b) return {lineStartA, col};
        }
    } else if (b >= lineStartA) {
        // Going back on the same line, each character other than a tab is one column wide: from
        // offset 30 at column 12 to offset 25 gives column 7. A tab in between forces a recount.
        int i = b;
        while (i < a && CharAt(i) != Tab)
            ++i;
        if (i == a) return {lineStartA, columnA - (a - b)};
    }
    const int lineStart = LineStartOf(b);
    return {lineStart, ColumnOf(lineStart, b)};
}

int EditorCore::MoveByLines(int o, int n) const {
    int col = ColumnOf(LineStartOf(o), o);
    int p = LineStartOf(o);
    int prev = o;
    while (n != 0) {
        prev = p;
        if (n < 0) {
            p = PrevLineOf(p);
            ++n;
        } else {
            p = NextLineOf(p);
            --n;
        }
    }
    // If the last step did not move, the text's edge was reached and p is returned as it stands,
    // without seeking the old column.
    return p != prev ? OffsetAtColumn(p, col) : p;
}

int EditorCore::CountLineBreaks(std::span<const std::uint8_t> bytes) {
    // Counting CR alone counts a CR LF pair once, even when the two bytes are counted in separate
    // runs.
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), CR));
}

// ---- Editing ------------------------------------------------------------------------

void EditorCore::ReportNoMemory() {
    EditorMessageHook(dlgNoMemory, nullptr);
}

// Replaces the selected bytes by length bytes from source + offset; a null source with length 0
// just deletes. It relies on the cursor standing at one end of the selection. On failure the text
// is unchanged and false is returned.
bool EditorCore::ReplaceSelection(const std::uint8_t* source, int offset, int length,
                                  UndoRecord undo, Inserted inserted) {
    selecting = false;
    const int selLen = selectionEnd - selectionStart;
    if (selLen == 0 && length == 0) return true;

    int keep = 0;
    if (undo == UndoRecord::Keep) {
        // With the cursor in front, the selected bytes are all older text and worth keeping. With
        // it behind, the last undoInserted bytes were typed since the record began, and undo need
        // not bring them back: after typing 3 bytes, deleting 5 backwards keeps 2.
        if (cursor == selectionStart)
            keep = selLen;
        else if (selLen > undoInserted)
            keep = selLen - undoInserted;
    }

    // Bytes from our own storage may move when it is resized or overwritten by the
    // gap: take a copy first.
    std::vector<std::uint8_t> own;
    const std::uint8_t* src = source ? source + offset : nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(src);
    const auto base = reinterpret_cast<std::uintptr_t>(buffer.data());
    if (length > 0 && !buffer.empty() && at >= base && at < base + buffer.size()) {
        own.assign(src, src + length);
        src = own.data();
    }

    // Text and undo bytes share the buffer, so both must fit once the edit is done. Growing now
    // ensures that the insertion cannot run into the undo bytes at the end of the gap.
    const std::int32_t needed = std::int32_t{textLength} + undoDeleted - selLen + keep + length;
    if (needed > textLength + undoDeleted) {
        if (needed > MaxBufferSize || !ResizeBuffer(needed)) {
            // The selection collapses where the cursor stands, which keeps the cursor at
            // one of its ends.
            ReportNoMemory();
            selectionStart = selectionEnd = cursor;
            return false;
        }
    }

    // Where the cursor will start inserting: its line start and column, while the old
    // text still stands.
    auto [startLine, startColumn] =
        cursor == selectionEnd
            ? PositionFrom(cursor, cursorLineStart_, cursorColumn, selectionStart)
            : std::pair{cursorLineStart_, cursorColumn};
    const int insertAt = selectionStart;

    // Since the cursor is at one end, the selection lies wholly on one side of the gap and a
    // single span covers it.
    const int selLines = CountLineBreaks(
        std::span(buffer).subspan(StorageIndex(selectionStart), static_cast<std::size_t>(selLen)));

    // A selection before the gap has its kept bytes copied in front of the earlier undo bytes,
    // which preserves text order under repeated backspacing. A selection after the gap needs no
    // copy: the gap grows over it, leaving its bytes exactly at the end where undo text belongs.
    if (cursor == selectionEnd) {
        if (undo == UndoRecord::Keep) {
            CopyBytes(buffer.data() + (cursor + gapLength - undoDeleted - keep),
                      buffer.data() + (selectionStart), static_cast<std::size_t>(keep));
            undoInserted -= selLen - keep;
        }
        cursor = selectionStart;
        cursorLine -= selLines;
    }

    if (scrollLine > cursorLine) scrollLine = std::max(scrollLine - selLines, cursorLine);

    if (length > 0) CopyBytes(buffer.data() + (cursor), src, static_cast<std::size_t>(length));

    const int lines =
        CountLineBreaks(std::span(buffer.data() + (cursor), static_cast<std::size_t>(length)));
    cursor += length;
    cursorLine += lines;

    // In the Selected case selectionStart stays at the insertion point, so the new text ends up
    // selected.
    if (inserted == Inserted::Unselected) selectionStart = cursor;
    selectionEnd = cursor;

    textLength += length - selLen;
    gapLength -= length - selLen;

    // Has to come after cursor, textLength and gapLength are all updated, because the scan reads
    // the new text.
    std::tie(cursorLineStart_, cursorColumn) =
        PositionFrom(insertAt, startLine, startColumn, cursor);
    // The remembered view line may have been changed by the edit, so it is set to the cursor's
    // line, whose offset is known. FirstViewLineOffset walks from there.
    topLine = cursorLine;
    topLineOffset = cursorLineStart_;

    if (undo == UndoRecord::Keep) {
        undoDeleted += keep;
        undoInserted += length;
    }

    lineCount += lines - selLines;
    scrollLine = std::max(0, std::min(scrollLine, lineCount - ViewHeight()));

    if (!IsClipboardEditor()) modified = true;

    // Gives back storage that a deletion has made unnecessary; the undo bytes still count as used.
    ResizeBuffer(textLength + undoDeleted);

    // Without a line break removed or added, the lines below keep their place and one line is
    // enough.
    RequestRedraw(selLines == 0 && lines == 0 ? redrawLine : redrawView);
    return true;
}

bool EditorCore::InsertBytes(const std::uint8_t* bytes, int length, Inserted inserted) {
    return ReplaceSelection(bytes, 0, length, undoEnabled ? UndoRecord::Keep : UndoRecord::Skip,
                            inserted);
}

bool EditorCore::InsertFromEditor(EditorCore& other) {
    const int length = other.selectionEnd - other.selectionStart;
    const std::uint8_t* base = other.buffer.empty() ? nullptr : other.buffer.data();
    // The clipboard keeps what it receives selected, and a paste takes the other editor's
    // selection, so a paste yields the last text copied.
    return ReplaceSelection(base, base ? other.StorageIndex(other.selectionStart) : 0, length,
                            undoEnabled ? UndoRecord::Keep : UndoRecord::Skip,
                            IsClipboardEditor() ? Inserted::Selected : Inserted::Unselected);
}

void EditorCore::DeleteSelection() {
    InsertBytes(nullptr, 0, Inserted::Unselected);
}

void EditorCore::DeleteSpan(int from, int to, Deletion deletion) {
    if (deletion == Deletion::SelectionFirst && SelectionNotEmpty()) {
        DeleteSelection();
        return;
    }
    // Expects from <= cursor <= to. Deleting on either side of the cursor, instead of selecting
    // the whole span, leaves the cursor in place and so preserves the undo record. For "ab|cd" it
    // removes "cd", then "ab", and one undo restores "abcd".
    SetSelection(cursor, to, CursorAt::Start);
    DeleteSelection();
    SetSelection(from, cursor, CursorAt::End);
    DeleteSelection();
}

// Carries the bytes between the old and new cursor across the gap and counts their line breaks to
// keep cursorLine right. The undo bytes at the end of the gap are lost or displaced, and column
// and line start are left stale; SetSelection deals with both.
void EditorCore::MoveGapTo(int p) {
    if (p > cursor) {
        const int count = p - cursor;
        const std::uint8_t* from = buffer.data() + (cursor + gapLength);
        cursorLine += CountLineBreaks(std::span(from, static_cast<std::size_t>(count)));
        CopyBytes(buffer.data() + (cursor), from, static_cast<std::size_t>(count));
    } else {
        const int count = cursor - p;
        cursorLine -=
            CountLineBreaks(std::span(buffer.data() + (p), static_cast<std::size_t>(count)));
        CopyBytes(buffer.data() + (p + gapLength), buffer.data() + (p),
                  static_cast<std::size_t>(count));
    }
    cursor = p;
}

void EditorCore::SetSelection(int start, int end, CursorAt at) {
    const int p = at == CursorAt::Start ? start : end;
    std::uint8_t bits = redrawStatus;
    // Going from one empty selection to another changes nothing highlighted, so the status redraw
    // is enough.
    if ((start != selectionStart || end != selectionEnd) &&
        !(selectionStart == selectionEnd && start == end))
        bits = redrawView;
    if (p != cursor) {
        const int from = cursor;
        MoveGapTo(p);
        std::tie(cursorLineStart_, cursorColumn) =
            PositionFrom(from, cursorLineStart_, cursorColumn, p);
        topLine = cursorLine;
        topLineOffset = cursorLineStart_;
        // Must precede the resize, which would otherwise carry the dead undo bytes along as part
        // of the tail.
        undoDeleted = 0;
        undoInserted = 0;
        ResizeBuffer(textLength);
    }
    selectionStart = start;
    selectionEnd = end;
    RequestRedraw(bits);
}

void EditorCore::MoveCursor(int p, std::uint8_t mode) {
    // The start of o's line for a whole-line selection; an offset between CR and LF is on
    // the next line (an empty last line included).
    const auto wholeLineStart = [this](int o) {
        const bool insideBreak = o > 0 && o < textLength && CharAt(o - 1) == CR && CharAt(o) == LF;
        return insideBreak ? o + 1 : LineStartOf(o);
    };
    int anchor = p;
    // The anchor is the end of the selection where the cursor is not. Without selExtend it equals
    // p, which leaves an empty selection unless whole lines are asked for.
    if (mode & selExtend) anchor = cursor == selectionStart ? selectionEnd : selectionStart;
    if (p < anchor) {
        if (mode & selWholeLines) {
            p = wholeLineStart(p);
            anchor = NextLineOf(PrevLineOf(anchor));
        }
        SetSelection(p, anchor, CursorAt::Start);
    } else {
        if (mode & selWholeLines) {
            p = NextLineOf(p);
            anchor = wholeLineStart(anchor);
        }
        SetSelection(anchor, p, CursorAt::End);
    }
}

void EditorCore::BeginSelection() {
    Unselect();
    // Set after Unselect, which clears it.
    selecting = true;
}

void EditorCore::Unselect() {
    selecting = false;
    // The cursor does not move, so the undo record survives.
    SetSelection(cursor, cursor, CursorAt::End);
}

void EditorCore::ToggleInsert() {
    overwrite = !overwrite;
}

void EditorCore::Undo() {
    if (undoDeleted == 0 && undoInserted == 0) return;
    // Selects what was inserted since the record began and replaces it by what was deleted. After
    // typing "xy" over "abc", 2 bytes are selected and 3 come back.
    selectionStart = cursor - undoInserted;
    selectionEnd = cursor;
    const int n = undoDeleted;
    const int index = cursor + gapLength - n;
    // Cleared first so that the kept bytes are not counted twice. They are still intact in the
    // gap, and ReplaceSelection copies them out before writing because they lie in its own
    // storage.
    undoDeleted = 0;
    undoInserted = 0;
    ReplaceSelection(buffer.data(), index, n, UndoRecord::Skip, Inserted::Selected);
}

void EditorCore::BreakLine() {
    const int s = LineStartOf(cursor);
    int i = s;
    while (i < cursor && (CharAt(i) == ' ' || CharAt(i) == Tab))
        ++i;
    // The line break and the indentation go in as one edit, so a text too full for both
    // takes neither: no line break without its indentation, nor indentation inside the line.
    std::vector<std::uint8_t> inserted{CR, LF};
    if (autoIndent)
        for (int k = s; k < i; ++k)
            inserted.push_back(CharAt(k));
    InsertBytes(inserted.data(), static_cast<int>(inserted.size()), Inserted::Unselected);
}

EditorCore* ClipboardEditor = nullptr;

bool EditorCore::IsClipboardEditor() const {
    return this == ClipboardEditor;
}

bool EditorCore::CopyToClipboard() {
    if (ClipboardEditor == nullptr || ClipboardEditor == this) return false;
    // A clipboard that cannot take the text reports failure, so a cut keeps it here.
    // With nothing selected the clipboard keeps what it holds: a copy of nothing would
    // empty it, and a block cut to it earlier would be lost.
    const bool copied = SelectionNotEmpty() && ClipboardEditor->InsertFromEditor(*this);
    selecting = false;
    RequestRedraw(redrawStatus);
    return copied;
}

void EditorCore::CutToClipboard() {
    if (CopyToClipboard()) DeleteSelection();
}

void EditorCore::PasteFromClipboard() {
    // A clipboard with nothing selected has nothing to paste; pasting that would delete
    // the selection here.
    if (ClipboardEditor != nullptr && ClipboardEditor != this &&
        ClipboardEditor->SelectionNotEmpty())
        InsertFromEditor(*ClipboardEditor);
}

// ---- Buffer -------------------------------------------------------------------------

EditorCore::TextSpans EditorCore::TextParts() const {
    // Two views in text order, without copying. They point into the buffer, so an edit or cursor
    // move makes them stale.
    const auto before = static_cast<std::size_t>(cursor);
    const auto after = static_cast<std::size_t>(textLength - cursor);
    return {std::span(buffer.data(), before),
            std::span(buffer.data() + (capacity - static_cast<int>(after)), after)};
}

std::optional<std::span<std::uint8_t>> EditorCore::MakeRoomForText(int size) {
    // Forget the old text first, so that the resize moves nothing.
    cursor = textLength = undoDeleted = undoInserted = 0;
    selectionStart = selectionEnd = 0;
    gapLength = capacity;
    if (size > MaxBufferSize || !ResizeBuffer(size)) return std::nullopt;
    // With the cursor at 0 the whole text belongs behind the gap. textLength is still 0 here: once
    // the span is filled, ResetText(size) makes the bytes count as text.
    return std::span(buffer.data() + (capacity - size), static_cast<std::size_t>(size));
}

bool EditorCore::SetScrollOffsets(int column, int line) {
    // Requests no redraw; the result tells the caller whether the view moved.
    if (column == scrollColumn && line == scrollLine) return false;
    scrollColumn = column;
    scrollLine = line;
    return true;
}

int EditorCore::FirstViewLineOffset() {
    if (topLine != scrollLine) {
        topLineOffset = MoveByLines(topLineOffset, scrollLine - topLine);
        topLine = scrollLine;
    }
    return topLineOffset;
}

void EditorCore::ResetText(int length) {
    // Expects the text's length bytes to lie at the very end of the buffer already. Everything
    // else is derived from that, with an empty text counting as one line.
    textLength = length;
    gapLength = capacity - length;
    selectionStart = selectionEnd = cursor = 0;
    cursorColumn = cursorLine = 0;
    scrollColumn = scrollLine = 0;
    maxColumns = MaxColumns;
    lineCount = CountLineBreaks(std::span(buffer).subspan(static_cast<std::size_t>(gapLength),
                                                          static_cast<std::size_t>(length))) +
                1;
    topLine = topLineOffset = 0;
    cursorLineStart_ = 0;
    undoDeleted = undoInserted = 0;
    modified = false;
    RequestRedraw(redrawView);
}

bool EditorCore::LoadText(std::span<const std::uint8_t> text) {
    // Forget the old text first, so the resize moves nothing.
    cursor = textLength = undoDeleted = 0;
    const int size = static_cast<int>(text.size());
    if (text.size() > MaxBufferSize || !ResizeBuffer(size)) {
        // A failed load leaves a consistent empty editor, since the old text has already been
        // given up.
        ResetText(0);
        return false;
    }
    CopyBytes(buffer.data() + (capacity - size), text.data(), text.size());
    ResetText(size);
    return true;
}

bool EditorCore::ResizeBuffer(int n) {
    int size;
    // Sizes go in whole steps, so that most small edits cause no reallocation: BufferStep + 1
    // bytes take two steps, and no bytes still take one.
    if (n == 0)
        size = BufferStep;
    else if (n > 15 * BufferStep)  // the last step is 16 bytes short
        size = MaxBufferSize;
    else
        size = (n + BufferStep - 1) / BufferStep * BufferStep;
    if (size == capacity) return true;
    if (size > capacity) {
        try {
            buffer.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // The tail is the text behind the cursor plus the undo bytes in front of it, and it must stay
    // against the buffer's end. When growing, the storage is enlarged before the move; when
    // shrinking, it is cut after the move, or the tail would be lost.
    const int tail = textLength - cursor + undoDeleted;
    CopyBytes(buffer.data() + (static_cast<std::size_t>(size - tail)),
              buffer.data() + (static_cast<std::size_t>(capacity - tail)),
              static_cast<std::size_t>(tail));
    if (size < capacity) {
        buffer.resize(static_cast<std::size_t>(size));
    }
    capacity = size;
    gapLength = size - textLength;
    return true;
}

bool EditorCore::AllocateBuffer() {
    // Room for the first step, so that the first insertion does not reallocate.
    try {
        buffer.reserve(static_cast<std::size_t>(std::max(capacity, BufferStep)));
        buffer.resize(static_cast<std::size_t>(capacity));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void EditorCore::ReleaseBuffer() {
    buffer.clear();
    buffer.shrink_to_fit();
}

// ---- Redraw protocol ----------------------------------------------------------------

void EditorCore::Unlock() {
    if (lockDepth > 0) {
        --lockDepth;
        // Requests made under nested locks are drawn together when the outermost one is released.
        if (lockDepth == 0 && pendingRedraw != 0) ApplyRedraw();
    }
}

void EditorCore::RequestRedraw(std::uint8_t bits) {
    // Bits add up, so a later small request does not cancel a larger one still waiting.
    pendingRedraw |= bits;
    if (lockDepth == 0) ApplyRedraw();
}

// ---- Inspection ---------------------------------------------------------------------

std::vector<std::uint8_t> EditorCore::Text() const {
    std::vector<std::uint8_t> text;
    text.reserve(static_cast<std::size_t>(textLength));
    text.insert(text.end(), buffer.begin(), buffer.begin() + cursor);
    text.insert(text.end(), buffer.begin() + cursor + gapLength, buffer.begin() + capacity);
    return text;
}

// Recounts from the whole text what the editing methods keep up to date step by step. It copies
// and scans everything, so its cost grows with the text.
bool EditorCore::CheckInvariants() const {
    if (static_cast<int>(buffer.size()) != capacity) return false;
    if (capacity != textLength + gapLength) return false;
    // The undo bytes live inside the gap and cannot be more than it holds.
    if (textLength + undoDeleted > MaxBufferSize || undoDeleted > gapLength) return false;
    if (cursor < 0 || cursor > textLength) return false;
    if (!(0 <= selectionStart && selectionStart <= selectionEnd && selectionEnd <= textLength))
        return false;
    // ReplaceSelection and InsertFromEditor depend on this: a cursor inside the selection would
    // split it across the gap.
    if (cursor != selectionStart && cursor != selectionEnd) return false;
    if (undoInserted > cursor) return false;
    const std::vector<std::uint8_t> text = Text();
    if (lineCount != CountLineBreaks(text) + 1) return false;
    if (cursorLine != CountLineBreaks(std::span(text).first(static_cast<std::size_t>(cursor))))
        return false;
    if (cursorColumn != ColumnOf(LineStartOf(cursor), cursor)) return false;
    if (cursorLineStart_ != LineStartOf(cursor)) return false;
    // The remembered view line must be a true line start, or every line reached from it would be
    // off.
    if (topLineOffset > textLength || LineStartOf(topLineOffset) != topLineOffset) return false;
    if (topLine != CountLineBreaks(std::span(text).first(static_cast<std::size_t>(topLineOffset))))
        return false;
    return true;
}

}  // namespace ide::editor
