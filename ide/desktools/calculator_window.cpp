/*
 * Builds a calculator dialog from a button table and a display. The buttons sit in rows of four,
 * placed by index alone, so the order of the title table fixes the layout. A pressed button is
 * turned back into a character by the title lookup.
 */
#include "ide/desktools/calculator_window.h"

#include <memory>

#include "ide/commands/commands.h"
#include "tui/button.h"
#include "tui/hot_letter.h"

namespace ide::desktools {

namespace {
constexpr tui::Rect WindowBounds{47, 0, 80, 19};
constexpr tui::Rect DisplayBounds{3, 2, 29, 3};
constexpr int ButtonWidth = 7;
constexpr int ButtonHeight = 2;
constexpr int ButtonsPerRow = 4;
}  // namespace

char ButtonKey(std::string_view title) {
    if (const char hot = tui::HotLetter(title)) return hot;
    return title.empty() ? '\0' : title.front();
}

tui::Rect CalculatorButtonBounds(int i) {
    // Button 5 is column 1 of row 1: x = 9, y = 6, giving the bounds {9, 6, 16, 8}.
    const int x = (i % ButtonsPerRow) * ButtonWidth + 2;
    const int y = (i / ButtonsPerRow) * ButtonHeight + 4;
    return {x, y, x + ButtonWidth, y + ButtonHeight};
}

CalculatorWindow::CalculatorWindow() : tui::Dialog(WindowBounds, "Calculator") {
    dialogColors = tui::DialogColors::Cyan;
    options |= tui::option::FirstClick;
    for (int i = 0; i < CalculatorButtonCount; ++i) {
        auto button = std::make_unique<tui::Button>(
            CalculatorButtonBounds(i), std::string(CalculatorButtonTitles[std::size_t(i)]),
            cmCalcButton, tui::buttonflag::Broadcast);
        button->options &= static_cast<std::uint16_t>(~tui::option::Selectable);
        Insert(std::move(button));
    }
    // Insert takes over ownership; display_ is just a borrowed pointer into the dialog.
    display_ = Insert(std::make_unique<CalculatorDisplay>(DisplayBounds));
    display_->Select();
}

}  // namespace ide::desktools
