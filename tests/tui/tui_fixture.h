#pragma once
// A headless application for framework tests: a fake clock, input that runs dry (so
// modal loops end), the screen a modal view showed while it waited, and a record of the
// commands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless_terminal.h"
#include "tui/application.h"

namespace tuitest {

class TestApp : public tui::Application {
  public:
    using tui::Application::Application;
    void HandleEvent(tui::Event& event) override {
        if (event.what == tui::evCommand) commands.push_back(event.message.command);
        tui::Application::HandleEvent(event);
        if (event.what == tui::evCommand) {
            unhandled.push_back(event.message.command);
            ClearEvent(event);
        }
    }
    void RunShell() override { ++shellRuns; }
    void Idle() override {
        tui::Application::Idle();
        // A modal view waiting for input: what it shows now, before the dry input of a
        // test ends it (the screen after it closed no longer shows it).
        if (ModalView() != nullptr && ModalView() != this) modalScreen = Screen();
        if (onIdle) onIdle();
    }
    // The characters of row y of modalScreen.
    std::string ModalRow(int y) const {
        std::string row;
        const int w = ScreenSize().x;
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            row.push_back(i < modalScreen.size() ? static_cast<char>(modalScreen[i].ch) : ' ');
        }
        return row;
    }
    std::function<void()> onIdle;
    std::vector<platform::ScreenCell> modalScreen;  // the last screen a modal view waited on
    std::vector<tui::Command> commands;             // every command that reached the application
    std::vector<tui::Command> unhandled;            // those nobody took
    int shellRuns = 0;
};

class TuiTest : public ::testing::Test {
  protected:
    explicit TuiTest(platform::ScreenSize size = {80, 25}) : term(size) {
        app = std::make_unique<TestApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        app->ProcessPending();
    }

    void Key(tui::KeyCode code, std::uint8_t shift = 0) { term.PushKey(code, shift); }
    void Run() { app->ProcessPending(); }
    std::string Row(int y) { return term.RowText(y); }
    std::string Text(int x, int y, int n) { return term.Text(x, y, n); }

    platform::HeadlessTerminal term;
    std::int64_t now = 1000;
    std::unique_ptr<TestApp> app;
};

}  // namespace tuitest
