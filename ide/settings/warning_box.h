#pragma once
// The three small question boxes of the file and directory lines: a line of text and the
// buttons "~Y~es" and "~N~o", which are not drawn but answer to Y, N and Alt+Y, Alt+N.
// Esc closes a box like Cancel.

#include <memory>

#include "tui/dialog.h"

namespace ide {

enum class WarningKind : std::uint8_t {
    FileMissing,       // "File not found."
    DirectoryMissing,  // "Directory not found. Create it? (Y/n)"
    CreationFailed,    // "Unable to create directory."
};

inline constexpr std::uint16_t hcFileMissing = 57351;
inline constexpr std::uint16_t hcDirectoryMissing = 57352;
inline constexpr std::uint16_t hcCreationFailed = 57353;

// The box, centred, not yet shown.
std::unique_ptr<tui::Dialog> MakeWarningBox(WarningKind kind);

// Shows the box modally on the desktop; returns cmYes, cmNo or cmCancel.
tui::Command WarningBox(WarningKind kind);

}  // namespace ide
