#pragma once
// A dialog left open on the desktop (not modal), so tests type into its controls with
// the whole event path of the program.  Every frame shown is kept (recorder), so boxes
// that a control runs modally can be found after they closed.

#include <memory>

#include "recording_terminal.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui_fixture.h"

namespace tuitest {

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        app = std::make_unique<TestApp>(recorder);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        app->ProcessPending();
        dialog = app->GetDesktop()->Insert(
            std::make_unique<tui::Dialog>(tui::Rect(0, 0, 60, 16), "Test"));
    }
    // Focuses the dialog and its first control, and draws.
    void Start() {
        dialog->FocusFirst();
        dialog->Focus();
        Run();
    }
    void Key(tui::KeyCode code, std::uint8_t shift = 0) { term.PushKey(code, shift); }
    void Run() { app->ProcessPending(); }
    std::string Row(int y) { return term.RowText(y); }
    std::string Text(int x, int y, int n) { return term.Text(x, y, n); }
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

    RecordingTerminal recorder;
    platform::HeadlessTerminal& term = recorder.inner;
    std::int64_t now = 1000;
    std::unique_ptr<TestApp> app;
    tui::Dialog* dialog = nullptr;
};

}  // namespace tuitest
