// Input lines: editing keys, selection by Shift and mouse, scrolling, maximum length,
// overwrite, the data record and the upper-case picture.

#include "tui/input_line.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/validator.h"

using namespace tui;

namespace {

class InputLineTest : public tuitest::DialogTest {
  protected:
    InputLine* AddLine(int maxLength, int width = 20) {
        return dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 2 + width, 3), maxLength));
    }
};

TEST_F(InputLineTest, TypingAndEditingKeys) {
    auto* line = AddLine(30);
    Start();
    Type("hello");
    EXPECT_EQ(line->Text(), "hello");
    EXPECT_EQ(line->CursorPos(), 5);
    Key(kbHome);
    Type("X");
    EXPECT_EQ(line->Text(), "Xhello");
    Key(kbEnd);
    Key(kbBack);
    Run();
    EXPECT_EQ(line->Text(), "Xhell");
    Key(kbHome);
    Key(kbDel);
    Key(kbRight);
    Key(kbRight);
    Run();
    EXPECT_EQ(line->Text(), "hell");
    EXPECT_EQ(line->CursorPos(), 2);
    Key(kbIns);  // overwrite
    Type("LL");
    EXPECT_TRUE(line->Overwrite());
    EXPECT_EQ(line->Text(), "heLL");
    Type("o");  // at the end overwrite appends
    EXPECT_EQ(line->Text(), "heLLo");
    Key(kbCtrlY);
    Run();
    EXPECT_EQ(line->Text(), "");
    // The text shows one column in from the left edge.
    Type("abc");
    EXPECT_EQ(Text(At(3, 2).x, At(3, 2).y, 3), "abc");
}

TEST_F(InputLineTest, MaximumLength) {
    auto* line = AddLine(4);
    Start();
    Type("abcdef");
    EXPECT_EQ(line->Text(), "abcd");
    Key(kbHome);
    Type("Z");
    EXPECT_EQ(line->Text(), "abcd");
}

TEST_F(InputLineTest, APasteTypesItsCharactersUpToTheFirstLineBreak) {
    // Typed at the cursor, in front of an "x" typed before.  The lines are long enough
    // for the whole paste, so only the line break can stop it; the last row shows the
    // maximum length stopping it too.  A tab is not a character of a line.
    const struct {
        int maxLength;
        const char* paste;
        const char* text;
        int cursor;
    } cases[] = {
        {30, "a\tbcd\r\nsecond line", "abcdx", 4},
        {30, "one\ntwo", "onex", 3},
        {30, "one\rtwo", "onex", 3},
        {8, "a\tbcdefghij\r\nsecond line", "abcdefgx", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paste);
        auto* line = AddLine(c.maxLength);
        Start();
        Type("x");
        Key(kbHome);
        term.PushPaste(c.paste);
        Run();
        EXPECT_EQ(line->Text(), c.text);
        EXPECT_EQ(line->CursorPos(), c.cursor);
        dialog->Remove(line);  // the next row starts with a line of its own
    }
}

TEST_F(InputLineTest, ShiftSelectionAndReplacing) {
    auto* line = AddLine(30);
    Start();
    Type("one two");
    Key(kbHome);
    Key(kbRight, platform::shift::LeftShift);
    Key(kbRight, platform::shift::LeftShift);
    Key(kbRight, platform::shift::LeftShift);
    Run();
    EXPECT_EQ(line->SelStart(), 0);
    EXPECT_EQ(line->SelEnd(), 3);
    Type("1");
    EXPECT_EQ(line->Text(), "1 two");
    Key(kbEnd, platform::shift::LeftShift);
    Run();
    EXPECT_EQ(line->SelStart(), 1);
    EXPECT_EQ(line->SelEnd(), 5);
    Key(kbDel);
    Run();
    EXPECT_EQ(line->Text(), "1");
    // A plain cursor key drops the selection.
    Type("234");
    Key(kbHome, platform::shift::LeftShift);
    Key(kbLeft);
    Run();
    EXPECT_EQ(line->SelStart(), line->SelEnd());
}

TEST_F(InputLineTest, FocusSelectsAllSoTypingReplaces) {
    auto* first = AddLine(30);
    auto* second = dialog->Insert(std::make_unique<InputLine>(Rect(2, 4, 22, 5), 30));
    Start();
    Type("first");
    Key(kbTab);
    Type("second");
    Key(kbShiftTab);
    Run();
    EXPECT_EQ(first->SelStart(), 0);
    EXPECT_EQ(first->SelEnd(), 5);
    Type("new");
    EXPECT_EQ(first->Text(), "new");
    EXPECT_EQ(second->Text(), "second");
}

TEST_F(InputLineTest, ScrollsSidewaysWithArrowMarks) {
    auto* line = AddLine(60, 10);  // 8 text columns between the arrow columns
    Start();
    Type("abcdefghijklmnop");
    const Point p = At(2, 2);
    EXPECT_GT(line->FirstPos(), 0);
    EXPECT_EQ(term.CharAt(p.x, p.y), 0x11);  // more text to the left
    EXPECT_EQ(Text(p.x + 1, p.y, 8), "ijklmnop");
    EXPECT_EQ(term.CursorX(), p.x + 1 + 8);  // behind the text, in the arrow column
    Key(kbLeft);
    Run();
    EXPECT_EQ(line->FirstPos(), 8);  // on the "p": no scrolling needed
    EXPECT_EQ(term.CursorX(), p.x + 1 + 7);
    Key(kbHome);
    Run();
    EXPECT_EQ(line->FirstPos(), 0);
    EXPECT_EQ(Text(p.x + 1, p.y, 8), "abcdefgh");
    EXPECT_EQ(term.CharAt(p.x + 9, p.y), 0x10);  // more text to the right
}

// A text exactly as wide as the line's text columns shows whole, with the cursor behind
// it in the arrow column, whether it was typed or handed over as data (a 3-character
// extension in a 5-column line, a 2-digit tab size in a 4-column one).
TEST_F(InputLineTest, TextThatFitsIsNeverScrolled) {
    auto* typed = AddLine(3, 5);
    auto* given = dialog->Insert(std::make_unique<InputLine>(Rect(2, 4, 6, 5), 2));
    Start();
    Type("DOC");
    const std::uint8_t data[] = {2, '1', '0'};
    given->SetData(data);
    Run();
    EXPECT_EQ(typed->FirstPos(), 0);
    EXPECT_EQ(Text(At(2, 2).x, At(2, 2).y, 5), " DOC ");
    EXPECT_EQ(term.CursorX(), At(2, 2).x + 4);
    EXPECT_EQ(given->FirstPos(), 0);
    EXPECT_EQ(Text(At(2, 4).x, At(2, 4).y, 4), " 10 ");
}

TEST_F(InputLineTest, MouseClickDragAndDoubleClick) {
    auto* line = AddLine(30);
    Start();
    Type("abcdefgh");
    Click(2 + 1 + 3, 2);  // on "d"
    EXPECT_EQ(line->CursorPos(), 3);
    EXPECT_EQ(line->SelStart(), line->SelEnd());
    // Drag from "b" to "f".
    const Point from = At(2 + 1 + 1, 2), to = At(2 + 1 + 5, 2);
    term.PushMouse(platform::InputKind::MouseDown, from.x, from.y);
    term.PushMouse(platform::InputKind::MouseMove, to.x, to.y);
    term.PushMouse(platform::InputKind::MouseUp, to.x, to.y, 0);
    Run();
    EXPECT_EQ(line->SelStart(), 1);
    EXPECT_EQ(line->SelEnd(), 5);
    now += 1000;
    Click(2 + 1 + 2, 2, true);
    EXPECT_EQ(line->SelStart(), 0);
    EXPECT_EQ(line->SelEnd(), 8);
}

TEST_F(InputLineTest, DataRecordIsLengthByteAndText) {
    auto* line = AddLine(5);
    EXPECT_EQ(line->DataSize(), 6u);
    const std::uint8_t in[6] = {3, 'a', 'b', 'c', 'x', 'y'};
    line->SetData(in);
    EXPECT_EQ(line->Text(), "abc");
    std::uint8_t out[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    line->GetData(out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 1, 3), "abc");
    // A length byte beyond the maximum is cut to it.
    const std::uint8_t tooLong[6] = {200, '1', '2', '3', '4', '5'};
    line->SetData(tooLong);
    EXPECT_EQ(line->Text(), "12345");
}

TEST_F(InputLineTest, UpperCasePicture) {
    auto* line = AddLine(30);
    line->SetValidator(std::make_unique<PictureValidator>("*!"));
    Start();
    Type("c:\\tools");
    EXPECT_EQ(line->Text(), "C:\\TOOLS");
    Key(kbHome);
    Type("x");
    EXPECT_EQ(line->Text(), "XC:\\TOOLS");
}

TEST_F(InputLineTest, RefusedInputIsUndone) {
    auto* line = AddLine(30);
    line->SetValidator(std::make_unique<PictureValidator>("###"));
    Start();
    Type("1a2b34");
    EXPECT_EQ(line->Text(), "123");
}

}  // namespace
