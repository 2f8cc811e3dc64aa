#pragma once
// The About box: version, copyright and the moment the program was built.

#include <memory>
#include <string>
#include <string_view>

#include "tui/dialog.h"

namespace ide {

inline constexpr std::string_view AboutVersionText = " Vornex Version 0.2.0";
inline constexpr std::string_view CopyrightLine1 = "Copyright (C) 2026";
inline constexpr std::string_view CopyrightLine2 = "vorn kit developers";

// "Compiletime: Sat,02-May-1998,17:23:46" from the compiler's __DATE__ ("May  2 1998")
// and __TIME__ ("17:23:46"); a date it cannot read gives its text as it stands.
std::string BuildStampText(std::string_view date, std::string_view time);

// The 47 x 11 cyan dialog, centred, its OK button focused.
std::unique_ptr<tui::Dialog> BuildAboutBox(std::string_view buildStamp);

}  // namespace ide
