#pragma once
// Settings shared by every editor: the search options and the backup switch, and the
// texts last searched for and put in their place.

#include <cstdint>
#include <string>

namespace ide::editor {

// Bit of EditorModeFlags: saving renames the previous version to ".BAK" first.
inline constexpr std::uint16_t optBackupFile = 0x0100;

// At start: backups on, and replacing asks before each change (optPromptReplace).
inline constexpr std::uint16_t DefaultEditorModeFlags = 0x0104;
extern std::uint16_t EditorModeFlags;  // DefaultEditorModeFlags at start
// At most this many characters each.
inline constexpr std::size_t MaxSearchText = 80;
extern std::string LastFindText;
extern std::string LastReplaceText;

}  // namespace ide::editor
