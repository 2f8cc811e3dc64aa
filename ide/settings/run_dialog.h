#pragma once
// Running dialogs modally on the desktop.

#include <cstdint>
#include <span>

#include "tui/view.h"

namespace ide {

// Runs the view modally on the desktop (or on the program when it has none) and returns
// the command that closed it.  The caller keeps the view.
tui::Command ExecOnDesktop(tui::View& view);

// Hands `data` to the dialog, runs it, and unless it was cancelled reads the edited data
// back into `data`.  data.size() must be the dialog's DataSize().
tui::Command ExecuteDialog(tui::View& dialog, std::span<std::uint8_t> data);

}  // namespace ide
