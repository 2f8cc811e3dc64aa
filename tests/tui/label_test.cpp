// Labels focus their control by hot key and click and light up with it.

#include "tui/label.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/button.h"
#include "tui/input_line.h"

using namespace tui;

namespace {

class LabelTest : public tuitest::DialogTest {};

TEST_F(LabelTest, HotKeyAndClickFocusTheLink) {
    auto* first = dialog->Insert(std::make_unique<InputLine>(Rect(2, 3, 20, 4), 10));
    auto* firstLabel = dialog->Insert(std::make_unique<Label>(Rect(2, 2, 12, 3), "~F~irst", first));
    auto* second = dialog->Insert(std::make_unique<InputLine>(Rect(2, 6, 20, 7), 10));
    auto* secondLabel =
        dialog->Insert(std::make_unique<Label>(Rect(2, 5, 12, 6), "~S~econd", second));
    dialog->Insert(std::make_unique<Button>(Rect(30, 2, 40, 4), "O~K~", cmOK, buttonflag::Default));
    Start();
    EXPECT_TRUE(first->GetState(state::Focused));
    EXPECT_TRUE(firstLabel->Light());
    Key(AltCodeOf('s'));
    Run();
    EXPECT_TRUE(second->GetState(state::Focused));
    EXPECT_TRUE(secondLabel->Light());
    EXPECT_FALSE(firstLabel->Light());
    // A plain letter typed in a line stays in the line.
    Type("f");
    EXPECT_EQ(second->Text(), "f");
    EXPECT_TRUE(second->GetState(state::Focused));
    Click(4, 2);
    EXPECT_TRUE(first->GetState(state::Focused));
    // The label's colour follows: selected label colour (dialog entry 8) while lit.
    const Point p = At(3, 2);
    EXPECT_EQ(Text(p.x, p.y, 5), "First");
    EXPECT_NE(term.AttrAt(p.x + 1, p.y), term.AttrAt(At(4, 5).x, At(4, 5).y));
}

TEST_F(LabelTest, PlainLetterWorksWhenTheFocusTakesNoText) {
    auto* line = dialog->Insert(std::make_unique<InputLine>(Rect(2, 3, 20, 4), 10));
    dialog->Insert(std::make_unique<Label>(Rect(2, 2, 12, 3), "~N~ame", line));
    auto* button = dialog->Insert(
        std::make_unique<Button>(Rect(30, 2, 40, 4), "O~K~", cmOK, buttonflag::Default));
    Start();
    button->Focus();
    Run();
    Type("n");
    EXPECT_TRUE(line->GetState(state::Focused));
}

}  // namespace
