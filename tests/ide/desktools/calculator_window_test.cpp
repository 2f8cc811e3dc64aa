// The calculator window on a desktop: its layout, the buttons as clicked and as hot keys,
// the keyboard, the drawing of the display, and windows that keep their own state.

#include "ide/desktools/calculator_window.h"

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/palette.h"
#include "tui_fixture.h"

namespace ide::desktools {
namespace {

using platform::InputKind;

class CalculatorWindowTest : public tuitest::TuiTest {
  protected:
    CalculatorWindow* Open() {
        auto* w =
            static_cast<CalculatorWindow*>(app->InsertWindow(std::make_unique<CalculatorWindow>()));
        Run();
        return w;
    }
    // The button with this title.
    tui::Button* ButtonTitled(CalculatorWindow* w, std::string_view title) {
        tui::Button* found = nullptr;
        for (const auto& v : w->Children())
            if (auto* b = dynamic_cast<tui::Button*>(v.get()); b && b->Title() == title) found = b;
        return found;
    }
    void Click(CalculatorWindow* w, std::string_view title) {
        tui::Button* b = ButtonTitled(w, title);
        ASSERT_NE(b, nullptr) << title;
        const tui::Point p = b->MakeGlobal({2, 0});
        term.PushMouse(InputKind::MouseDown, p.x, p.y);
        term.PushMouse(InputKind::MouseUp, p.x, p.y, 0);
        Run();
    }
    void Type(std::string_view keys) {
        for (char k : keys)
            Key(static_cast<tui::KeyCode>(static_cast<std::uint8_t>(k)));
        Run();
    }
    // The display's row as it must look: the label, sign and digits right-justified in 20
    // characters, ending two columns before the right edge.
    static std::string Showing(const std::string& label, const std::string& value) {
        return " " + label + std::string(20 - value.size(), ' ') + value + "  ";
    }
    // The display's row on screen.
    std::string DisplayRow(CalculatorWindow* w) {
        const tui::Point p = w->Display()->MakeGlobal({0, 0});
        return Text(p.x, p.y, w->Display()->Size().x);
    }
};

TEST_F(CalculatorWindowTest, LayoutAndTitles) {
    CalculatorWindow* w = Open();
    EXPECT_EQ(w->GetBounds(), tui::Rect(47, 0, 80, 19));
    EXPECT_EQ(w->Title(80), "Calculator");
    EXPECT_EQ(w->dialogColors, tui::DialogColors::Cyan);
    EXPECT_TRUE(w->options & tui::option::FirstClick);
    EXPECT_EQ(w->Display()->GetBounds(), tui::Rect(3, 2, 29, 3));
    EXPECT_TRUE(w->Display()->GetState(tui::state::Focused));

    // Titles row by row, with the top-left corner of each row's first and last button.
    const std::vector<std::string> rows = {"c~l~r d~m~l ~h~ex b~i~n",
                                           "D E F \x1b",
                                           "A B C \xf1",
                                           "7 8 9 /",
                                           "4 5 6 *",
                                           "1 2 3 -",
                                           "0 . = +"};
    std::vector<tui::Button*> buttons;
    for (const auto& v : w->Children())
        if (auto* b = dynamic_cast<tui::Button*>(v.get())) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 28u);
    for (int row = 0; row < 7; ++row) {
        std::string titles;
        for (int col = 0; col < 4; ++col) {
            tui::Button* b = buttons[std::size_t(row * 4 + col)];
            titles += (col ? " " : "") + b->Title();
            EXPECT_EQ(b->GetBounds(), tui::Rect(2 + 7 * col, 4 + 2 * row, 9 + 7 * col, 6 + 2 * row))
                << b->Title();
            EXPECT_FALSE(b->options & tui::option::Selectable) << b->Title();
        }
        EXPECT_EQ(titles, rows[std::size_t(row)]);
    }
    EXPECT_EQ(ButtonKey("c~l~r"), 'L');
    EXPECT_EQ(ButtonKey("b~i~n"), 'I');
    EXPECT_EQ(ButtonKey("\x1b"), '\x1b');
    EXPECT_EQ(ButtonKey("7"), '7');
}

TEST_F(CalculatorWindowTest, DisplayDrawsRightAlignedInItsColour) {
    CalculatorWindow* w = Open();
    // Label and 20 characters end two columns before the display's right edge.
    EXPECT_EQ(DisplayRow(w), Showing("hex", "0"));
    const tui::Point p = w->Display()->MakeGlobal({0, 0});
    // The cyan dialog's 19th colour (application palette entries count from 1).
    const std::uint8_t colour = tui::DefaultAppPalette[tui::CyanDialogEntry + 18 - 1];
    for (int x = 0; x < 26; ++x)
        EXPECT_EQ(term.AttrAt(p.x + x, p.y), colour) << x;
    Type("M0-1=");
    EXPECT_EQ(DisplayRow(w), Showing("dec", "-1"));
}

TEST_F(CalculatorWindowTest, FiftyPlusTenPercentByClicks) {
    CalculatorWindow* w = Open();
    for (const char* title : {"d~m~l", "5", "0", "+", "1", "0"})
        Click(w, title);
    EXPECT_EQ(DisplayRow(w), Showing("dec", "10"));
    // The percent key has no button; the keyboard gives it.
    Type("%");
    EXPECT_EQ(DisplayRow(w), Showing("dec", "55"));
    // The focus never leaves the display, whatever was clicked.
    EXPECT_TRUE(w->Display()->GetState(tui::state::Focused));
    for (const char* title : {"\xf1", "=", "\x1b", "c~l~r"})
        Click(w, title);
    EXPECT_EQ(DisplayRow(w), Showing("dec", "0"));
    for (const char* title : {"~h~ex", "F", "F", "b~i~n"})
        Click(w, title);
    EXPECT_EQ(DisplayRow(w), Showing("bin", "11111111"));
}

TEST_F(CalculatorWindowTest, HotKeysAndTheKeyboard) {
    CalculatorWindow* w = Open();
    Key(tui::AltCodeOf('M'));
    Type("12*3");
    Key(tui::kbEnter);
    Run();
    EXPECT_EQ(DisplayRow(w), Showing("dec", "36"));
    // Esc is backspace and leaves the window open; Backspace too.
    Type("987");
    Key(tui::kbEsc);
    Key(tui::kbBack);
    Run();
    EXPECT_EQ(DisplayRow(w), Showing("dec", "9"));
    EXPECT_EQ(app->GetDesktop()->Current(), w);
    Key(tui::AltCodeOf('L'));
    Key(tui::AltCodeOf('H'));
    Type("ab");
    EXPECT_EQ(DisplayRow(w), Showing("hex", "AB"));
}

TEST_F(CalculatorWindowTest, APasteCountsAsItsKeysTyped) {
    CalculatorWindow* w = Open();
    auto paste = [this](std::string text, bool cutOff) {
        term.PushPaste(std::move(text), cutOff);
        Run();
    };
    paste("m12+3\r\n", false);  // as copied from a line of text
    EXPECT_EQ(DisplayRow(w), Showing("dec", "15"));
    paste("*2=", true);  // cut short by the size limit: dropped whole
    EXPECT_EQ(DisplayRow(w), Showing("dec", "15"));
    EXPECT_EQ(app->GetDesktop()->Current(), w);
}

TEST_F(CalculatorWindowTest, EachWindowKeepsItsOwnState) {
    CalculatorWindow* first = Open();
    Type("M7+");
    CalculatorWindow* second = Open();
    Type("F");
    EXPECT_EQ(second->Display()->State().digitText, "F");
    first->Focus();
    Type("1=");
    EXPECT_EQ(first->Display()->State().digitText, "8");
    EXPECT_EQ(second->Display()->State().digitText, "F");
    EXPECT_EQ(second->Display()->State().numberBase, NumberBase::Hexadecimal);
}

}  // namespace
}  // namespace ide::desktools
