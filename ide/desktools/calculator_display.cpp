#include "ide/desktools/calculator_display.h"

#include <string>

#include "ide/commands/commands.h"
#include "ide/desktools/calculator_window.h"
#include "tui/button.h"

namespace ide::desktools {

namespace {
// The display's one colour: the dialog's input line entry.
constexpr std::uint8_t DisplayPalette[] = {19};
}  // namespace

CalculatorDisplay::CalculatorDisplay(const tui::Rect& bounds) : tui::View(bounds) {
    options |= tui::option::Selectable;
    eventMask = tui::evKeyDown | tui::evBroadcast | tui::evCommand;
}

tui::Palette CalculatorDisplay::GetPalette() const {
    return DisplayPalette;
}

void CalculatorDisplay::PressKey(char key) {
    state_.PressKey(key);
    DrawView();
}

void CalculatorDisplay::Draw() {
    const std::uint8_t colour = MapColor(1);
    const std::string text = state_.DisplayText();
    tui::DrawBuffer row(size_.x);
    row.MoveChar(0, ' ', colour, size_.x);
    // The text ends two columns short of the right edge; with 3 label and 20 number characters it
    // starts at column size_.x - 25.
    row.MoveStr(size_.x - static_cast<int>(text.size()) - 2, text, colour);
    WriteLine(0, 0, size_.x, 1, row);
}

void CalculatorDisplay::HandleEvent(tui::Event& event) {
    tui::View::HandleEvent(event);
    if (event.what == tui::evKeyDown) {
        PressKey(event.key.CharCode());
        ClearEvent(event);
    } else if (event.what == tui::evCommand && event.message.command == tui::cmPasteText) {
        // A terminal's paste is its characters typed, as a terminal without bracketed
        // paste sends them; one cut short by the size limit is dropped whole.
        const auto* text = static_cast<const std::string*>(event.message.infoPtr);
        if (text != nullptr && event.message.infoInt == 0) {
            for (const char c : *text)
                state_.PressKey(c);
            DrawView();
        }
        ClearEvent(event);
    } else if (event.what == tui::evBroadcast && event.message.command == cmCalcButton) {
        if (const auto* button = static_cast<const tui::Button*>(event.message.infoPtr))
            PressKey(ButtonKey(button->Title()));
        ClearEvent(event);
    }
}

}  // namespace ide::desktools
