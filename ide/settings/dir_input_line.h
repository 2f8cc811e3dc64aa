#pragma once
// DirInputLine: an input line for a directory.  When the user leaves it (Esc, Tab,
// Shift+Tab, Enter) while it names no existing directory, it offers to create it: "Yes"
// creates every missing directory and lets the key through, "No" (or Esc) keeps the
// focus on the line with its text selected.  An empty line never asks.

#include "tui/input_line.h"

namespace ide {

class DirInputLine : public tui::InputLine {
  public:
    using tui::InputLine::InputLine;
    void HandleEvent(tui::Event& event) override;
};

}  // namespace ide
