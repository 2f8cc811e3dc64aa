// Check boxes and radio buttons: their 16-bit word, keys, hot letters and the mouse.

#include "tui/cluster.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/input_line.h"

using namespace tui;

namespace {

class ClusterTest : public tuitest::DialogTest {};

TEST_F(ClusterTest, CheckBoxesToggleTheirBits) {
    auto* boxes = dialog->Insert(std::make_unique<CheckBoxes>(
        Rect(2, 2, 30, 5), std::vector<std::string>{"~A~lpha", "~B~eta", "~G~amma"}));
    Start();
    Key(kbSpace);  // first box
    Key(kbDown);
    Key(kbDown);
    Key(kbSpace);  // third box
    Run();
    EXPECT_EQ(boxes->Value(), 0b101);
    const Point p = At(2, 2);
    EXPECT_EQ(Text(p.x, p.y, 12), " [X] Alpha  ");
    EXPECT_EQ(Text(p.x, p.y + 1, 11), " [ ] Beta  ");
    Type("b");  // the plain hot letter while focused
    EXPECT_EQ(boxes->Value(), 0b111);
    Click(2 + 2, 2);  // a click on the first box
    EXPECT_EQ(boxes->Value(), 0b110);

    std::uint8_t word[2] = {};
    boxes->GetData(word);
    EXPECT_EQ(word[0], 0b110);
    EXPECT_EQ(word[1], 0);
    const std::uint8_t in[2] = {0x01, 0x80};
    boxes->SetData(in);
    EXPECT_EQ(boxes->Value(), 0x8001);
}

TEST_F(ClusterTest, RadioButtonsHoldTheChosenNumber) {
    auto* line = dialog->Insert(std::make_unique<InputLine>(Rect(30, 2, 40, 3), 10));
    auto* radio = dialog->Insert(std::make_unique<RadioButtons>(
        Rect(2, 2, 20, 4), std::vector<std::string>{"~2~5 lines", "~4~3/50 lines"}));
    Start();
    ASSERT_TRUE(line->GetState(state::Focused));
    // Alt+4 from another control presses the button and moves the focus there.
    Key(AltCodeOf('4'));
    Run();
    EXPECT_EQ(radio->Value(), 1);
    EXPECT_TRUE(radio->GetState(state::Focused));
    Key(kbUp);  // moving presses
    Run();
    EXPECT_EQ(radio->Value(), 0);
    const Point p = At(2, 2);
    EXPECT_EQ(term.CharAt(p.x + 2, p.y), 0x07);
    EXPECT_EQ(term.CharAt(p.x + 2, p.y + 1), ' ');
    const std::uint8_t one[2] = {1, 0};
    radio->SetData(one);
    EXPECT_EQ(radio->Value(), 1);
    EXPECT_EQ(radio->Current(), 1);
}

}  // namespace
