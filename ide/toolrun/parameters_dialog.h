#pragma once
// Run|Parameters (171): the dialog "Program parameters" that edits ProgramParameters, the
// words Run and Debug give the program.

#include <memory>

#include "tui/dialog.h"

namespace ide {

inline constexpr std::uint16_t ParametersHistory = 35;

// The dialog, 66 by 7 and centred; its data is ProgramParameters' record.
std::unique_ptr<tui::Dialog> ParametersDialog();

// Runs the dialog on ProgramParameters; O~k~ keeps the line's text, Cancel and Esc do not.
void EditProgramParameters();

}  // namespace ide
