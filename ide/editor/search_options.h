#pragma once
// The option bits of EditorModeFlags that the Find and Replace dialogs edit, and the data
// records those dialogs exchange with the editor.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ide/editor/editor_globals.h"

namespace ide::editor {

inline constexpr std::uint16_t optCaseSensitive = 0x0001;
inline constexpr std::uint16_t optWholeWords = 0x0002;
inline constexpr std::uint16_t optPromptReplace = 0x0004;
inline constexpr std::uint16_t optReplaceAll = 0x0008;
inline constexpr std::uint16_t optReplacing = 0x0010;

// A length-prefixed text of at most MaxSearchText characters, as the dialog's input line
// reads and writes it.
struct SearchTextField {
    std::array<std::uint8_t, MaxSearchText + 1> bytes{};

    void Set(std::string_view text);
    std::string Get() const;
};

#pragma pack(push, 1)
struct FindDialogData {
    SearchTextField findText;
    std::uint16_t options = 0;
};

struct ReplaceDialogData {
    SearchTextField findText;
    SearchTextField replaceText;
    std::uint16_t options = 0;
};
#pragma pack(pop)

static_assert(sizeof(FindDialogData) == 83);
static_assert(sizeof(ReplaceDialogData) == 164);

}  // namespace ide::editor
