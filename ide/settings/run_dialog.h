#pragma once
// Running dialogs modally on the desktop.

#include <cstdint>
#include <span>

#include "tui/view.h"

namespace ide {

// Runs the view modally on the desktop (or on the program when it has none) and returns
// the command that closed it.  The caller keeps the view.
tui::Command ExecOnDesktop(tui::View& view);

// tui::ExecuteDialogOn on the desktop (or the program): hands `data` to the dialog, runs
// it, and unless it was cancelled reads the edited data back.  A record shorter than the
// dialog's DataSize(), or a dialog that is not valid, runs nothing (cmCancel).
tui::Command ExecuteDialog(tui::View& dialog, std::span<std::uint8_t> data);

}  // namespace ide
