#pragma once
// IdeApplication on the headless terminal, with hooks that record what ran and a copy of
// the screen taken while a menu is open (the menus close again once the queued input is
// used up).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ide/editor/editor_window.h"
#include "ide/project/project_state.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/program_start.h"
#include "platform/headless_terminal.h"
#include "tests/support/ide_globals.h"
#include "tui/desktop.h"
#include "tui/menu_bar.h"

namespace idetest {

class TestIde : public ide::IdeApplication {
  public:
    using ide::IdeApplication::IdeApplication;

    void Idle() override {
        ide::IdeApplication::Idle();
        if (GetMenuBar() != nullptr && GetMenuBar()->Current() >= 0) menuScreen = Screen();
    }
    void RunShell() override { ++shellRuns; }

    std::vector<platform::ScreenCell> menuScreen;
    int shellRuns = 0;
};

// What the hooks saw: the steps in order and the commands that reached each group.
struct Record {
    std::vector<std::string> steps;
    std::vector<std::pair<ide::CommandGroup, ide::Command>> commands;
};

// Hooks for every group and step that write into record.
inline ide::IdeHooks RecordingHooks(Record& record) {
    ide::IdeHooks hooks;
    auto step = [&record](const char* name) {
        return [&record, name](ide::IdeApplication&) { record.steps.push_back(name); };
    };
    hooks.loadColours = step("loadColours");
    hooks.installEditorMessages = step("installEditorMessages");
    hooks.createClipboardWindow = step("createClipboardWindow");
    hooks.loadConfig = [&record](ide::IdeApplication&) {
        record.steps.push_back("loadConfig");
        return ide::StartResult::GoOn();
    };
    hooks.reopenProject = step("reopenProject");
    hooks.openCommandLineFiles = [&record](ide::IdeApplication&, const common::CommandLine&) {
        record.steps.push_back("openCommandLineFiles");
    };
    hooks.saveConfig = step("saveConfig");
    hooks.writeProject = step("writeProject");
    for (std::size_t g = 0; g < ide::CommandGroupCount; ++g) {
        hooks.commands[g] = [&record, g](ide::IdeApplication&, ide::Command c) {
            record.commands.emplace_back(static_cast<ide::CommandGroup>(g), c);
        };
    }
    return hooks;
}

class IdeTest : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::ResetIdeGlobals(); }

    // Builds the application (the start-up runs) and draws its first screen.
    void Start(ide::IdeHooks hooks, std::vector<std::string> params = {}) {
        app = std::make_unique<TestIde>(term, common::CommandLine(std::move(params)),
                                        std::move(hooks));
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->ProcessPending();
    }
    void Start() { Start(RecordingHooks(record)); }

    void Key(tui::KeyCode code, std::uint8_t shift = 0) { term.PushKey(code, shift); }
    // Queues the text's characters as keys; Run() hands them over.
    void Type(const std::string& text) {
        for (char c : text)
            Key(static_cast<std::uint8_t>(c));
    }
    void SendCommand(ide::Command c) { app->PutEvent(tui::Event::Message(tui::evCommand, c)); }
    void Run() { app->ProcessPending(); }

    // The editor windows on the desktop, back to front.
    std::vector<ide::editor::EditorWindow*> EditorWindows() const {
        std::vector<ide::editor::EditorWindow*> windows;
        for (const auto& child : app->GetDesktop()->Children())
            if (auto* w = dynamic_cast<ide::editor::EditorWindow*>(child.get()))
                windows.push_back(w);
        return windows;
    }

    // Text and attributes of the screen as it was while a menu was open.
    std::string MenuRow(int y) const {
        std::string text;
        for (int x = 0; x < app->ScreenSize().x; ++x)
            text.push_back(char(MenuCell(x, y).ch));
        return text;
    }
    platform::ScreenCell MenuCell(int x, int y) const {
        const auto i = std::size_t(y * app->ScreenSize().x + x);
        return i < app->menuScreen.size() ? app->menuScreen[i] : platform::ScreenCell{};
    }

    platform::HeadlessTerminal term{{80, 25}};
    std::int64_t now = 1000;
    Record record;
    std::unique_ptr<TestIde> app;
};

}  // namespace idetest
