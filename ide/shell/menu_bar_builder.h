#pragma once
// Builds the framework's menu bar and status line from the IDE's tables.

#include <memory>
#include <string_view>
#include <vector>

#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace ide {

// The eleven menus of the menu tree; the primary-file item carries FileNameOf(primaryFile).
std::vector<tui::MenuItem> BuildMenus(std::string_view primaryFile);

std::unique_ptr<tui::MenuBar> BuildMenuBar(const tui::Rect& bounds, std::string_view primaryFile);

// The status line: one visible item and the hidden keys, for every help context.
std::unique_ptr<tui::StatusLine> BuildStatusLine(const tui::Rect& bounds);

}  // namespace ide
