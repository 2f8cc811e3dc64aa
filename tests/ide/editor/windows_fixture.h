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

class Scratch {
  public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-win-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
    // The names in the directory, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

class WindowsTest : public ::testing::Test {
  protected:
    WindowsTest() : term({80, 25}) {
        app = std::make_unique<EditorTestApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        app->ProcessPending();
        savedFlags_ = EditorModeFlags;
    }
    ~WindowsTest() override {
        EditorModeFlags = savedFlags_;
        LastFindText.clear();
        LastReplaceText.clear();
        ClipboardEditor = nullptr;
    }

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
    std::uint16_t savedFlags_ = 0;
};

}  // namespace ide::editor::testing
