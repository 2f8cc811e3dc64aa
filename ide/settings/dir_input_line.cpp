/*
 * Checks the typed directory before the base class sees a key that leaves the line, so a refusal
 * can swallow the key while an agreement passes it on.
 */
#include "ide/settings/dir_input_line.h"

#include "common/paths.h"
#include "ide/settings/directory_path.h"
#include "ide/settings/warning_box.h"

namespace ide {

void DirInputLine::HandleEvent(tui::Event& event) {
    if (event.what == tui::evKeyDown && GetState(tui::state::Focused)) {
        switch (event.key.keyCode) {
            case tui::kbEsc:
            case tui::kbShiftTab:
            case tui::kbTab:
            case tui::kbEnter:
                if (!common::DirExists(Text())) {
                    if (WarningBox(WarningKind::DirectoryMissing) == tui::cmYes) {
                        // A failed creation is only reported: the key still goes on to the base
                        // class afterwards.
                        if (const std::optional<common::FileError> failure =
                                CreateDirectoryPath(Text()))
                            WarningBox(WarningKind::CreationFailed);
                    } else {
                        // Clearing the event and returning ahead of the base class is what holds
                        // the focus here.
                        SelectAll(true);
                        ClearEvent(event);
                        return;
                    }
                }
                break;
            default:
                break;
        }
    }
    tui::InputLine::HandleEvent(event);
}

}  // namespace ide
