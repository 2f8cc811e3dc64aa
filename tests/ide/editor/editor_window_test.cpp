// The editor window's layout, title and size limits, and the position indicator.

#include "ide/editor/position_indicator.h"
#include "windows_fixture.h"

namespace ide::editor::testing {
namespace {

TEST(IndicatorTextTest, ColonStandsInColumnSevenAndTheMarkInTheFirstCell) {
    const struct {
        tui::Point location;  // column, line from 0
        bool modified;
        bool dragging;
        bool unixLineEnds;
        const char* expected;
    } rows[] = {
        {{0, 0}, false, false, false, "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD"},
        {{4, 11}, false, false, false, "\xCD\xCD\xCD\xCD 12:5 \xCD\xCD\xCD\xCD"},
        {{0, 0}, true, false, false, "\x0F\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD"},
        {{255, 65519}, true, false, false, "\x0F 65520:256 \xCD\xCD"},
        {{0, 0}, false, true, false, "\xC4\xC4\xC4\xC4\xC4 1:1 \xC4\xC4\xC4\xC4"},
        // A text written with LF says so after the position, cut at the indicator's end.
        {{0, 0}, false, false, true, "\xCD\xCD\xCD\xCD\xCD 1:1 LF \xCD"},
        {{4, 11}, true, false, true, "\x0F\xCD\xCD\xCD 12:5 LF \xCD"},
        {{255, 65519}, false, false, true, "\xCD 65520:256 LF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        const std::string text =
            IndicatorText(row.location, row.modified, row.dragging, row.unixLineEnds, 14);
        EXPECT_EQ(text, row.expected);
        EXPECT_EQ(text[PositionIndicator::ColonColumn], ':');
    }
}

class EditorWindowTest : public WindowsTest {};

TEST_F(EditorWindowTest, TheFrameShowsLfForATextWrittenWithLf) {
    dir.Write("unix.asm", "a\nb\n");
    dir.Write("dos.asm", "a\r\nb\r\n");
    for (const auto& [name, expected] :
         {std::pair<const char*, const char*>{"unix.asm", "\xCD\xCD\xCD\xCD\xCD 1:1 LF \xCD"},
          {"dos.asm", "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD"}}) {
        SCOPED_TRACE(name);
        EditorWindow* w = Open(dir.File(name));
        ASSERT_NE(w, nullptr);
        const int bottom = w->MakeGlobal({0, w->Size().y - 1}).y;
        EXPECT_EQ(term.Text(2, bottom, 14), expected);
        w->Close();
        Run();
    }
}

TEST_F(EditorWindowTest, LayoutOnTheFrameAndTheInterior) {
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    const tui::Point size = w->Size();
    FileTextEditor* ed = w->fileEditor;
    EXPECT_EQ(ed->GetBounds(), tui::Rect(1, 1, size.x - 1, size.y - 1));
    EXPECT_EQ(ed->hScrollBar->GetBounds(), tui::Rect(18, size.y - 1, size.x - 2, size.y));
    EXPECT_EQ(ed->vScrollBar->GetBounds(), tui::Rect(size.x - 1, 1, size.x, size.y - 1));
    EXPECT_EQ(ed->indicator->GetBounds(), tui::Rect(2, size.y - 1, 16, size.y));
    EXPECT_TRUE(w->options & tui::option::Tileable);
    // Active: the bars and the indicator show; the screen's bottom frame row has 1:1.
    EXPECT_TRUE(ed->indicator->GetState(tui::state::Visible));
    const int bottom = w->MakeGlobal({0, size.y - 1}).y;
    EXPECT_EQ(term.Text(2, bottom, 14), "\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD\xCD");

    // Typing marks the text modified: the first cell of the indicator shows the mark,
    // and the position follows the cursor.
    Type("ab");
    Run();
    EXPECT_EQ(term.Text(2, bottom, 14), "\x0F\xCD\xCD\xCD\xCD 1:3 \xCD\xCD\xCD\xCD");

    // After a resize the indicator is still on the bottom frame line.
    w->Locate(tui::Rect(0, 0, 40, 10));
    Run();
    EXPECT_EQ(ed->indicator->GetBounds(), tui::Rect(2, 9, 16, 10));
}

TEST_F(EditorWindowTest, TitlesAndMinimumWidth) {
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(80), "Untitled");
    w->fileEditor->fileName = "/home/user/src/prog.asm";
    EXPECT_EQ(w->Title(80), "/home/user/src/prog.asm");
    EXPECT_EQ(w->Title(8), "prog.asm");  // a long name keeps its end
    ClipboardEditor = w->fileEditor;
    EXPECT_EQ(w->Title(80), "Clipboard");
    tui::Point min, max;
    w->SizeLimits(min, max);
    EXPECT_EQ(min.x, EditorWindow::MinWidth);
}

}  // namespace
}  // namespace ide::editor::testing
