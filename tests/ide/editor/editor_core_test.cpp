// The editing engine without a screen: storage, position arithmetic, editing and undo.

#include "ide/editor/editor_core.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace ide::editor {
namespace {

using testing::Insert;
using testing::Load;
using testing::RecordingHook;
using testing::TextOf;

// Capacity is the need rounded up to a multiple of 4096, with one step as the minimum even for 0.
// 61441 would round up to 65536, so the last step is cut to 65520. The editor holds no text, so
// the gap fills the whole buffer.
TEST(EditorBuffer, ResizeStepsOf4096UpTo65520) {
    struct Row {
        int needed;
        int capacity;
    };
    const Row rows[] = {{0, 4096},      {1, 4096},      {4096, 4096},  {4097, 8192},
                        {61440, 61440}, {61441, 65520}, {65520, 65520}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.needed);
        EditorCore e;
        ASSERT_TRUE(e.ResizeBuffer(row.needed));
        EXPECT_EQ(e.Capacity(), row.capacity);
        EXPECT_EQ(e.GapLength(), row.capacity);
        EXPECT_TRUE(e.CheckInvariants());
    }
}

// An editor is valid before it owns any buffer, and an empty text counts as one line, not zero.
// The first insertion has to allocate, and its 3 bytes bring a full step of 4096.
TEST(EditorBuffer, NewEditorStartsWithoutCapacityAndGrowsOnFirstInsert) {
    EditorCore e;
    EXPECT_TRUE(e.IsValid());
    EXPECT_EQ(e.Capacity(), 0);
    EXPECT_EQ(e.LineCount(), 1);
    Insert(e, "abc");
    EXPECT_EQ(e.Capacity(), 4096);
    EXPECT_EQ(TextOf(e), "abc");
    EXPECT_TRUE(e.CheckInvariants());
}

// A resize has to carry three pieces: the text before the gap, the text after it, and the deleted
// bytes kept for undo. Losing the last piece would not show in the text at once, so the test
// proves it by undoing at the end.
TEST(EditorBuffer, ResizeKeepsTextAfterGapAndUndoArea) {
    EditorCore e;
    Load(e, "hello world");
    e.SetSelection(5, 11, CursorAt::Start);  // cursor at 5, " world" selected after it
    e.DeleteSelection();                     // " world" goes to the undo area
    ASSERT_EQ(e.UndoDeleted(), 6);
    ASSERT_TRUE(e.ResizeBuffer(5000));
    EXPECT_EQ(e.Capacity(), 8192);
    // The buffer holds 11 bytes here, 5 of text and 6 for undo. Asking for 10 is still enough,
    // because the smallest step is 4096.
    ASSERT_TRUE(e.ResizeBuffer(10));
    EXPECT_EQ(e.Capacity(), 4096);
    e.Undo();
    EXPECT_EQ(TextOf(e), "hello world");
}

// Capacity follows text plus undo bytes, not the text alone. 10000 bytes need three steps (12288).
// After the deletion 4000 + 6000 are still held, so nothing shrinks until the cursor move drops
// the undo bytes and 4000 fit in one step.
TEST(EditorBuffer, TrimsAfterEditsAndCursorMoves) {
    EditorCore e;
    Load(e, std::string(10000, 'a'));
    EXPECT_EQ(e.Capacity(), 12288);
    e.SetSelection(0, 6000, CursorAt::End);
    e.DeleteSelection();  // 6000 bytes move to the undo area: 10000 held
    EXPECT_EQ(e.Capacity(), 12288);
    e.MoveCursor(10, 0);  // the undo area is gone: 4000 bytes of text
    EXPECT_EQ(e.Capacity(), 4096);
    EXPECT_EQ(e.TextLength(), 4000);
    EXPECT_TRUE(e.CheckInvariants());
}

// A text with CR LF, a lone CR, a lone LF and a tab: "ab\r\ncd\ref\tg\nh".
class PositionTest : public ::testing::Test {
  protected:
    void SetUp() override { Load(e, "ab\r\ncd\ref\tg\nh"); }
    EditorCore e;
};

// A line ends at its CR, and the end offset excludes the CR. A CR LF pair or a lone CR breaks a
// line, but the lone LF at 11 does not, so the last line runs from 7 to 13. Offset 3 lies between
// CR and LF and counts as a line start of its own.
TEST_F(PositionTest, LineStartsAndEnds) {
    struct Row {
        int o, start, end;
    };
    // offsets: a0 b1 CR2 LF3 c4 d5 CR6 e7 f8 TAB9 g10 LF11 h12, length 13
    const Row rows[] = {{0, 0, 2}, {2, 0, 2},  {3, 3, 6},   {4, 4, 6},
                        {6, 4, 6}, {7, 7, 13}, {12, 7, 13}, {13, 7, 13}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.o);
        EXPECT_EQ(e.LineStartOf(row.o), row.start);
        EXPECT_EQ(e.LineEndOf(row.o), row.end);
    }
}

// Stepping must not stop between CR and LF, or an edit there would split the pair: from 2 the next
// character is 4, and back again. At the end of the text a step stays where it is, and the last
// line's next line is the end, 13.
TEST_F(PositionTest, CrLfIsOneStep) {
    EXPECT_EQ(e.NextCharOf(2), 4);
    EXPECT_EQ(e.PrevCharOf(4), 2);
    EXPECT_EQ(e.NextCharOf(6), 7);  // lone CR
    EXPECT_EQ(e.PrevCharOf(7), 6);
    EXPECT_EQ(e.NextCharOf(11), 12);  // lone LF is a character
    EXPECT_EQ(e.NextCharOf(13), 13);
    EXPECT_EQ(e.PrevCharOf(1), 0);
    EXPECT_EQ(e.NextLineOf(0), 4);
    EXPECT_EQ(e.NextLineOf(5), 7);
    EXPECT_EQ(e.NextLineOf(8), 13);
    EXPECT_EQ(e.PrevLineOf(7), 4);
    EXPECT_EQ(e.PrevLineOf(4), 0);
}

// The first argument of both calls is the start of the line, here 7, and columns count from 0.
// "ef" takes columns 0 and 1, the tab at offset 9 takes 2 to 7, and "g" is at 8. A column inside
// the tab maps back to the tab's own offset.
TEST_F(PositionTest, ColumnsCountTabsToNextMultipleOf8) {
    EXPECT_EQ(e.ColumnOf(7, 9), 2);
    EXPECT_EQ(e.ColumnOf(7, 10), 8);  // the tab at column 2 runs to 8
    EXPECT_EQ(e.ColumnOf(7, 11), 9);
    EXPECT_EQ(e.OffsetAtColumn(7, 8), 10);
    EXPECT_EQ(e.OffsetAtColumn(7, 5), 9);  // inside the tab: on the tab
    EXPECT_EQ(e.OffsetAtColumn(7, 2), 9);
    EXPECT_EQ(e.OffsetAtColumn(0, 50), 2);   // stops at the CR
    EXPECT_EQ(e.OffsetAtColumn(7, 50), 13);  // stops at the end
}

// Letters, digits and the underscore form words, so "bx_1" is one word. Blanks, the comma and line
// breaks are separators. Backwards the separators go first and then the word: from 16 over the
// blanks, the line break and "bx_1" to 8. With no further word the move ends at the text's end.
TEST(EditorPosition, WordsSkipWordThenSeparators) {
    EditorCore e;
    Load(e, "mov ax, bx_1\r\n  nop");
    EXPECT_EQ(e.NextWordOf(0), 4);
    EXPECT_EQ(e.NextWordOf(4), 8);
    EXPECT_EQ(e.NextWordOf(8), 16);  // across the line break to "nop"
    EXPECT_EQ(e.PrevWordOf(16), 8);
    EXPECT_EQ(e.PrevWordOf(6), 4);
    EXPECT_EQ(e.PrevWordOf(3), 0);
    EXPECT_EQ(e.NextWordOf(16), e.TextLength());
}

// The column is measured on the screen, not in bytes. From offset 9 two lines down, the tab covers
// columns 0 to 7 and "x" column 8, so column 9 is offset 18. A move past the first or last line
// gives up the column and goes to the very start or end of the text.
TEST(EditorPosition, MoveByLinesKeepsColumnAndStopsAtTheEnds) {
    EditorCore e;
    Load(e, "first line\r\nab\r\n\tx\r\nlast line");
    // offsets: line 0 at 0, line 1 at 12, line 2 at 16, line 3 at 20
    EXPECT_EQ(e.MoveByLines(5, -1), 0);  // up from the first line: offset 0
    EXPECT_EQ(e.MoveByLines(0, -3), 0);
    EXPECT_EQ(e.MoveByLines(25, 1), e.TextLength());  // down from the last line
    EXPECT_EQ(e.MoveByLines(5, 1), 14);               // column 5 on "ab": its end
    EXPECT_EQ(e.MoveByLines(5, 2), 16);               // column 5 inside the tab
    EXPECT_EQ(e.MoveByLines(9, 2), 18);               // column 9 after "\tx"
    EXPECT_EQ(e.MoveByLines(18, 1), 20 + 9);          // column 9 of the last line
    EXPECT_EQ(e.MoveByLines(25, -3), 5);
    EXPECT_EQ(e.MoveByLines(25, -100), 0);
}

TEST(EditorEditing, ReplaceTracksLinesColumnsAndRedraw) {
    struct Probe : EditorCore {
        // Stands in for the drawing of a view: it notes the pending flags and then clears them, so
        // that each entry holds only what was asked for since the one before.
        void ApplyRedraw() override {
            redraws.push_back(PendingRedraw());
            ClearPendingRedraw();
        }
        std::vector<int> redraws;
    } e;
    Load(e, "one\r\ntwo\r\nthree");
    e.redraws.clear();
    e.MoveCursor(7, 0);  // "tw|o"
    Insert(e, "X");
    // A change within one line redraws that line. The line break inserted below moves the lines
    // under it, so it needs the whole view.
    EXPECT_EQ(e.redraws.back(), redrawLine);
    EXPECT_EQ(e.CursorLine(), 1);
    EXPECT_EQ(e.CursorColumn(), 3);
    Insert(e, "\r\n");
    EXPECT_EQ(e.redraws.back(), redrawView);
    EXPECT_EQ(e.LineCount(), 4);
    EXPECT_EQ(e.CursorLine(), 2);
    EXPECT_EQ(e.CursorColumn(), 0);
    EXPECT_TRUE(e.Modified());
    // The text is now "one", "twX", "o", "three" with the cursor at the start of "o". Deleting
    // back to 0 takes two breaks, so both the line count (4 to 2) and the cursor line (2 to 0)
    // must drop by two.
    e.MoveCursor(0, selExtend);  // select back to the start, over two line breaks
    e.DeleteSelection();
    EXPECT_EQ(TextOf(e), "o\r\nthree");
    EXPECT_EQ(e.CursorLine(), 0);
    EXPECT_EQ(e.LineCount(), 2);
    EXPECT_TRUE(e.CheckInvariants());
}

// Locks nest. Requests made while locked are gathered as flags, and the Unlock that brings the
// depth to 0 applies them in a single call.
TEST(EditorEditing, RedrawsOnceAtTheOutermostUnlock) {
    struct Probe : EditorCore {
        void ApplyRedraw() override {
            redraws.push_back(PendingRedraw());
            ClearPendingRedraw();
        }
        std::vector<int> redraws;
    } e;
    e.redraws.clear();
    e.Lock();
    e.Lock();
    Insert(e, "a");
    e.RequestRedraw(redrawStatus);
    e.Unlock();
    EXPECT_TRUE(e.redraws.empty());
    e.Unlock();
    ASSERT_EQ(e.redraws.size(), 1u);
    // The line flag comes from the insertion, the status flag from the explicit request; the
    // second is added to the first and does not replace it.
    EXPECT_EQ(e.redraws[0], redrawLine | redrawStatus);
    e.Unlock();  // an extra Unlock stays at depth 0
    EXPECT_EQ(e.LockDepth(), 0);
    EXPECT_EQ(e.redraws.size(), 1u);
}

TEST(EditorEditing, ScrollLineFollowsDeletedLinesAbove) {
    struct Tall : EditorCore {
        int ViewHeight() const override { return 3; }
    } e;
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line\r\n";
    Load(e, text);
    e.ScrollToPosition(0, 10);
    e.MoveCursor(6 * 12, 0);         // line 12
    e.MoveCursor(6 * 2, selExtend);  // select lines 2 .. 11
    e.DeleteSelection();
    EXPECT_EQ(e.CursorLine(), 2);
    EXPECT_EQ(e.ScrollLine(), 2);  // lowered by the lines removed, not below the cursor
    EXPECT_EQ(e.LineCount(), 11);
}

// With the cursor at the start the deleted text lies after it, with the cursor at the end before
// it. Undo must put both back at offset 6 and leaves the cursor at the end of the restored text in
// either case. Each pass ends with the original text, so the next can start from it.
TEST(EditorUndo, DeleteSelectionThenUndoRestoresItSelected) {
    EditorCore e;
    Load(e, "alpha beta gamma");
    for (CursorAt at : {CursorAt::Start, CursorAt::End}) {
        SCOPED_TRACE(at == CursorAt::Start ? "cursor at start" : "cursor at end");
        e.SetSelection(6, 11, at);
        e.DeleteSelection();
        EXPECT_EQ(TextOf(e), "alpha gamma");
        e.Undo();
        EXPECT_EQ(TextOf(e), "alpha beta gamma");
        EXPECT_EQ(e.SelectionStart(), 6);
        EXPECT_EQ(e.SelectionEnd(), 11);
        EXPECT_EQ(e.Cursor(), 11);
        e.Undo();  // the second Undo does nothing
        EXPECT_EQ(TextOf(e), "alpha beta gamma");
        EXPECT_EQ(e.SelectionStart(), 6);
        EXPECT_TRUE(e.CheckInvariants());
    }
}

// Backspacing over characters just typed cancels them instead of saving them for undo. Of "xyz"
// only "x" is left to take back, so Undo restores nothing, selects nothing and returns the cursor
// to 1.
TEST(EditorUndo, TypingThenBackspacesThenUndo) {
    EditorCore e;
    Load(e, "abc");
    e.MoveCursor(1, 0);
    Insert(e, "x");
    Insert(e, "y");
    Insert(e, "z");
    e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
    e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
    EXPECT_EQ(TextOf(e), "axbc");
    e.Undo();
    EXPECT_EQ(TextOf(e), "abc");
    EXPECT_FALSE(e.SelectionNotEmpty());
    EXPECT_EQ(e.Cursor(), 1);
}

// One Undo covers the whole run of edits at the cursor. It removes the typed "ORLD" and brings
// back "orld", which four separate backspaces took from right to left, in text order and selected
// from 8 to 12.
TEST(EditorUndo, BackspaceOverOldTextAndTypingUndoTogether) {
    EditorCore e;
    Load(e, "hello\r\nworld");
    e.MoveCursor(12, 0);
    for (int i = 0; i < 4; ++i)
        e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
    EXPECT_EQ(TextOf(e), "hello\r\nw");
    Insert(e, "ORLD");
    e.DeleteSpan(e.Cursor(), e.NextCharOf(e.Cursor()),
                 Deletion::SelectionFirst);  // nothing after: no change
    e.Undo();
    EXPECT_EQ(TextOf(e), "hello\r\nworld");
    EXPECT_EQ(e.SelectionStart(), 8);
    EXPECT_EQ(e.SelectionEnd(), 12);
}

// The undo record belongs to the cursor's place, so a move discards it. Load leaves the cursor at
// 0, which puts "x" first, and after the move to 3 it can no longer be undone.
TEST(EditorUndo, NothingAfterTheCursorMoved) {
    EditorCore e;
    Load(e, "abc");
    Insert(e, "x");
    e.MoveCursor(3, 0);
    EXPECT_EQ(e.UndoInserted(), 0);
    e.Undo();
    EXPECT_EQ(TextOf(e), "xabc");
}

// Backspace after the pair and Delete before it both span offsets 2 to 4. Removing only one of the
// two bytes would leave a stray CR or LF in the text.
TEST(EditorEditing, CrLfIsOneStepForBackspaceAndDelete) {
    EditorCore e;
    Load(e, "ab\r\ncd");
    e.MoveCursor(4, 0);
    e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
    EXPECT_EQ(TextOf(e), "abcd");
    EXPECT_EQ(e.LineCount(), 1);
    Load(e, "ab\r\ncd");
    e.MoveCursor(2, 0);
    e.DeleteSpan(e.Cursor(), e.NextCharOf(e.Cursor()), Deletion::SelectionFirst);
    EXPECT_EQ(TextOf(e), "abcd");
    e.MoveCursor(0, 0);
    e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(),
                 Deletion::SelectionFirst);  // at offset 0: nothing
    EXPECT_EQ(TextOf(e), "abcd");
}

// SelectionFirst lets a selection override the span passed in. With the cursor at 3 a backspace
// names the span 2 to 3, yet "345" goes and the "2" stays.
TEST(EditorEditing, BackspaceAndDeleteTakeTheSelectionWhereverTheCursorIs) {
    EditorCore e;
    for (bool backspace : {true, false}) {
        for (CursorAt at : {CursorAt::Start, CursorAt::End}) {
            SCOPED_TRACE(::testing::Message() << backspace << (at == CursorAt::Start));
            Load(e, "0123456789");
            e.SetSelection(3, 6, at);
            if (backspace)
                e.DeleteSpan(e.PrevCharOf(e.Cursor()), e.Cursor(), Deletion::SelectionFirst);
            else
                e.DeleteSpan(e.Cursor(), e.NextCharOf(e.Cursor()), Deletion::SelectionFirst);
            EXPECT_EQ(TextOf(e), "0126789");
            EXPECT_EQ(e.Cursor(), 3);
        }
    }
}

// SpanOnly deletes exactly the given span. Here it is 0 to 17 around a cursor at 9, so 9 bytes go
// from before the cursor and 8 from after it, and Undo has to join the two parts in the right
// order.
TEST(EditorEditing, DeleteSpanRemovesBothSidesOfTheCursor) {
    EditorCore e;
    Load(e, "  indented line\r\nnext");
    e.MoveCursor(9, 0);
    e.DeleteSpan(e.LineStartOf(e.Cursor()), e.NextLineOf(e.Cursor()),
                 Deletion::SpanOnly);  // ecDeleteLine
    EXPECT_EQ(TextOf(e), "next");
    e.Undo();
    EXPECT_EQ(TextOf(e), "  indented line\r\nnext");
}

// Only the blanks left of the cursor are repeated. At 2, inside an indentation of 4, two blanks
// are copied and the two that followed the cursor move down with the text, so "abcde" keeps its
// indentation. At 0 there is nothing to copy.
TEST(EditorEditing, BreakLineRepeatsTheIndentationBeforeTheCursor) {
    struct Row {
        const char* name;
        int cursor;
        bool autoIndent;
        const char* result;
    };
    const Row rows[] = {
        {"end of line", 9, true, "    abcde\r\n    \r\nx"},
        {"inside indentation", 2, true, "  \r\n    abcde\r\nx"},
        {"no auto-indent", 9, false, "    abcde\r\n\r\nx"},
        {"line start", 0, true, "\r\n    abcde\r\nx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorCore e;
        Load(e, "    abcde\r\nx");
        e.SetAutoIndent(row.autoIndent);
        e.MoveCursor(row.cursor, 0);
        e.BreakLine();
        EXPECT_EQ(TextOf(e), row.result);
        EXPECT_EQ(e.CursorLine(), 1);
        EXPECT_EQ(e.LineCount(), 3);
        EXPECT_TRUE(e.CheckInvariants());
    }
}

// Extending keeps the end opposite the cursor fixed. The anchor stays at 3 when the cursor goes
// from 6 to 1, so the selection turns over and the cursor becomes its start. A move without
// selExtend drops the selection.
TEST(EditorSelection, MoveCursorExtendsFromTheFarEnd) {
    EditorCore e;
    Load(e, "0123456789");
    e.MoveCursor(3, 0);
    e.MoveCursor(6, selExtend);
    EXPECT_EQ(e.SelectionStart(), 3);
    EXPECT_EQ(e.SelectionEnd(), 6);
    EXPECT_EQ(e.Cursor(), 6);
    e.MoveCursor(1, selExtend);  // crosses the anchor
    EXPECT_EQ(e.SelectionStart(), 1);
    EXPECT_EQ(e.SelectionEnd(), 3);
    EXPECT_EQ(e.Cursor(), 1);
    e.MoveCursor(5, 0);
    EXPECT_FALSE(e.SelectionNotEmpty());
    EXPECT_EQ(e.Cursor(), 5);
}

// The anchor is the start of the line first clicked, offset 5. Dragging down includes that line
// and the one under the mouse, 5 to 15. Dragging up ends at the anchor, so the clicked line itself
// is left out.
TEST(EditorSelection, WholeLinesRunFromLineStartToNextLineStart) {
    EditorCore e;
    Load(e, "aaa\r\nbbb\r\nccc\r\nddd");
    e.MoveCursor(6, selWholeLines);  // a double click on line 1
    EXPECT_EQ(e.SelectionStart(), 5);
    EXPECT_EQ(e.SelectionEnd(), 10);
    e.MoveCursor(11, selExtend | selWholeLines);  // dragged down to line 2
    EXPECT_EQ(e.SelectionStart(), 5);
    EXPECT_EQ(e.SelectionEnd(), 15);
    e.MoveCursor(1, selExtend | selWholeLines);  // dragged up to line 0: above the anchor
    EXPECT_EQ(e.SelectionStart(), 0);
    EXPECT_EQ(e.SelectionEnd(), 5);
    EXPECT_EQ(e.Cursor(), 0);
}

// The text ends with a break, so its last line is empty and starts at 10, the end of the text.
// There is no following line start to reach, and the selection must stay empty rather than take in
// "bbb".
TEST(EditorSelection, ADoubleClickOnTheEmptyLastLineSelectsNothingAboveIt) {
    EditorCore e;
    Load(e, "aaa\r\nbbb\r\n");
    e.MoveCursor(10, selWholeLines);
    EXPECT_EQ(e.SelectionStart(), 10);
    EXPECT_EQ(e.SelectionEnd(), 10);
    e.MoveCursor(1, selExtend | selWholeLines);  // dragged up from there to line 0
    EXPECT_EQ(e.SelectionStart(), 0);
    EXPECT_EQ(e.SelectionEnd(), 10);
}

// Beginning a selection drops the existing one and only switches a mode on. An edit or Unselect
// switches it off again.
TEST(EditorSelection, BeginSelectionAndUnselect) {
    EditorCore e;
    Load(e, "abc");
    e.SetSelection(0, 2, CursorAt::End);
    e.BeginSelection();
    EXPECT_TRUE(e.Selecting());
    EXPECT_FALSE(e.SelectionNotEmpty());
    Insert(e, "x");  // a change of the text ends it
    EXPECT_FALSE(e.Selecting());
    e.BeginSelection();
    e.Unselect();
    EXPECT_FALSE(e.Selecting());
}

// The ceiling is 65520 bytes for text and undo together. A refused insertion reports dlgNoMemory
// and leaves text, cursor and modified flag alone. After one byte is deleted, 65519 of text and 1
// for undo fill the buffer again, so the next insertion is refused too.
TEST(EditorLimits, ATextOf65520BytesAcceptsNothingMore) {
    RecordingHook hook;
    EditorCore e;
    ASSERT_TRUE(e.LoadText(testing::Bytes(std::string(MaxBufferSize, 'a'))));
    e.MoveCursor(100, 0);
    Insert(e, "b");
    EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
    EXPECT_EQ(e.TextLength(), MaxBufferSize);
    EXPECT_EQ(e.Cursor(), 100);
    EXPECT_EQ(TextOf(e), std::string(MaxBufferSize, 'a'));
    EXPECT_FALSE(e.Modified());
    // Deleting still works; the deleted byte then fills the room for undo.
    e.DeleteSpan(e.Cursor(), e.NextCharOf(e.Cursor()), Deletion::SelectionFirst);
    EXPECT_EQ(e.TextLength(), MaxBufferSize - 1);
    Insert(e, "c");
    EXPECT_EQ(hook.codes().size(), 2u);
    EXPECT_EQ(e.TextLength(), MaxBufferSize - 1);
}

// Here 65510 bytes of text and 10 for undo leave no room for "b". The refusal must also spare the
// undo record, or the Undo that follows could not restore the ten bytes.
TEST(EditorLimits, DeletedTextInTheUndoAreaCountsTowardsTheCeiling) {
    RecordingHook hook;
    EditorCore e;
    ASSERT_TRUE(e.LoadText(testing::Bytes(std::string(MaxBufferSize, 'a'))));
    e.SetSelection(0, 10, CursorAt::Start);
    e.DeleteSelection();  // 10 bytes go to the undo area
    Insert(e, "b");
    EXPECT_EQ(hook.codes().size(), 1u);
    EXPECT_EQ(e.TextLength(), MaxBufferSize - 10);
    e.Undo();
    EXPECT_EQ(TextOf(e), std::string(MaxBufferSize, 'a'));
}

TEST(EditorLimits, EnterInAFullTextIsLineBreakAndIndentationOrNothing) {
    struct Row {
        const char* name;
        const char* indent;
        int room;
    };
    const Row rows[] = {
        {"the indentation alone would fit", "\t", 1},
        {"the line break alone would fit", "\t\t\t", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingHook hook;
        EditorCore e;
        const std::string line = std::string(row.indent) + "x";
        const std::string text = line + std::string(MaxBufferSize - row.room - line.size(), 'a');
        ASSERT_TRUE(e.LoadText(testing::Bytes(text)));
        e.SetAutoIndent(true);
        e.MoveCursor(static_cast<int>(line.size()), 0);
        e.BreakLine();
        EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
        EXPECT_EQ(TextOf(e), text);
        EXPECT_EQ(e.Cursor(), static_cast<int>(line.size()));
        EXPECT_FALSE(e.Modified());
    }
}

TEST(EditorLimits, AFailedEnlargementChangesNothing) {
    struct Starved : EditorCore {
        bool ResizeBuffer(int needed) override {
            // Only growth is refused; requests within the present capacity go on to the real
            // resize.
            if (needed > Capacity() && refuse) return false;
            return EditorCore::ResizeBuffer(needed);
        }
        bool refuse = false;
    } e;
    RecordingHook hook;
    Load(e, "0123456789");
    e.SetSelection(2, 4, CursorAt::End);
    // Set after the load, which itself has to grow the buffer from nothing. The 5000 bytes below
    // exceed the 4096 held, so the insertion cannot avoid asking for more.
    e.refuse = true;
    const std::string big(5000, 'x');
    Insert(e, big);
    EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
    EXPECT_EQ(TextOf(e), "0123456789");
    // The cursor stays where it was and the selection collapses there.
    EXPECT_EQ(e.Cursor(), 4);
    EXPECT_EQ(e.SelectionStart(), 4);
    EXPECT_EQ(e.SelectionEnd(), 4);
    EXPECT_TRUE(e.CheckInvariants());
}

// The clipboard is an ordinary editor reached through ClipboardEditor. What it receives stays
// selected there, so the next copy replaces it instead of adding to it, and a paste takes that
// selection.
TEST(EditorClipboard, CopyCutPasteThroughTheClipboardEditor) {
    EditorCore clip;
    clip.SetUndoEnabled(false);
    testing::ClipboardScope scope(&clip);
    EditorCore e;
    Load(e, "one two three");
    e.BeginSelection();  // Ctrl+K B, then the selection
    e.SetSelection(4, 8, CursorAt::End);
    ASSERT_TRUE(e.Selecting());
    ASSERT_TRUE(e.CopyToClipboard());
    EXPECT_FALSE(e.Selecting());
    EXPECT_EQ(TextOf(clip), "two ");
    EXPECT_EQ(clip.SelectionStart(), 0);  // the clipboard keeps what it got selected
    EXPECT_EQ(clip.SelectionEnd(), 4);
    EXPECT_FALSE(clip.Modified());
    // The copy left the selection in place, so the cut works on the same four bytes.
    e.CutToClipboard();  // replaces the clipboard's selection
    EXPECT_EQ(TextOf(clip), "two ");
    EXPECT_EQ(TextOf(e), "one three");
    e.MoveCursor(e.TextLength(), 0);
    e.PasteFromClipboard();
    EXPECT_EQ(TextOf(e), "one threetwo ");
    EXPECT_FALSE(e.SelectionNotEmpty());
    // The clipboard itself neither copies to nor pastes from itself.
    EXPECT_FALSE(clip.CopyToClipboard());
    clip.PasteFromClipboard();
    EXPECT_EQ(TextOf(clip), "two ");
    // With no clipboard editor a copy reports failure and a paste leaves the text as it is.
    ClipboardEditor = nullptr;
    EXPECT_FALSE(e.CopyToClipboard());
    e.PasteFromClipboard();
    EXPECT_EQ(TextOf(e), "one threetwo ");
}

TEST(EditorClipboard, CopyOrCutWithNothingSelectedKeepsTheClipboard) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        EditorCore clip;
        clip.SetUndoEnabled(false);
        testing::ClipboardScope scope(&clip);
        EditorCore e;
        Load(e, "one two three");
        e.SetSelection(4, 8, CursorAt::End);
        e.CutToClipboard();
        e.MoveCursor(e.TextLength(), 0);  // the cut can no longer be undone
        if (cut)
            e.CutToClipboard();
        else
            EXPECT_FALSE(e.CopyToClipboard());
        EXPECT_EQ(TextOf(clip), "two ");
        EXPECT_TRUE(clip.SelectionNotEmpty());
        e.PasteFromClipboard();
        EXPECT_EQ(TextOf(e), "one threetwo ");
    }
}

TEST(EditorClipboard, APasteFromAClipboardWithNothingSelectedKeepsTheSelection) {
    EditorCore clip;
    clip.SetUndoEnabled(false);
    testing::ClipboardScope scope(&clip);
    Load(clip, "typed into the clipboard window, not selected");
    EditorCore e;
    Load(e, "one two three");
    e.SetSelection(4, 8, CursorAt::End);
    e.PasteFromClipboard();
    EXPECT_EQ(TextOf(e), "one two three");
    EXPECT_EQ(e.SelectionStart(), 4);
    EXPECT_EQ(e.SelectionEnd(), 8);
    EXPECT_FALSE(e.Modified());
}

// A cut may delete only after the copy has succeeded. The clipboard has room for 5 more bytes and
// no selection to give up, so the 10 bytes are refused and both texts stay whole.
TEST(EditorClipboard, ACutTheClipboardCannotTakeKeepsTheText) {
    RecordingHook hook;
    EditorCore clip;
    clip.SetUndoEnabled(false);
    testing::ClipboardScope scope(&clip);
    // Text typed into the clipboard window, not selected: it stays when a copy arrives.
    ASSERT_TRUE(clip.LoadText(testing::Bytes(std::string(MaxBufferSize - 5, 'c'))));
    EditorCore e;
    Load(e, "0123456789");
    e.SetSelection(0, 10, CursorAt::End);
    e.CutToClipboard();
    EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
    EXPECT_EQ(TextOf(e), "0123456789");
    EXPECT_EQ(clip.TextLength(), MaxBufferSize - 5);
}

}  // namespace
}  // namespace ide::editor
