#pragma once
// The editor's standard messages and dialogs, one for each dialog code
// (editor_messages.h), shown in the framework's message boxes and dialogs.

#include <cstdint>
#include <string>

#include "tui/geometry.h"
#include "tui/history_store.h"

namespace ide::editor {

inline constexpr tui::HistoryId SaveAsHistory = 101;
inline constexpr int ReplacePromptWidth = 40;
inline constexpr int ReplacePromptHeight = 7;

// The text a message box shows for code; the file name (where the code names one) in
// place of %s.  Empty for codes that open a dialog or are not the editor's.
std::string EditorMessageText(std::int16_t code, const std::string& fileName);

// Where the replace question goes on a desktop of that size (desktop coordinates) when
// the cursor stands on screen row cursorRow: near the top, or near the bottom when it
// would cover the cursor.  desktopTop is the desktop's first screen row.
tui::Rect ReplacePromptBounds(tui::Point desktopSize, int desktopTop, int cursorRow);

// code: the dialog code; info as editor_messages.h says (file names are std::string*,
// the cursor position a tui::Point*, the dialogs' records FindDialogData* and
// ReplaceDialogData*).
std::uint16_t BuiltinEditorMessages(std::int16_t code, void* info);

}  // namespace ide::editor
