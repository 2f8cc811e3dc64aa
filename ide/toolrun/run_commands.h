#pragma once
// Run (170), Debug (175) and User screen (176).  Run and Debug bring the program up to
// date with Make first, then start it in the tool-run frame: Run the program itself (a
// DOS program in dosbox) with the parameters and "Strike any key..." after it, Debug the
// debugger with its options, the program and the parameters, without a prompt.

#include "tui/application.h"

namespace ide {

void RunCommand(tui::Application& app);
void DebugCommand(tui::Application& app);

// Shows the user screen (the terminal's normal screen) until a key is pressed, then the
// IDE's screen again, redrawn.  No prompt.
void ShowUserScreen(tui::Application& app);

}  // namespace ide
