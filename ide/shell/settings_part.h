#pragma once
// How the settings join the IDE: "vorn.pal" and "vorn.cfg" at start-up, "vorn.cfg" at
// shutdown, the screen-size setting, and the commands of the change-directory dialog,
// the setup dialogs, Preferences and the colours.

#include "ide/shell/ide_hooks.h"

namespace ide {

class IdeApplication;

// Fills the settings' steps and command handlers into hooks.
void InstallSettings(IdeHooks& hooks);

// The colour commands, one by one (150, 151, 152, 154).
void RunColorDialog(IdeApplication& app);
// Loads "vorn.pal" when it exists; an unreadable or short file leaves the palette as it
// was and shows an error box.
void LoadColors(IdeApplication& app);
void DefaultColors(IdeApplication& app);
// Writes "vorn.pal"; an error box when it cannot be written.
void SaveColors(IdeApplication& app);

// The history number of the change-directory dialog's name line.
inline constexpr std::uint8_t ChangeDirHistory = 101;

}  // namespace ide
