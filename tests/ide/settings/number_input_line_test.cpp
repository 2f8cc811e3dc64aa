// The numeric input line in a dialog: digits only, Tab refused while out of range with
// the error box naming the label, set data clamping, and the closing check.

#include "ide/settings/number_input_line.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/button.h"
#include "tui/label.h"

namespace ide {
namespace {

class NumberLineTest : public tuitest::DialogTest {
  protected:
    void Build(std::int32_t minValue, std::int32_t maxValue, int maxLength = 6) {
        line = dialog->Insert(std::make_unique<NumberInputLine>(tui::Rect(20, 2, 30, 3), maxLength,
                                                                minValue, maxValue));
        dialog->Insert(
            std::make_unique<tui::Label>(tui::Rect(2, 2, 18, 3), "~L~ine number:", line));
        other = dialog->Insert(std::make_unique<tui::InputLine>(tui::Rect(20, 4, 30, 5), 10));
        Start();
    }
    bool ScreenHas(std::string_view text) { return recorder.EverShown(text); }
    NumberInputLine* line = nullptr;
    tui::InputLine* other = nullptr;
};

TEST_F(NumberLineTest, OnlyDigitsCanBeTyped) {
    Build(1, 2147483647);
    Type("1a 2-.3");
    EXPECT_EQ(line->Text(), "123");
    Key(tui::kbBack);
    Key(tui::kbHome);
    Run();
    Type("-");
    EXPECT_EQ(line->Text(), "12");
}

TEST_F(NumberLineTest, TabIsRefusedWhileOutOfRange) {
    Build(1, 2147483647);
    Key(tui::kbTab);  // empty: not valid; the error box comes up and the input runs dry
    Run();
    EXPECT_TRUE(ScreenHas("\"Line number:\""));
    // The box is 40 columns wide: the range wraps onto a line of its own.
    EXPECT_TRUE(ScreenHas("Value not within range 1 to"));
    EXPECT_TRUE(ScreenHas("2147483647"));
    EXPECT_TRUE(line->GetState(tui::state::Focused));
    Type("42");
    Key(tui::kbTab);
    Run();
    EXPECT_TRUE(other->GetState(tui::state::Focused));
    // Shift+Tab back and a value out of range: the text is selected and the focus stays.
    Key(tui::kbShiftTab);
    Run();
    Key(tui::kbCtrlY);
    Type("0");
    Key(tui::kbShiftTab);
    Key(tui::kbEnter);  // closes the error box
    Run();
    EXPECT_TRUE(line->GetState(tui::state::Focused));
    EXPECT_EQ(line->SelStart(), 0);
    EXPECT_EQ(line->SelEnd(), 1);
}

TEST_F(NumberLineTest, DataIsTheNumberAndSetDataClamps) {
    Build(1, 999, 3);
    EXPECT_EQ(line->DataSize(), 4u);
    const std::uint8_t zero[4] = {0, 0, 0, 0};
    line->SetData(zero);
    EXPECT_EQ(line->Text(), "1");
    const std::uint8_t big[4] = {0x10, 0x27, 0, 0};  // 10000
    line->SetData(big);
    EXPECT_EQ(line->Text(), "999");
    const std::uint8_t minusOne[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    line->SetData(minusOne);
    EXPECT_EQ(line->Text(), "1");
    Key(tui::kbCtrlY);
    Type("77");
    std::uint8_t out[4] = {};
    line->GetData(out);
    EXPECT_EQ(out[0], 77);
    EXPECT_EQ(out[1] | out[2] | out[3], 0);
}

TEST_F(NumberLineTest, ClosingChecksTheRangeButCancelDoesNot) {
    Build(0, 99, 2);
    Key(tui::kbCtrlY);
    Run();
    EXPECT_TRUE(line->Valid(tui::cmValid));
    EXPECT_TRUE(line->Valid(tui::cmCancel));
    Key(tui::kbEnter);  // for the error box that the OK check shows
    EXPECT_FALSE(line->Valid(tui::cmOK));
    EXPECT_TRUE(line->GetState(tui::state::Focused));
    Type("0");
    EXPECT_TRUE(line->Valid(tui::cmOK));
}

}  // namespace
}  // namespace ide
