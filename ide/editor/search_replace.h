#pragma once
// Find, replace and go to line on the editor that received the command.  The search
// settings are global (editor_globals.h, search_options.h): every editor window shares
// the last texts and the options.

#include <cstdint>
#include <span>

#include "ide/editor/text_editor.h"

namespace ide::editor {

// No match.
inline constexpr int NoMatch = -1;

// The first offset in bytes where pattern stands, or NoMatch; an empty pattern matches
// nowhere.  The second folds only a..z onto A..Z.
int ScanExact(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern);
int ScanIgnoreCase(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern);

// Finds the next match at or after the cursor and selects it (cursor at its end).
bool SearchText(TextEditor& editor, std::span<const std::uint8_t> text, std::uint16_t options);
// Repeats the last find or replace with the current settings (Search again).
void SearchAndReplace(TextEditor& editor);
// Ask for the settings, then search (and replace).
void FindCommand(TextEditor& editor);
void ReplaceCommand(TextEditor& editor);
// Moves the cursor (with mode) to the start of line `line` (from 1), or to the end of
// a text with fewer lines, and brings it into view.
void MoveToLine(TextEditor& editor, std::int32_t line, std::uint8_t mode);
// Asks for a line number and moves the cursor to the start of that line.
void GotoLine(TextEditor& editor, std::uint8_t mode);

}  // namespace ide::editor
