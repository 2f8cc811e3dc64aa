#pragma once
// A dialog left open on the desktop (not modal), so tests type into its controls with
// the whole event path of the program.

#include <memory>

#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui_fixture.h"

namespace tuitest {

class DialogTest : public TuiTest {
  protected:
    DialogTest() {
        dialog = app->GetDesktop()->Insert(
            std::make_unique<tui::Dialog>(tui::Rect(0, 0, 60, 16), "Test"));
    }
    // Focuses the dialog and its first control, and draws.
    void Start() {
        dialog->FocusFirst();
        dialog->Focus();
        Run();
    }
    void Type(std::string_view text) {
        for (char c : text)
            Key(static_cast<tui::KeyCode>(static_cast<std::uint8_t>(c)));
        Run();
    }
    // Screen position of a point of the dialog.
    tui::Point At(int x, int y) { return dialog->MakeGlobal({x, y}); }
    void Click(int x, int y, bool twice = false) {
        const tui::Point p = At(x, y);
        term.PushMouse(platform::InputKind::MouseDown, p.x, p.y);
        term.PushMouse(platform::InputKind::MouseUp, p.x, p.y, 0);
        if (twice) {
            term.PushMouse(platform::InputKind::MouseDown, p.x, p.y);
            term.PushMouse(platform::InputKind::MouseUp, p.x, p.y, 0);
        }
        Run();
    }

    tui::Dialog* dialog = nullptr;
};

}  // namespace tuitest
