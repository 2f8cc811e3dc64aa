/*
 * Builds a window around one file editor and the scroll bars and indicator that the editor is
 * given. These controls are created first, and hidden, because the editor's constructor takes
 * pointers to them. The title is worked out from the editor's state at each call, and the
 * ecTitleChanged broadcast redraws the frame to show a new one. Closing asks the same editor
 * whether it is the clipboard, since that window is hidden instead and passes the focus on.
 */
#include "ide/editor/editor_window.h"

#include "ide/commands/commands.h"
#include "tui/frame.h"
#include "tui/scroll_bar.h"

namespace ide::editor {

using namespace tui;

EditorWindow::EditorWindow(const Rect& bounds, std::string_view name, int n)
    : Window(bounds, std::string(), n) {
    options |= option::Tileable;
    const int w = Size().x;
    const int h = Size().y;
    auto* hBar = Insert(std::make_unique<ScrollBar>(Rect(18, h - 1, w - 2, h)));
    hBar->growMode = grow::LoY | grow::HiX | grow::HiY;
    hBar->Hide();
    auto* vBar = Insert(std::make_unique<ScrollBar>(Rect(w - 1, 1, w, h - 1)));
    vBar->growMode = grow::LoX | grow::HiX | grow::HiY;
    vBar->Hide();
    auto* indicator = Insert(std::make_unique<PositionIndicator>(Rect(2, h - 1, 16, h)));
    indicator->Hide();
    fileEditor = Insert(
        std::make_unique<FileTextEditor>(Rect(1, 1, w - 1, h - 1), hBar, vBar, indicator, name));
}

std::string EditorWindow::Title(int maxLength) const {
    if (maxLength <= 0) return {};
    std::string title;
    if (fileEditor && fileEditor->IsClipboardEditor())
        title = "Clipboard";
    else if (fileEditor && !fileEditor->fileName.empty())
        title = fileEditor->fileName;
    else
        title = "Untitled";
    const auto limit = static_cast<std::size_t>(maxLength);
    // Cuts from the front: with a limit of 8, C:\SRC\MAIN.CPP loses 7 characters and becomes
    // MAIN.CPP.
    if (title.size() > limit) title.erase(0, title.size() - limit);
    return title;
}

void EditorWindow::Close() {
    if (!fileEditor || !fileEditor->IsClipboardEditor()) {
        Window::Close();
        return;
    }
    Hide();
    // A hidden window must not keep the keys: the front-most visible window gets them.
    Group* owner = Owner();
    // A window that is not the current one has no focus to pass on.
    if (!owner || owner->Current() != this) return;
    const auto& children = owner->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        View* v = it->get();
        if (v != this && v->GetState(state::Visible) && (v->options & option::Selectable)) {
            v->Select();
            return;
        }
    }
    // Reached when no other child is both visible and selectable; the owner is then left without a
    // current view.
    owner->SetCurrent(nullptr);
}

void EditorWindow::HandleEvent(Event& event) {
    Window::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == ecTitleChanged) {
        if (frame_) frame_->DrawView();
        ClearEvent(event);
    }
}

void EditorWindow::SizeLimits(Point& min, Point& max) {
    Window::SizeLimits(min, max);
    // Replaces only the least width; the other limits stay as Window set them.
    min.x = MinWidth;
}

}  // namespace ide::editor
