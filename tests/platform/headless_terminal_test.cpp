/*
 * Checks the in-memory terminal from both sides: a presented frame can be read back cell by cell
 * with its cursor, and pushed keys and size changes come out through one input queue.
 */
#include "platform/headless_terminal.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(HeadlessTerminal, PresentKeepsCellsAndCursor) {
    HeadlessTerminal term({4, 2});
    std::vector<ScreenCell> cells(8, ScreenCell{'.', 0x1E});
    // Cells run row by row, so on a screen 4 wide index 5 is 1 * 4 + 1: column 1, row 1.
    cells[5] = {'X', 0x70};
    term.Present(cells, 1, 1, CursorShape::Block);
    EXPECT_EQ(term.RowText(0), "....");
    EXPECT_EQ(term.CharAt(1, 1), 'X');
    EXPECT_EQ(term.AttrAt(1, 1), 0x70);
    EXPECT_EQ(term.AttrAt(0, 0), 0x1E);
    EXPECT_EQ(term.CursorX(), 1);
    EXPECT_EQ(term.Cursor(), CursorShape::Block);
    // Outside the screen there is nothing to read, and no crash.
    EXPECT_EQ(term.Cell(9, 9), ScreenCell{});
}

TEST(HeadlessTerminal, InputComesOutInOrderAndResizeIsAnEvent) {
    HeadlessTerminal term;
    term.PushKey(0x2D00, shift::Alt);
    term.Resize({100, 30});
    auto key = term.ReadInput(0);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->kind, InputKind::Key);
    EXPECT_EQ(key->keyCode, 0x2D00);
    auto resize = term.ReadInput(0);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->kind, InputKind::Resize);
    EXPECT_EQ(term.Size(), (ScreenSize{100, 30}));
    // With the key and the resize taken, the queue is empty and the read gives nothing.
    EXPECT_FALSE(term.ReadInput(0));
}

}  // namespace
}  // namespace platform
