#pragma once
// The dialogs of Find, Replace and Go to line.  Their data records are FindDialogData,
// ReplaceDialogData (search_options.h) and one 32-bit line number.

#include <memory>

#include "tui/dialog.h"
#include "tui/history_store.h"

namespace ide::editor {

inline constexpr tui::HistoryId FindHistory = 10;
inline constexpr tui::HistoryId ReplaceHistory = 11;
inline constexpr tui::HistoryId GotoLineHistory = 60;

std::unique_ptr<tui::Dialog> BuildFindDialog();
std::unique_ptr<tui::Dialog> BuildReplaceDialog();
std::unique_ptr<tui::Dialog> BuildGotoLineDialog();

}  // namespace ide::editor
