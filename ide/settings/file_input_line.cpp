/*
 * Warns about a missing file on the keys that leave the line, then hands the event to the base
 * class in either case.
 */
#include "ide/settings/file_input_line.h"

#include "common/paths.h"
#include "ide/settings/warning_box.h"

namespace ide {

void FileInputLine::HandleEvent(tui::Event& event) {
    if (event.what == tui::evKeyDown && GetState(tui::state::Focused)) {
        switch (event.key.keyCode) {
            case tui::kbEsc:
            case tui::kbShiftTab:
            case tui::kbTab:
            case tui::kbEnter:
            case tui::kbUp:
            case tui::kbDown:
                if (!common::FileExists(Text())) {
                    WarningBox(WarningKind::FileMissing);
                    // Unlike DirInputLine, this neither clears the event nor returns, so the
                    // warning does not stop the key.
                    SelectAll(true);
                }
                break;
            default:
                break;
        }
    }
    tui::InputLine::HandleEvent(event);
}

}  // namespace ide
