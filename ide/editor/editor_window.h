#pragma once
// EditorWindow: the desktop window of one FileTextEditor, with a horizontal and a vertical
// scroll bar and the position indicator in its frame (shown while the editor is active),
// titled with the file's name.  Hidden, the same window holds the clipboard.

#include <string>
#include <string_view>

#include "ide/editor/file_text_editor.h"
#include "ide/editor/position_indicator.h"
#include "tui/window.h"

namespace ide::editor {

class EditorWindow : public tui::Window {
  public:
    static constexpr int MinWidth = 23;

    EditorWindow(const tui::Rect& bounds, std::string_view fileName, int number);

    // "Clipboard", the file's full name, or "Untitled"; a name longer than maxLength
    // keeps its end, where the file's own name stands.
    std::string Title(int maxLength) const override;
    // The clipboard only hides; any other window closes when its editor agrees.
    void Close() override;
    void HandleEvent(tui::Event& event) override;
    void SizeLimits(tui::Point& min, tui::Point& max) override;

    FileTextEditor* fileEditor = nullptr;
};

}  // namespace ide::editor
