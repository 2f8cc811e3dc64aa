#include "ide/toolrun/editor_windows.h"

#include <limits>

namespace ide {

std::vector<NumberedEditorWindow*> EditorWindowsInSlotOrder() {
    // A snapshot of plain pointers: a window closed later stays in the list, so callers fetch a
    // new one for each command.
    std::vector<NumberedEditorWindow*> windows;
    for (int slot = 1; slot <= MaxEditorWindows; ++slot) {
        NumberedEditorWindow* window = WindowTable[static_cast<std::size_t>(slot)];
        if (window != nullptr && window->fileEditor != nullptr) windows.push_back(window);
    }
    return windows;
}

std::string TitleOf(const NumberedEditorWindow& window) {
    // The largest width keeps the title from being shortened, because callers compare it with
    // PrimaryFile and pass it to the tools as a file name.
    return window.Title(std::numeric_limits<int>::max());
}

void SaveWindow(NumberedEditorWindow& window) {
    window.fileEditor->Save();
}

bool AskToSave(NumberedEditorWindow& window) {
    return window.fileEditor->CanClose(tui::cmClose);
}

}  // namespace ide
