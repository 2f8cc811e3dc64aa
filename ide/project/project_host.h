#pragma once
// What the project needs of the IDE above it: the editor window registry, the menu bar
// and the error boxes.  The IDE's shell gives the one real host; a test may watch the
// messages by overriding ShowError.

#include <string>
#include <string_view>
#include <vector>

namespace ide {

class ProjectHost {
  public:
    virtual ~ProjectHost() = default;

    // An error box with an OK button (character 3 centres the line after it, 13 breaks).
    virtual void ShowError(std::string_view text) = 0;
    // The close-all command: every numbered editor window closes, each asking first to
    // save a modified text; a window whose user answers Cancel stays open.
    virtual void CloseAllEditors() = 0;
    // The titles of the numbered editor windows in slot order: a file's full name, or
    // "Untitled".
    virtual std::vector<std::string> EditorTitles() = 0;
    // Opens a visible editor window for the file; a file that cannot be read is reported
    // by the editor and opens no window.
    virtual void OpenEditor(std::string_view fileName) = 0;
    // The primary file changed: the menu bar is built again to show its name.
    virtual void PrimaryFileChanged() = 0;
};

}  // namespace ide
