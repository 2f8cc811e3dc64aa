// Mouse arithmetic: points to offsets, dragging, double clicks and auto-scroll.

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "ide/editor/editor_core.h"

namespace ide::editor {
namespace {

using testing::Load;

struct SizedEditor : EditorCore {
    SizedEditor(int w, int h) : width(w), height(h) {}
    int ViewWidth() const override { return width; }
    int ViewHeight() const override { return height; }
    int width, height;
};

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "l" + std::to_string(i % 10) + "\tx\r\n";
    return text;  // each line: 'l', digit, tab, 'x', CR, LF = 6 bytes
}

TEST(EditorMouse, PointsMapToOffsetsAndAreClampedToTheView) {
    SizedEditor e(10, 4);
    Load(e, Lines(20));
    e.ScrollToPosition(0, 5);
    ASSERT_EQ(e.ScrollLine(), 5);
    EXPECT_EQ(e.OffsetAtViewPoint(0, 0), 30);
    EXPECT_EQ(e.OffsetAtViewPoint(1, 2), 7 * 6 + 1);
    EXPECT_EQ(e.OffsetAtViewPoint(5, 2), 7 * 6 + 2);   // inside the tab: on it
    EXPECT_EQ(e.OffsetAtViewPoint(8, 2), 7 * 6 + 3);   // after the tab: on the x
    EXPECT_EQ(e.OffsetAtViewPoint(99, 1), 6 * 6 + 4);  // past the line end: at its CR
    EXPECT_EQ(e.OffsetAtViewPoint(-5, 99), 8 * 6);     // below the view: its last row
}

TEST(EditorMouse, DragBelowTheViewScrollsOneLinePerRepeatAndExtends) {
    SizedEditor e(10, 4);
    Load(e, Lines(20));
    std::uint8_t mode = 0;
    e.TrackMouse(1, 1, false, mode);  // the click
    EXPECT_EQ(e.Cursor(), 7);
    EXPECT_FALSE(e.SelectionNotEmpty());
    e.TrackMouse(1, 2, false, mode);  // a move with the button held
    EXPECT_EQ(e.SelectionStart(), 7);
    EXPECT_EQ(e.SelectionEnd(), 13);
    for (int repeat = 1; repeat <= 3; ++repeat) {
        SCOPED_TRACE(repeat);
        e.TrackMouse(1, 6, true, mode);  // held below the view
        EXPECT_EQ(e.ScrollLine(), repeat);
        EXPECT_EQ(e.Cursor(), (3 + repeat) * 6 + 1);  // the last visible row
        EXPECT_EQ(e.SelectionStart(), 7);
    }
    e.TrackMouse(1, -1, true, mode);  // above it: back up one line
    EXPECT_EQ(e.ScrollLine(), 2);
    EXPECT_EQ(e.Cursor(), 2 * 6 + 1);
}

TEST(EditorMouse, DoubleClickSelectsTheWholeLine) {
    SizedEditor e(10, 4);
    Load(e, Lines(20));
    std::uint8_t mode = selWholeLines;
    e.TrackMouse(3, 2, false, mode);
    EXPECT_EQ(e.SelectionStart(), 12);
    EXPECT_EQ(e.SelectionEnd(), 18);
    e.TrackMouse(0, 3, false, mode);  // dragging on adds whole lines
    EXPECT_EQ(e.SelectionStart(), 12);
    EXPECT_EQ(e.SelectionEnd(), 24);
}

TEST(EditorMouse, ShiftClickExtendsTheSelection) {
    SizedEditor e(10, 4);
    Load(e, Lines(20));
    e.MoveCursor(7, 0);
    std::uint8_t mode = selExtend;
    e.TrackMouse(2, 3, false, mode);
    EXPECT_EQ(e.SelectionStart(), 7);
    EXPECT_EQ(e.SelectionEnd(), 3 * 6 + 2);
}

TEST(EditorMouse, ASmallerTextThanTheViewScrollsToTheTop) {
    SizedEditor e(10, 4);
    Load(e, Lines(20));
    e.ScrollToPosition(3, 15);
    EXPECT_EQ(e.ScrollLine(), 15);
    EXPECT_EQ(e.ScrollColumn(), 3);
    e.height = 30;
    e.width = 254;
    e.ClampScrollToView();
    EXPECT_EQ(e.ScrollLine(), 0);
    EXPECT_EQ(e.ScrollColumn(), MaxColumns - 254);
}

}  // namespace
}  // namespace ide::editor
