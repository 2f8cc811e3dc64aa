#pragma once
// CalculatorDisplay: the calculator's one-row display and the holder of its state.  It
// takes every key that reaches it (so Esc is backspace, not close), a terminal's paste as
// the keys it holds, and the button broadcasts of its window.

#include "ide/desktools/calculator_state.h"
#include "tui/view.h"

namespace ide::desktools {

class CalculatorDisplay : public tui::View {
  public:
    explicit CalculatorDisplay(const tui::Rect& bounds);

    // One key, then the display is drawn again.
    void PressKey(char key);

    void Draw() override;
    void HandleEvent(tui::Event& event) override;
    tui::Palette GetPalette() const override;

    const CalculatorState& State() const { return state_; }

  private:
    CalculatorState state_;
};

}  // namespace ide::desktools
