#pragma once
// The broadcasts by which the views inside a desk tool window talk to each other.

#include "tui/commands.h"

namespace ide::desktools {

// A calculator button was pressed; the info points to the button.
inline constexpr tui::Command cmCalcButton = 100;
// The ASCII chart's cursor was set; the info (integer) is the character code under it.
inline constexpr tui::Command cmCharFocused = 910;

}  // namespace ide::desktools
