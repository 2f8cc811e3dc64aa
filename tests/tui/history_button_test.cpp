// History lists: the button opens the entries of its number under the line; the line's
// text is kept when the focus leaves it; lines of one number share the entries.

#include "tui/history_button.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/input_line.h"

using namespace tui;

namespace {

class HistoryTest : public tuitest::DialogTest {
  protected:
    HistoryTest() { HistoryClear(); }
};

TEST_F(HistoryTest, LeavingTheLineKeepsItsTextOnceNewestFirst) {
    auto* line = dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(30, 2, 33, 3), line, 77));
    auto* other = dialog->Insert(std::make_unique<InputLine>(Rect(2, 5, 30, 6), 40));
    Start();
    Type("first");
    Key(kbTab);
    Key(kbShiftTab);
    Run();
    Type("second");
    Key(kbTab);
    Key(kbShiftTab);
    Run();
    Type("first");
    Key(kbTab);
    Run();
    ASSERT_EQ(HistoryCount(77), 2u);
    EXPECT_EQ(HistoryStr(77, 0), "first");
    EXPECT_EQ(HistoryStr(77, 1), "second");
    EXPECT_TRUE(other->GetState(state::Focused));
}

TEST_F(HistoryTest, DownOpensTheListUnderTheLineAndEnterTakesAnEntry) {
    HistoryAdd(5, "/usr/bin/yasm");
    HistoryAdd(5, "/usr/bin/nasm");
    auto* line = dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(30, 2, 33, 3), line, 5));
    Start();
    // Down opens the list (modal); Down moves to the second entry, Enter takes it.
    Key(kbDown);
    Key(kbDown);
    Key(kbEnter);
    Run();
    EXPECT_EQ(line->Text(), "/usr/bin/yasm");
    EXPECT_EQ(line->SelEnd(), static_cast<int>(line->Text().size()));
}

TEST_F(HistoryTest, TheListShowsUnderTheLineAndCancelKeepsTheText) {
    HistoryAdd(6, "older");
    HistoryAdd(6, "newer");
    auto* line = dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(30, 2, 33, 3), line, 6));
    Start();
    Type("typed");
    const Point b = At(31, 2);
    term.PushMouse(platform::InputKind::MouseDown, b.x, b.y);
    Run();  // the list opens; the input runs dry and cancels it
    const std::string frame = recorder.FrameWith("newer");
    ASSERT_FALSE(frame.empty());
    std::vector<std::string> rows;
    for (std::size_t pos = 0, next; (next = frame.find('\n', pos)) != std::string::npos;
         pos = next + 1)
        rows.push_back(frame.substr(pos, next - pos));
    // The border one row under the line, from one column left of it; then the entries,
    // newest first: the text the line held joined the list as it opened.
    const Point under = At(1, 3);
    EXPECT_EQ(static_cast<std::uint8_t>(rows[under.y][under.x]), 0xDA);
    EXPECT_NE(rows[under.y + 1].find("typed"), std::string::npos);
    EXPECT_NE(rows[under.y + 2].find("newer"), std::string::npos);
    EXPECT_NE(rows[under.y + 3].find("older"), std::string::npos);
    EXPECT_EQ(line->Text(), "typed");
}

TEST_F(HistoryTest, LinesOfOneNumberShareTheEntries) {
    HistoryAdd(9, "shared");
    auto* a = dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 30, 3), 40));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(30, 2, 33, 3), a, 9));
    auto* b = dialog->Insert(std::make_unique<InputLine>(Rect(2, 5, 30, 6), 40));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(30, 5, 33, 6), b, 9));
    Start();
    Type("from a");
    Key(kbTab);   // a's text joins number 9
    Key(kbDown);  // b's list: "from a", "shared"
    Key(kbEnter);
    Run();
    EXPECT_EQ(b->Text(), "from a");
}

}  // namespace
