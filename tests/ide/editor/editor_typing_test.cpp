// Typing, the command table, scrolling arithmetic and the formatting of rows.

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "ide/commands/commands.h"
#include "ide/editor/editor_core.h"
#include "ide/settings/config_record.h"

namespace ide::editor {
namespace {

using testing::Load;
using testing::TextOf;

// An engine with a view size, as the view gives it.
struct SizedEditor : EditorCore {
    SizedEditor(int w, int h) : width(w), height(h) {}
    // The engine reads its view size through these virtual calls, so paging and scrolling below
    // follow the two fields.
    int ViewWidth() const override { return width; }
    int ViewHeight() const override { return height; }
    int width, height;
};

// Sets the two Tab settings for one test.
class TabSettings {
  public:
    TabSettings(int tabSize, bool useTabCharacter) : saved_(Config.editor) {
        // The old settings are already copied into saved_, so the destructor can put them back
        // even when an assertion leaves the test early.
        Config.editor.tabSize = tabSize;
        // Assigns the whole option word, which clears the other editor options for the test as
        // well.
        Config.editor.editorOptions = useTabCharacter ? EditorUseTabCharacter : 0;
    }
    ~TabSettings() { Config.editor = saved_; }

  private:
    EditorSetup saved_;
};

TEST(EditorTyping, TabKeyInsertsBlanksToTheNextStopOrATab) {
    struct Row {
        const char* name;
        int tabSize;
        bool useTab;
        int column;
        const char* inserted;
    };
    const Row rows[] = {
        {"tab size 8 at column 5", 8, false, 5, "   "},
        {"tab size 8 at column 8", 8, false, 8, "        "},
        {"tab size 4 at column 5", 4, false, 5, "   "},
        {"tab character", 8, true, 5, "\t"},
        {"tab size 0 gives one blank", 0, false, 5, " "},
        {"tab size 0 with tab character", 0, true, 5, "\t"},
        {"negative tab size gives one blank", -3, false, 5, " "},
        // A damaged vorn.cfg or project file can hold any 32-bit value; the Editor setup
        // dialog shows such a size as its largest, 99, and the Tab key works with that.
        {"a tab size past the dialog's range counts as 99", 2147483647, false, 5,
         "                                                                                         "
         "     "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TabSettings settings(row.tabSize, row.useTab);
        EditorCore e;
        const std::string before(static_cast<std::size_t>(row.column), 'x');
        Load(e, before + "\r\n");
        e.MoveCursor(row.column, 0);
        e.TypeCharacter(Tab);
        EXPECT_EQ(TextOf(e), before + row.inserted + "\r\n");
    }
}

TEST(EditorTyping, OverwriteReplacesCharactersButNotTheLineBreak) {
    TabSettings settings(8, false);
    EditorCore e;
    Load(e, "abc\r\nd");
    e.ToggleInsert();
    e.MoveCursor(1, 0);
    e.TypeCharacter('X');
    EXPECT_EQ(TextOf(e), "aXc\r\nd");
    e.TypeCharacter('Y');
    e.TypeCharacter('Z');  // at the line end: inserted
    EXPECT_EQ(TextOf(e), "aXYZ\r\nd");
    // Moving the cursor also starts a new undo span, so the Undo below takes back the Tab alone
    // and keeps X, Y and Z.
    e.MoveCursor(0, 0);
    e.TypeCharacter(Tab);  // only the first of the blanks replaces a character
    EXPECT_EQ(TextOf(e), "        XYZ\r\nd");
    e.RunCommand(cmUndo, 0);
    EXPECT_EQ(TextOf(e), "aXYZ\r\nd");
}

// The blanks that fit stay in the text, and the six that do not are reported once, not once each.
TEST(EditorTyping, TabAtTheCeilingShowsOneMessage) {
    testing::RecordingHook hook;
    TabSettings settings(8, false);
    EditorCore e;
    ASSERT_TRUE(e.LoadText(testing::Bytes(std::string(MaxBufferSize - 2, 'a'))));
    e.TypeCharacter(Tab);  // 8 blanks wanted, 2 fit
    EXPECT_EQ(e.TextLength(), MaxBufferSize);
    EXPECT_EQ(hook.codes().size(), 1u);
}

TEST(EditorCommands, MovementCommands) {
    SizedEditor e(20, 4);
    Load(e, "one two\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven");
    struct Row {
        std::uint16_t command;
        int from, to;
    };
    // Line starts are 0, 9, 16, 22, 28 and 33, and the text ends at 38. A page is the view height
    // less one: from offset 2, three lines down is 22 + 2 = 24. Moving up from the first line
    // gives 0, and down from the last gives 38.
    const Row rows[] = {
        {ecRight, 7, 9},    {ecLeft, 9, 7},
        {ecNextWord, 0, 4}, {ecPrevWord, 7, 4},
        {ecEnd, 10, 14},    {ecHome, 12, 9},
        {ecUp, 2, 0},       {ecDown, 35, 38},
        {ecDown, 2, 11},    {ecPageDown, 2, 24},
        {ecPageUp, 31, 12}, {ecTop, 20, 0},
        {ecBottom, 3, 38},  {ecDeleteToLineEnd, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // Loaded afresh for each row, because ecDeleteToLineEnd changes the text.
        Load(e, "one two\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven");
        e.MoveCursor(row.from, 0);
        ASSERT_TRUE(e.RunCommand(row.command, 0));
        EXPECT_EQ(e.Cursor(), row.to);
    }
    // False tells the caller that the engine did not carry out the command itself.
    EXPECT_FALSE(e.RunCommand(ecFind, 0));
    EXPECT_FALSE(e.RunCommand(cmSave, 0));
}

TEST(EditorCommands, DeletionCommandsAndExtendedMoves) {
    EditorCore e;
    Load(e, "  mov ax, bx\r\nnext");
    e.MoveCursor(6, 0);
    // Deletes up to the start of the next word, so the comma and the blank after "ax" go too. The
    // cursor stays at 6, where the next deletion begins.
    e.RunCommand(ecDeleteWord, 0);
    EXPECT_EQ(TextOf(e), "  mov bx\r\nnext");
    e.RunCommand(ecDeleteToLineEnd, 0);
    EXPECT_EQ(TextOf(e), "  mov \r\nnext");
    e.RunCommand(ecDeleteToLineStart, 0);
    EXPECT_EQ(TextOf(e), "\r\nnext");
    e.RunCommand(ecBottom, 0);
    e.RunCommand(ecHome, selExtend);
    EXPECT_EQ(e.SelectionStart(), 2);
    EXPECT_EQ(e.SelectionEnd(), 6);
    e.RunCommand(ecBeginSelection, 0);  // drops the selection, then extends by itself
    EXPECT_FALSE(e.SelectionNotEmpty());
    // The selecting state only takes effect through the mode passed in, so the caller has to turn
    // it into selExtend.
    e.RunCommand(ecEnd, e.Selecting() ? selExtend : 0);
    EXPECT_EQ(e.SelectionStart(), 2);
    EXPECT_EQ(e.SelectionEnd(), 6);
    e.RunCommand(ecToggleAutoIndent, 0);
    EXPECT_TRUE(e.AutoIndent());
}

TEST(EditorScrolling, EndOfALongLineScrollsToTheLastColumn) {
    SizedEditor e(20, 5);
    Load(e, std::string(300, 'x') + "\r\nshort");
    e.RunCommand(ecEnd, 0);
    EXPECT_EQ(e.CursorColumn(), 300);
    e.KeepCursorVisible(ScrollMode::Minimal);
    // Past the 256 columns the range widens to the cursor, which is in the last column.
    EXPECT_EQ(e.ScrollColumn(), 300 - 20 + 1);
    EXPECT_EQ(e.ColumnCount(), 301);
    e.MoveCursor(50, 0);
    e.KeepCursorVisible(ScrollMode::Minimal);
    EXPECT_EQ(e.ScrollColumn(), 50);
    e.MoveCursor(60, 0);  // already visible: no scroll
    e.KeepCursorVisible(ScrollMode::Minimal);
    EXPECT_EQ(e.ScrollColumn(), 50);
    e.MoveCursor(80, 0);
    e.KeepCursorVisible(ScrollMode::Minimal);
    EXPECT_EQ(e.ScrollColumn(), 80 - 20 + 1);  // the cursor in the last column
}

TEST(EditorScrolling, CentringAndTheVerticalRange) {
    SizedEditor e(20, 5);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line\r\n";
    Load(e, text);  // 31 lines
    e.MoveCursor(6 * 20, 0);
    EXPECT_FALSE(e.CursorOnScreen());
    e.KeepCursorVisible(ScrollMode::Centre);
    // Centring puts half the height, 5 / 2 = 2 rows, above the cursor.
    EXPECT_EQ(e.ScrollLine(), 20 - 2);
    EXPECT_TRUE(e.CursorOnScreen());
    e.ScrollToPosition(0, 1000);
    EXPECT_EQ(e.ScrollLine(), 31 - 5);
    e.ScrollToPosition(-4, -4);
    EXPECT_EQ(e.ScrollLine(), 0);
    EXPECT_EQ(e.ScrollColumn(), 0);
    e.MoveCursor(e.TextLength(), 0);
    e.KeepCursorVisible(ScrollMode::Minimal);
    EXPECT_EQ(e.ScrollLine(), 30 - 5 + 1);
}

std::string RowChars(const std::vector<platform::ScreenCell>& cells) {
    std::string s;
    for (const auto& c : cells)
        s += static_cast<char>(c.ch);
    return s;
}

std::string RowColours(const std::vector<platform::ScreenCell>& cells) {
    std::string s;
    // 0x70 is the selected attribute the tests pass to FormatRow; any other value counts as
    // normal.
    for (const auto& c : cells)
        s += c.attr == 0x70 ? 'S' : 'n';
    return s;
}

TEST(EditorRows, TabsRunToTheNextMultipleOf8) {
    EditorCore e;
    Load(e, "abc\tX\r\nabcdefgh\tY\r\n\tZ\x01");
    std::vector<platform::ScreenCell> cells(20);
    // The second argument is the offset where the line starts: 0, 7 and 19 in this text. The same
    // cells are reused, so the trailing blanks also show that a shorter row overwrites the one
    // before.
    e.FormatRow(cells, 0, 20, 0x07, 0x70);
    EXPECT_EQ(RowChars(cells), "abc     X           ");  // 5 blanks
    e.FormatRow(cells, 7, 20, 0x07, 0x70);
    EXPECT_EQ(RowChars(cells), "abcdefgh        Y   ");  // 8 blanks
    e.FormatRow(cells, 19, 20, 0x07, 0x70);
    EXPECT_EQ(RowChars(cells), "        Z\x01          ");  // control characters show
    e.FormatRow(cells, 0, 6, 0x07, 0x70);                   // cut at the width
    EXPECT_EQ(RowChars(cells).substr(0, 6), "abc   ");
}

TEST(EditorRows, SelectedColourAndTheLineEnd) {
    EditorCore e;
    Load(e, "abcd\r\nef\r\ngh");
    std::vector<platform::ScreenCell> cells(8);
    struct Row {
        const char* name;
        int start, end, line;
        const char* colours;
    };
    // Cells past the line end take the colour of the CR. It is at offset 4 in the first line, so a
    // selection of 2 to 4 stops short of it, while 2 to 5 colours the row to its edge. The last
    // line has no CR, so its tail stays normal even when the selection reaches the end of the
    // text.
    const Row rows[] = {
        {"inside a line", 1, 3, 0, "nSSnnnnn"},
        {"up to the CR, not including it", 2, 4, 0, "nnSSnnnn"},
        {"taking in the CR", 2, 5, 0, "nnSSSSSS"},
        {"from the line start over the break", 6, 10, 6, "SSSSSSSS"},
        {"ending at the text's end", 10, 12, 10, "SSnnnnnn"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        e.SetSelection(row.start, row.end, CursorAt::End);
        e.FormatRow(cells, row.line, 8, 0x07, 0x70);
        EXPECT_EQ(RowColours(cells), row.colours);
    }
}

}  // namespace
}  // namespace ide::editor
