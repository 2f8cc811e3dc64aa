// The editor as a user meets it: keys and mouse through the headless terminal, the
// screen read back as cells.

#include <gtest/gtest.h>

#include "editor_view_fixture.h"
#include "ide/commands/commands.h"
#include "tui/keys.h"

namespace ide::editor {
namespace {

using namespace tui;
using platform::InputKind;
using testing::EditorViewTest;

constexpr std::uint8_t Shift = platform::shift::LeftShift;

std::string NumberedLines(int count, const char* prefix = "line") {
    std::string text;
    char buf[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, "%s%02d\r\n", prefix, i);
        text += buf;
    }
    return text;
}

// A clipboard editor outside any window, as the application keeps one hidden.
class EditorClipboardTest : public EditorViewTest {
  protected:
    EditorClipboardTest() : clip(Rect{0, 0, 20, 5}, nullptr, nullptr, nullptr, 0) {
        clip.SetUndoEnabled(false);
        ClipboardEditor = &clip;
    }
    TextEditor clip;
};

TEST_F(EditorViewTest, TypingShowsTheTextAndMovesTheCursor) {
    Type("mov ax, 1");
    Key(kbEnter);
    Type("ret");
    Run();
    EXPECT_EQ(Text(), "mov ax, 1\r\nret");
    EXPECT_EQ(Row(0).substr(0, 10), "mov ax, 1 ");
    EXPECT_EQ(Row(1).substr(0, 4), "ret ");
    EXPECT_EQ(term.CursorX(), Screen(3, 1).x);
    EXPECT_EQ(term.CursorY(), Screen(3, 1).y);
    EXPECT_EQ(term.Cursor(), platform::CursorShape::Underline);
    EXPECT_EQ(indicator->where.x, 3);
    EXPECT_EQ(indicator->where.y, 1);
    EXPECT_TRUE(indicator->modified);
    EXPECT_TRUE(indicator->GetState(state::Visible));  // shown while the editor is active
}

TEST_F(EditorViewTest, TypingPastColumn256OfALongLineIsSeen) {
    // A line of 1000 characters (and one of tabs, 4000 columns): End and typing there
    // show the cursor and the new text, and the scroll bar reaches that far.
    for (const std::string& line : {std::string(1000, 'x'), std::string(500, '\t')}) {
        SCOPED_TRACE(line.size());
        Load(line + "\r\nnext");
        Key(kbEnd);
        Type("END");
        Run();
        const int column = editor->CursorColumn();
        EXPECT_GT(column, MaxColumns);
        EXPECT_EQ(term.CursorX(), Screen(column - editor->ScrollColumn(), 0).x);
        EXPECT_EQ(Row(0).substr(static_cast<std::size_t>(column - editor->ScrollColumn() - 3), 3),
                  "END");
        EXPECT_GE(editor->hScrollBar->MaxValue(), column - Width + 1);
    }
}

TEST_F(EditorViewTest, CodePage437BytesAreTypedAndShownAsTheyAre) {
    Key(0x0081);  // u with diaeresis, as the backend delivers a typed UTF-8 character
    Key(0x00DB);  // full block
    Run();
    EXPECT_EQ(Text(), "\x81\xDB");
    EXPECT_EQ(term.CharAt(Screen(0, 0).x, Screen(0, 0).y), 0x81);
    EXPECT_EQ(term.CharAt(Screen(1, 0).x, Screen(1, 0).y), 0xDB);
}

TEST_F(EditorViewTest, TabKeyAndTabDrawing) {
    Load("abc\tX\r\n12345678\tY\r\nabcde");
    EXPECT_EQ(Row(0).substr(0, 10), "abc     X ");
    EXPECT_EQ(Row(1).substr(0, 18), "12345678        Y ");
    Key(kbCtrlPgDn);
    Key(kbTab);  // column 5, tab size 8: three blanks
    Type("Z");
    Run();
    EXPECT_EQ(Row(2).substr(0, 10), "abcde   Z ");
    EXPECT_EQ(Text(), "abc\tX\r\n12345678\tY\r\nabcde   Z");
}

TEST_F(EditorViewTest, OverwriteModeKeepsTheLineBreak) {
    Load("abc\r\nd");
    Key(kbIns);
    Key(kbRight);
    Type("XYZ");
    Run();
    EXPECT_EQ(Text(), "aXYZ\r\nd");
    EXPECT_EQ(term.Cursor(), platform::CursorShape::Block);
    Key(kbIns);
    Run();
    EXPECT_EQ(term.Cursor(), platform::CursorShape::Underline);
}

TEST_F(EditorViewTest, ShiftWithTheNumericPadSelectsInsteadOfTypingDigits) {
    Load("abcdef");
    Key(kbEnd);
    Key(0x4B34, Shift);  // Shift+4 on the numeric pad: left
    Key(0x4B34, Shift);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 4);
    EXPECT_EQ(editor->SelectionEnd(), 6);
    Key(0x4B34);  // without Shift it types the digit over the selection
    Run();
    EXPECT_EQ(Text(), "abcd4");
}

TEST_F(EditorClipboardTest, SelectCopyPasteCutAndUndoWithTheKeyboard) {
    Load("alpha beta\r\ngamma");
    for (int i = 0; i < 5; ++i)
        Key(kbRight, Shift);
    Run();
    EXPECT_EQ(editor->SelectionEnd(), 5);
    const std::uint8_t normal = editor->MapColor(1);
    const std::uint8_t selected = editor->MapColor(2);
    ASSERT_NE(normal, selected);
    EXPECT_EQ(Attr(0, 0), selected);
    EXPECT_EQ(Attr(4, 0), selected);
    EXPECT_EQ(Attr(5, 0), normal);
    EXPECT_TRUE(View::CommandEnabled(cmCopy));
    EXPECT_FALSE(View::CommandEnabled(cmPaste));

    Key(kbCtrlIns);
    Run();
    EXPECT_EQ(testing::TextOf(clip), "alpha");
    EXPECT_TRUE(View::CommandEnabled(cmPaste));
    EXPECT_TRUE(View::CommandEnabled(cmShowClipboard));

    Key(kbEnd);
    Key(kbShiftIns);
    Run();
    EXPECT_EQ(Text(), "alpha betaalpha\r\ngamma");
    EXPECT_FALSE(editor->SelectionNotEmpty());
    EXPECT_TRUE(View::CommandEnabled(cmUndo));
    Key(kbCtrlU);
    Run();
    EXPECT_EQ(Text(), "alpha beta\r\ngamma");

    Key(kbHome);
    for (int i = 0; i < 6; ++i)
        Key(kbRight, Shift);
    Key(kbShiftDel);
    Run();
    EXPECT_EQ(Text(), "beta\r\ngamma");
    EXPECT_EQ(testing::TextOf(clip), "alpha ");
    EXPECT_FALSE(View::CommandEnabled(cmCut));
    Key(kbCtrlDel);  // Clear with nothing selected: nothing
    Run();
    EXPECT_EQ(Text(), "beta\r\ngamma");
    EXPECT_TRUE(app->unhandledCommands.empty());
}

TEST_F(EditorClipboardTest, WordStarBlocksAndPrefixKeys) {
    Load("one\r\ntwo\r\nthree\r\n");
    Key(kbCtrlK);
    Key('b');
    Key(kbCtrlX);  // down, extending from the block start
    Run();
    EXPECT_EQ(editor->SelectionStart(), 0);
    EXPECT_EQ(editor->SelectionEnd(), 5);
    Key(kbCtrlK);
    Key(kbCtrlK);  // Ctrl+K Ctrl+K is Ctrl+K K: copy
    Key(kbCtrlQ);
    Key('c');  // bottom
    Key(kbCtrlK);
    Key('C');  // paste
    Run();
    EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\none\r\n");
    Key(kbCtrlQ);
    Key('r');  // top
    Key(kbCtrlY);
    Run();
    EXPECT_EQ(Text(), "two\r\nthree\r\none\r\n");
    Key(kbCtrlK);
    Key('x');  // not in the block map: typed
    Run();
    EXPECT_EQ(Text(), "xtwo\r\nthree\r\none\r\n");
    Key(kbCtrlK);
    Key(kbCtrlB);  // as Ctrl+K B
    Run();
    EXPECT_TRUE(editor->Selecting());
    Key(kbCtrlD);
    Key(kbCtrlD);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 1);
    EXPECT_EQ(editor->SelectionEnd(), 3);
    Key(kbCtrlK);
    Key('h');
    Run();
    EXPECT_FALSE(editor->Selecting());
    EXPECT_FALSE(editor->SelectionNotEmpty());

    // Keys a prefix map lacks go on unconverted to the owner.
    Key(kbCtrlQ);
    Key(kbCtrlQ);
    Key(kbCtrlQ);
    Key(kbLeft);
    Run();
    EXPECT_EQ(editor->Cursor(), 3);
    EXPECT_EQ(app->unhandledKeys, (std::vector<KeyCode>{kbCtrlQ, kbLeft}));
    EXPECT_EQ(editor->KeyPrefix(), 0);
}

TEST_F(EditorViewTest, OtherKeysAndCommandsGoOnToTheOwner) {
    Load("text");
    Key(kbF7);
    Key(kbEsc);
    Key(kbCtrlL);  // find again: carried out by the search commands, not here
    Run();
    EXPECT_EQ(app->unhandledKeys, (std::vector<KeyCode>{kbF7, kbEsc}));
    EXPECT_EQ(app->unhandledCommands, (std::vector<Command>{ecFindAgain}));
    EXPECT_EQ(Text(), "text");
}

TEST_F(EditorViewTest, ClickDragAndShiftClick) {
    Load(NumberedLines(30));  // "lineNN\r\n": 8 bytes a line
    Click(2, 1);
    Run();
    EXPECT_EQ(editor->Cursor(), 10);
    EXPECT_FALSE(editor->SelectionNotEmpty());
    now += 1000;
    Mouse(InputKind::MouseDown, 1, 0);
    Mouse(InputKind::MouseMove, 3, 2);
    Mouse(InputKind::MouseUp, 3, 2);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 1);
    EXPECT_EQ(editor->SelectionEnd(), 19);
    EXPECT_EQ(Attr(1, 0), editor->MapColor(2));
    EXPECT_EQ(Attr(3, 2), editor->MapColor(1));
    now += 1000;
    Click(5, 3, Shift);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 1);
    EXPECT_EQ(editor->SelectionEnd(), 29);
    now += 1000;
    Click(30, 4);  // beyond the line end: at the line end
    Run();
    EXPECT_EQ(editor->Cursor(), 38);
}

TEST_F(EditorViewTest, DoubleClickSelectsTheLine) {
    Load(NumberedLines(30));
    Click(2, 3);
    Click(2, 3);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 24);
    EXPECT_EQ(editor->SelectionEnd(), 32);
    // The selection takes in the line break: the whole row is in the selected colour.
    EXPECT_EQ(Attr(Width - 1, 3), editor->MapColor(2));
    EXPECT_EQ(Attr(Width - 1, 4), editor->MapColor(1));
}

TEST_F(EditorViewTest, HoldingTheButtonBelowTheViewScrollsAndExtends) {
    Load(NumberedLines(60));
    Mouse(InputKind::MouseDown, 2, 0);
    Mouse(InputKind::MouseMove, 2, Height + 3);
    autoRepeatBudget = 20;
    Run();
    EXPECT_GT(editor->ScrollLine(), 0);
    EXPECT_EQ(editor->SelectionStart(), 2);
    // The cursor is on the last visible row, column 2.
    EXPECT_EQ(editor->Cursor(), 8 * (editor->ScrollLine() + Height - 1) + 2);
    EXPECT_EQ(editor->CursorLine(), editor->ScrollLine() + Height - 1);
}

TEST_F(EditorViewTest, PagesScrollBarsAndTheirBroadcast) {
    Load(NumberedLines(100));
    ScrollBar* v = editor->vScrollBar;
    ScrollBar* h = editor->hScrollBar;
    EXPECT_EQ(v->MaxValue(), 101 - Height);
    EXPECT_EQ(v->PageStep(), Height - 1);
    EXPECT_EQ(h->MaxValue(), MaxColumns - Width);
    EXPECT_EQ(h->PageStep(), Width / 2);
    Key(kbPgDn);
    Run();
    EXPECT_EQ(editor->CursorLine(), 9);
    EXPECT_EQ(editor->ScrollLine(), 0);
    Key(kbPgDn);
    Run();
    EXPECT_EQ(editor->CursorLine(), 18);
    EXPECT_EQ(editor->ScrollLine(), 9);  // just enough to show the cursor
    EXPECT_EQ(Row(Height - 1).substr(0, 6), "line18");
    EXPECT_EQ(v->Value(), 9);

    v->SetValue(50);  // as dragging the thumb does
    Run();
    ScrollBar other(Rect{0, 0, 1, 5});
    EXPECT_EQ(Message(editor, evBroadcast, cmScrollBarChanged, &other), nullptr);
    EXPECT_EQ(editor->ScrollLine(), 50);
    EXPECT_EQ(editor->Cursor(), 18 * 8);  // the cursor stays
    EXPECT_EQ(Row(0).substr(0, 6), "line50");

    Key(kbDown);  // the cursor is off screen: the view centres on it
    Run();
    EXPECT_EQ(editor->CursorLine(), 19);
    EXPECT_EQ(editor->ScrollLine(), 19 - Height / 2);

    Key(kbCtrlPgDn);
    Run();
    EXPECT_EQ(editor->Cursor(), editor->TextLength());
    EXPECT_EQ(editor->ScrollLine(), 101 - Height);
    Key(kbUp, Shift);
    Run();
    EXPECT_EQ(editor->SelectionStart(), 99 * 8);
    EXPECT_EQ(editor->SelectionEnd(), 100 * 8);
}

TEST_F(EditorViewTest, EndOfALongLineScrollsHorizontally) {
    Load(std::string(100, 'a') + "b\r\nshort");
    Key(kbEnd);
    Run();
    EXPECT_EQ(editor->CursorColumn(), 101);
    EXPECT_EQ(editor->ScrollColumn(), 101 - Width + 1);
    EXPECT_EQ(term.CursorX(), Screen(Width - 1, 0).x);
    EXPECT_EQ(Row(0), std::string(Width - 2, 'a') + "b ");
    EXPECT_EQ(editor->hScrollBar->Value(), editor->ScrollColumn());
    Key(kbHome);
    Run();
    EXPECT_EQ(editor->ScrollColumn(), 0);
}

TEST_F(EditorViewTest, ScrollingBothWaysAtOnceKeepsBoth) {
    Load(NumberedLines(40) + std::string(100, 'z'));
    Key(kbCtrlPgDn);  // to the end of the long last line: both scroll positions change
    Run();
    EXPECT_EQ(editor->ScrollColumn(), 100 - Width + 1);
    EXPECT_EQ(editor->ScrollLine(), 41 - Height);
    EXPECT_EQ(editor->vScrollBar->Value(), editor->ScrollLine());
    EXPECT_EQ(editor->hScrollBar->Value(), editor->ScrollColumn());
    EXPECT_EQ(Row(Height - 1), std::string(Width - 1, 'z') + " ");
}

TEST_F(EditorViewTest, AWindowTallerThanTheTextScrollsToTheTop) {
    Load(NumberedLines(20));
    Key(kbCtrlPgDn);
    Run();
    EXPECT_EQ(editor->ScrollLine(), 21 - Height);
    window->Locate({0, 0, 60, 23});
    Run();
    EXPECT_EQ(editor->Size().y, 21);
    EXPECT_EQ(editor->ScrollLine(), 0);
    EXPECT_EQ(Row(0).substr(0, 6), "line00");
}

TEST_F(EditorViewTest, CommandsFollowTheEditorState) {
    Load("abc");
    Type("x");
    Run();
    EXPECT_TRUE(View::CommandEnabled(cmUndo));
    EXPECT_TRUE(View::CommandEnabled(ecFind));
    EXPECT_TRUE(View::CommandEnabled(cmAssemble));
    EXPECT_FALSE(View::CommandEnabled(cmCut));
    Key(kbRight);
    Run();
    EXPECT_FALSE(View::CommandEnabled(cmUndo));  // the cursor moved: nothing to undo
    Key(kbCtrlU);
    Run();
    EXPECT_EQ(Text(), "xabc");

    Key(kbLeft, Shift);
    Run();
    EXPECT_TRUE(View::CommandEnabled(cmCut));
    EXPECT_TRUE(View::CommandEnabled(cmClear));

    // Another window takes over: the editor's commands go off with its scroll bars.
    app->InsertWindow(std::make_unique<Window>(Rect{30, 5, 70, 15}, "other", 2));
    Run();
    EXPECT_FALSE(editor->GetState(state::Active));
    EXPECT_FALSE(View::CommandEnabled(cmCut));
    EXPECT_FALSE(View::CommandEnabled(ecFind));
    EXPECT_FALSE(View::CommandEnabled(cmAssemble));
    EXPECT_FALSE(editor->vScrollBar->GetState(state::Visible));
    EXPECT_FALSE(indicator->GetState(state::Visible));
}

TEST_F(EditorViewTest, ASecondEditorWindowTakesOverTheCommands) {
    Load("abc");
    Key(kbRight, Shift);
    Run();
    TextEditor* second = nullptr;
    OpenWindow({20, 4, 70, 16}, &second);
    EXPECT_TRUE(second->GetState(state::Active));
    EXPECT_FALSE(editor->GetState(state::Active));
    EXPECT_TRUE(View::CommandEnabled(ecFind));   // enabled by the new one, not undone by the old
    EXPECT_FALSE(View::CommandEnabled(cmCopy));  // the new one has nothing selected
    EXPECT_TRUE(second->vScrollBar->GetState(state::Visible));
    EXPECT_FALSE(editor->vScrollBar->GetState(state::Visible));
}

// The window turns the wheel into its vertical scroll bar's value, which the editor follows.
TEST_F(EditorViewTest, TheWheelScrollsWithoutMovingTheCursor) {
    Load(NumberedLines(50));
    const tui::Point p = Screen(3, 3);
    platform::InputEvent wheel;
    wheel.kind = InputKind::MouseWheel;
    wheel.x = p.x;
    wheel.y = p.y;
    wheel.wheel = 1;
    term.PushEvent(wheel);
    term.PushEvent(wheel);
    Run();
    EXPECT_EQ(editor->ScrollLine(), 6);
    EXPECT_EQ(editor->Cursor(), 0);
    EXPECT_EQ(Row(0).substr(0, 6), "line06");
    wheel.wheel = -1;
    for (int i = 0; i < 5; ++i)
        term.PushEvent(wheel);
    Run();
    EXPECT_EQ(editor->ScrollLine(), 0);
}

TEST_F(EditorViewTest, TypingIntoAFullTextShowsTheMemoryMessage) {
    testing::RecordingHook hook;
    Load(std::string(MaxBufferSize, 'a'));
    Type("b");
    Run();
    EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
    EXPECT_EQ(editor->TextLength(), MaxBufferSize);
    EXPECT_FALSE(editor->Modified());
}

TEST_F(EditorViewTest, APasteArrivesAsTheTextCopiedWithAutoIndentOn) {
    editor->SetAutoIndent(true);
    Load("\tbegin");
    Key(kbEnd);
    Run();
    // Typed, each line break would copy the indent before it and the Tab key would give
    // blanks; pasted, the text stands as it came.
    term.PushPaste("\r\n    lda #1\r\n\tjsr out\r\nrts\r\n\t\tnop");
    Run();
    EXPECT_EQ(Text(), "\tbegin\r\n    lda #1\r\n\tjsr out\r\nrts\r\n\t\tnop");
    EXPECT_EQ(indicator->where.y, 4);
    EXPECT_TRUE(editor->Modified());

    Key(kbCtrlU);  // one undo takes the whole paste back
    Run();
    EXPECT_EQ(Text(), "\tbegin");

    // Auto indent was on all along: the line break typed after a paste copies its indent.
    Load("\tbegin");
    Key(kbEnd);
    term.PushPaste("\r\n\t\tnop");
    Key(kbEnter);
    Type("x");
    Run();
    EXPECT_EQ(Text(), "\tbegin\r\n\t\tnop\r\n\t\tx");
}

TEST_F(EditorViewTest, APasteWithoutRoomIsRefusedWhole) {
    struct Case {
        const char* name;
        int loaded;  // bytes already in the text
        const char* paste;
        bool cutOff;  // by the terminal's paste size limit
    };
    const Case cases[] = {
        {"one byte too many", MaxBufferSize - 4, "ab\r\nc", false},
        {"cut off by the terminal, though small", 0, "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::RecordingHook hook;
        Load(std::string(static_cast<std::size_t>(c.loaded), 'a'));
        term.PushPaste(c.paste, c.cutOff);
        Run();
        EXPECT_EQ(hook.codes(), std::vector<std::int16_t>{dlgNoMemory});
        EXPECT_EQ(editor->TextLength(), c.loaded);
        EXPECT_FALSE(editor->Modified());
    }
    // What just fits goes in.
    Load(std::string(MaxBufferSize - 5, 'a'));
    term.PushPaste("ab\r\nc");
    Run();
    EXPECT_EQ(editor->TextLength(), MaxBufferSize);
}

// The clipboard's own window neither cuts, copies nor pastes: it leaves those commands
// as the editor before it left them (off), though it has a selection of its own.
TEST_F(EditorViewTest, TheClipboardWindowLeavesCutCopyAndPasteOff) {
    TextEditor* clip = nullptr;
    tui::Window* clipWindow = OpenWindow({20, 4, 70, 16}, &clip);
    clip->SetUndoEnabled(false);
    ClipboardEditor = clip;
    editor->Owner()->Select();
    Load("alpha beta");
    Key(kbRight, Shift);
    Key(kbRight, Shift);
    Key(kbCtrlIns);
    Run();
    ASSERT_EQ(testing::TextOf(*clip), "al");
    ASSERT_TRUE(clip->SelectionNotEmpty());
    ASSERT_TRUE(View::CommandEnabled(cmCopy));
    ASSERT_TRUE(View::CommandEnabled(cmPaste));

    clipWindow->Select();
    Run();
    ASSERT_TRUE(clip->GetState(state::Active));
    EXPECT_TRUE(View::CommandEnabled(cmClear));
    EXPECT_TRUE(View::CommandEnabled(ecFind));
    EXPECT_FALSE(View::CommandEnabled(cmCut));
    EXPECT_FALSE(View::CommandEnabled(cmCopy));
    EXPECT_FALSE(View::CommandEnabled(cmPaste));
    EXPECT_FALSE(View::CommandEnabled(cmShowClipboard));
}

TEST_F(EditorViewTest, EnterKeepsTheIndentation) {
    Load("    mov ax, bx");
    editor->SetAutoIndent(true);
    Key(kbEnd);
    Key(kbEnter);
    Type("ret");
    Key(kbCtrlO);  // auto-indent off
    Key(kbEnter);
    Type("x");
    Run();
    EXPECT_EQ(Text(), "    mov ax, bx\r\n    ret\r\nx");
}

}  // namespace
}  // namespace ide::editor
