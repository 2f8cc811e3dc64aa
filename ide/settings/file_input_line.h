#pragma once
// FileInputLine: an input line for a program's file name.  When the user leaves it (Esc,
// Tab, Shift+Tab, Enter, Up, Down) while it names no existing file, it shows the "File not
// found." box and selects its text; the key then does what it always does.

#include "tui/input_line.h"

namespace ide {

class FileInputLine : public tui::InputLine {
  public:
    using tui::InputLine::InputLine;
    void HandleEvent(tui::Event& event) override;
};

}  // namespace ide
