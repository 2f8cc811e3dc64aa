#pragma once
// Editor windows on a headless application, files in a scratch directory, and a message
// hook that records what the editor asks and answers from a script.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_view_fixture.h"
#include "ide/editor/editor_globals.h"
#include "ide/editor/editor_messages.h"
#include "ide/editor/editor_window.h"
#include "tests/support/ide_globals.h"
#include "tests/support/scratch_dir.h"
#include "tui/desktop.h"

namespace ide::editor::testing {

// One question the editor asked: its code and the file name or text it carried.
struct Asked {
    std::int16_t code;
    std::string name;
};

class ScriptedMessages {
  public:
    ScriptedMessages() {
        current_ = this;
        EditorMessageHook = &Forward;
    }
    ~ScriptedMessages() {
        EditorMessageHook = DefaultEditorMessage;
        current_ = nullptr;
    }
    // Answers for the questions in turn; none left answers Cancel.
    std::deque<std::uint16_t> answers;
    // The name the Save as question chooses.
    std::string saveAsName;
    // Runs for the dialogs with a data record (Find, Replace) before the answer is taken.
    std::function<void(std::int16_t, void*)> fill;
    std::vector<Asked> asked;
    std::vector<tui::Point> promptedAt;

    std::vector<std::int16_t> Codes() const {
        std::vector<std::int16_t> codes;
        for (const Asked& a : asked)
            codes.push_back(a.code);
        return codes;
    }

  private:
    static std::uint16_t Forward(std::int16_t code, void* info) {
        ScriptedMessages& self = *current_;
        std::string name;
        const bool carriesName =
            (code >= dlgReadError && code <= dlgSaveAs) || code == dlgSavedInPlace;
        if (carriesName && info) name = *static_cast<std::string*>(info);
        if (code == dlgConfirmReplace && info)
            self.promptedAt.push_back(*static_cast<tui::Point*>(info));
        self.asked.push_back({code, name});
        if ((code == dlgFind || code == dlgReplace) && self.fill) self.fill(code, info);
        std::uint16_t answer = answerCancel;
        if (!self.answers.empty()) {
            answer = self.answers.front();
            self.answers.pop_front();
        }
        if (code == dlgSaveAs && answer != answerCancel && info)
            *static_cast<std::string*>(info) = self.saveAsName;
        return answer;
    }
    static inline ScriptedMessages* current_ = nullptr;
};
// A scratch directory (tests/support/scratch_dir.h).
using Scratch = testsupport::ScratchDir;

class WindowsTest : public ::testing::Test {
  protected:
    WindowsTest() : term({80, 25}) {
        app = std::make_unique<EditorTestApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        app->ProcessPending();
    }
    ~WindowsTest() override { testsupport::ResetEditorGlobals(); }

    // An editor window on the whole desktop for the file, inserted when it is valid.
    EditorWindow* Open(const std::string& name, int number = 1) {
        auto window = std::make_unique<EditorWindow>(app->GetDesktop()->GetExtent(), name, number);
        EditorWindow* raw = window.get();
        if (!app->InsertWindow(std::move(window))) return nullptr;
        Run();
        return raw;
    }
    void Run() { app->ProcessPending(); }
    void Key(tui::KeyCode code, std::uint8_t shift = 0) { term.PushKey(code, shift); }
    void Type(std::string_view text) {
        for (char c : text)
            Key(static_cast<std::uint8_t>(c));
    }

    platform::HeadlessTerminal term;
    std::int64_t now = 100000;
    std::unique_ptr<EditorTestApp> app;
    Scratch dir;
    ScriptedMessages messages;

  private:
};

}  // namespace ide::editor::testing
