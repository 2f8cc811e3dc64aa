#pragma once
// CalculatorWindow: a four-function calculator with percent, sign and backspace, in
// decimal, hexadecimal or binary notation.  Its 28 buttons never take the focus; each
// broadcasts its key to the display, which also takes the keyboard.

#include <array>
#include <string_view>

#include "ide/desktools/calculator_display.h"
#include "tui/dialog.h"

namespace ide::desktools {

inline constexpr int CalculatorButtonCount = 28;
// Button titles row by row, four to a row; "~" marks the hot letter, character 27 is the
// backspace arrow, 241 "±".
inline constexpr std::array<std::string_view, CalculatorButtonCount> CalculatorButtonTitles = {
    "c~l~r", "d~m~l", "~h~ex", "b~i~n",  //
    "D",     "E",     "F",     "\x1b",   //
    "A",     "B",     "C",     "\xf1",   //
    "7",     "8",     "9",     "/",      //
    "4",     "5",     "6",     "*",      //
    "1",     "2",     "3",     "-",      //
    "0",     ".",     "=",     "+",      //
};

// The key a button stands for: its hot letter, else its one title character.
char ButtonKey(std::string_view title);

// Bounds of button i (0 .. 27) in the window.
tui::Rect CalculatorButtonBounds(int i);

class CalculatorWindow : public tui::Dialog {
  public:
    CalculatorWindow();
    CalculatorDisplay* Display() const { return display_; }

  private:
    CalculatorDisplay* display_ = nullptr;
};

}  // namespace ide::desktools
