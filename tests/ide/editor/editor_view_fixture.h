#pragma once
// A TextEditor in a window on a headless application: keys and mouse go in through the
// terminal backend, the screen comes back as cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "ide/editor/text_editor.h"
#include "platform/headless_terminal.h"
#include "tui/application.h"
#include "tui/window.h"

namespace ide::editor::testing {

// Records the commands that reached the application unhandled and keys left over.
class EditorTestApp : public tui::Application {
  public:
    using tui::Application::Application;
    void HandleEvent(tui::Event& event) override {
        tui::Application::HandleEvent(event);
        if (event.what == tui::evCommand) {
            unhandledCommands.push_back(event.message.command);
            ClearEvent(event);
        }
        if (event.what == tui::evKeyDown) {
            unhandledKeys.push_back(event.key.keyCode);
            ClearEvent(event);
        }
    }
    std::vector<tui::Command> unhandledCommands;
    std::vector<tui::KeyCode> unhandledKeys;
};

// The window's position display, as the editor feeds it.
class RecordingIndicator : public IndicatorView {
  public:
    using IndicatorView::IndicatorView;
    void ShowPosition(tui::Point location, bool isModified) override {
        where = location;
        modified = isModified;
    }
    void Draw() override {}
    tui::Point where{-1, -1};
    bool modified = false;
};

class EditorViewTest : public ::testing::Test {
  protected:
    // A 40 x 12 window at the desktop's top left: the editor shows 38 x 10 cells.
    static constexpr int Width = 38;
    static constexpr int Height = 10;

    EditorViewTest() : term({80, 25}) {
        app = std::make_unique<EditorTestApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] {
            if (autoRepeatBudget > 0) {
                --autoRepeatBudget;
                now += 500;  // more than the auto-repeat delay: every wait ends in one
            }
            return now;
        });
        app->Init();
        app->ProcessPending();
        window = OpenWindow({0, 0, 40, 12}, &editor);
    }

    ~EditorViewTest() override { ClipboardEditor = nullptr; }

    tui::Window* OpenWindow(tui::Rect bounds, TextEditor** made) {
        auto win = std::make_unique<tui::Window>(bounds, "test", 1);
        tui::ScrollBar* h = win->StandardScrollBar(false);
        tui::ScrollBar* v = win->StandardScrollBar(true);
        h->Hide();
        v->Hide();
        const tui::Point size = bounds.b - bounds.a;
        auto* ind =
            win->Insert(std::make_unique<RecordingIndicator>(tui::Rect{2, size.y - 1, 16, size.y}));
        ind->Hide();
        auto ed =
            std::make_unique<TextEditor>(tui::Rect{1, 1, size.x - 1, size.y - 1}, h, v, ind, 0);
        *made = win->Insert(std::move(ed));
        if (made == &editor) indicator = ind;
        tui::Window* result = app->InsertWindow(std::move(win));
        Run();
        return result;
    }

    void Load(std::string_view text) {
        editor->LoadText(Bytes(text));
        editor->DrawView();
        Run();
    }
    void Key(tui::KeyCode code, std::uint8_t shift = 0) { term.PushKey(code, shift); }
    void Type(std::string_view text) {
        for (char c : text)
            Key(static_cast<std::uint8_t>(c));
    }
    void Run() { app->ProcessPending(); }
    // Screen position of an editor cell.
    tui::Point Screen(int x, int y) const { return editor->MakeGlobal({x, y}); }
    void Mouse(platform::InputKind kind, int x, int y, std::uint8_t shift = 0) {
        const tui::Point p = Screen(x, y);
        term.PushMouse(kind, p.x, p.y,
                       kind == platform::InputKind::MouseUp ? 0 : platform::button::Left, shift);
    }
    void Click(int x, int y, std::uint8_t shift = 0) {
        Mouse(platform::InputKind::MouseDown, x, y, shift);
        Mouse(platform::InputKind::MouseUp, x, y);
    }
    // The text of editor row y as the screen shows it.
    std::string Row(int y) const {
        const tui::Point p = Screen(0, y);
        return term.Text(p.x, p.y, Width);
    }
    std::uint8_t Attr(int x, int y) const {
        const tui::Point p = Screen(x, y);
        return term.AttrAt(p.x, p.y);
    }
    std::string Text() const { return TextOf(*editor); }

    platform::HeadlessTerminal term;
    std::int64_t now = 100000;
    int autoRepeatBudget = 0;
    std::unique_ptr<EditorTestApp> app;
    TextEditor* editor = nullptr;
    RecordingIndicator* indicator = nullptr;
    tui::Window* window = nullptr;
};

}  // namespace ide::editor::testing
