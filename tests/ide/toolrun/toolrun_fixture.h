#pragma once
// Tool runs on a headless application: a scratch directory with a source folder and a
// current directory, recording tool scripts that append their name, a timestamp and
// their arguments to one log, a user screen that records what the frame does on it, and
// the editor's questions answered from a script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/editor/editor_globals.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/shell/window_registry.h"
#include "ide/toolrun/user_screen_io.h"
#include "platform/dos_time.h"
#include "tests/ide/editor/windows_fixture.h"
#include "tests/support/ide_globals.h"
#include "tests/tui/tui_fixture.h"
#include "tui/desktop.h"

namespace ide::toolruntest {

using editor::testing::Scratch;
using editor::testing::ScriptedMessages;

// What the frame did on the user screen, in order: "clear", "line TEXT", "strike",
// "wait".
class RecordingUserScreen final : public UserScreenIo {
  public:
    RecordingUserScreen() { SetUserScreen(this); }
    ~RecordingUserScreen() override { SetUserScreen(nullptr); }
    void Clear() override { steps.push_back("clear"); }
    void WriteLine(std::string_view text) override { steps.push_back("line " + std::string(text)); }
    void StrikeAnyKey() override { steps.push_back("strike"); }
    void WaitForKey() override { steps.push_back("wait"); }
    std::vector<std::string> steps;
};

// One start of a recording tool: the script's file name, when, and every argument.
struct ToolStart {
    std::string tool;
    long long time = 0;
    std::vector<std::string> args;
};

class ToolRunTest : public ::testing::Test {
  protected:
    ToolRunTest() : term({80, 25}) {
        std::filesystem::create_directories(dir.File("src"));
        std::filesystem::create_directories(dir.File("work"));
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.File("work"));
        app = std::make_unique<tuitest::TestApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->Init();
        app->ProcessPending();
        testsupport::ResetIdeGlobals();
        Config.assembler.path = Tool("asm");
        Config.linker.path = Tool("link");
        Config.debugger.path = Tool("dbg");
    }
    ~ToolRunTest() override {
        app.reset();
        testsupport::ResetIdeGlobals();
        std::filesystem::current_path(here_);
    }

    // A recording tool in the scratch directory; body runs after the recording, with the
    // arguments still in "$@".
    std::string Tool(const std::string& name, const std::string& body = "") {
        return Script(dir.File(name), body);
    }
    // A recording script at this path (made executable).
    std::string Script(const std::string& path, const std::string& body = "") {
        std::ofstream out(path, std::ios::trunc);
        out << "#!/bin/sh\n"
            << "{ printf 'run %s %s\\n' \"${0##*/}\" \"$(date +%s%N)\"\n"
            << "  for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done; } >> '" << LogPath() << "'\n"
            << body << "\n";
        out.close();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string LogPath() const { return dir.File("tools.log"); }

    // Every tool start so far, in order.
    std::vector<ToolStart> Starts() const {
        std::vector<ToolStart> starts;
        std::ifstream in(LogPath());
        std::string line;
        while (std::getline(in, line)) {
            if (line.starts_with("run ")) {
                ToolStart s;
                const std::size_t blank = line.find(' ', 4);
                s.tool = line.substr(4, blank - 4);
                s.time = std::stoll(line.substr(blank + 1));
                starts.push_back(s);
            } else if (line.starts_with("arg ") && !starts.empty()) {
                starts.back().args.push_back(line.substr(4));
            }
        }
        return starts;
    }
    // The tools started, by name, in order.
    std::vector<std::string> ToolsStarted() const {
        std::vector<std::string> names;
        for (const ToolStart& s : Starts())
            names.push_back(s.tool);
        return names;
    }

    // A source file in src/ (or wherever name points) opened in a numbered window, which
    // becomes the selected one.
    NumberedEditorWindow* OpenSource(const std::string& name, const std::string& text = "nop\r\n") {
        const std::string path = name.starts_with("/") ? name : dir.File("src/" + name);
        if (!std::filesystem::exists(path)) {
            std::ofstream(path, std::ios::binary) << text;
        }
        NumberedEditorWindow* w = OpenEditor(path, WindowShown::Visible);
        Settle();
        return w;
    }
    std::string Src(const std::string& name) const { return dir.File("src/" + name); }
    std::string Work(const std::string& name) const { return dir.File("work/" + name); }

    // Types the text into the window's editor at its cursor.
    void Type(NumberedEditorWindow& w, std::string_view text) {
        w.fileEditor->InsertBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                  static_cast<int>(text.size()), editor::Inserted::Unselected);
    }
    void Select(NumberedEditorWindow* w) {
        w->Select();
        Settle();
    }

    // Lets the running application handle what is pending.
    static void Settle() {
        if (tui::Program* program = tui::Program::Current()) program->ProcessPending();
    }

    // Sets the file's modification time to the DOS stamp of the given time.
    static void Stamp(const std::string& path, std::uint32_t stamp) {
        ASSERT_TRUE(platform::SetFileStamp(path, stamp)) << path;
    }

    Scratch dir;
    platform::HeadlessTerminal term;
    std::unique_ptr<tuitest::TestApp> app;
    RecordingUserScreen screen;
    bool seenTitle = false;
    ScriptedMessages messages;

  private:
    std::filesystem::path here_;
};

}  // namespace ide::toolruntest
