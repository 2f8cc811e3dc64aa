#pragma once
// The whole IDE (the parts vorn plugs in) on a recording headless terminal, in a scratch
// directory of its own, and a project file put together byte by byte from the file's
// layout, independently of the code that writes it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/options.h"
#include "ide/project/project_state.h"
#include "ide/project/project_window.h"
#include "ide/settings/config_record.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/install_parts.h"
#include "ide/shell/project_part.h"
#include "ide/shell/window_registry.h"
#include "recording_terminal.h"
#include "tests/ide/settings/scratch_dir.h"
#include "tests/support/ide_globals.h"
#include "tui/menu_bar.h"

namespace ide::testing {

// The bytes of a project file; offsets as the file format gives them.
class FixtureFile {
  public:
    FixtureFile() : bytes(1803, 0) {
        String(0, "VORN Project File");
        bytes[18] = 9;
        // The built-in settings.
        String(23 + 260, ".ASM;.MRK;.8;.INC;.MAC");
        Number(1323 + 46, 63, 4);
        Number(1323 + 50, 68, 4);
        Number(1323 + 54, 3, 4);
        Number(1323 + 58, 4, 4);
        Number(1323 + 62, 2, 4);
        String(1323 + 66, "DOC");
        Number(1410, 1, 2);
        Number(1414, 8, 4);
    }
    void String(std::size_t offset, std::string_view text) {
        bytes[offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), bytes.begin() + static_cast<long>(offset) + 1);
    }
    void Number(std::size_t offset, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[offset + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (8 * i));
    }
    void Windows(std::uint16_t count) { Number(19, count, 2); }
    void Members(std::uint16_t count) { Number(21, count, 2); }
    // Appends one 129-byte record.
    void Record(std::string_view text) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 129, 0);
        String(at, text);
    }

    std::vector<std::uint8_t> bytes;
};

// The project's host in the IDE, keeping the error texts instead of showing boxes.
class QuietHost : public ShellProjectHost {
  public:
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
};

class ProjectIdeTest : public ::testing::Test {
  protected:
    ProjectIdeTest() : home_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.Path());
        ResetGlobals();
    }
    ~ProjectIdeTest() override {
        app.reset();
        std::filesystem::current_path(home_);
        ResetGlobals();
    }
    static void ResetGlobals() { testsupport::ResetIdeGlobals(); }

    // Builds the IDE with vorn's parts (the start-up runs) and shows its first screen.
    IdeApplication& Start(std::vector<std::string> params = {}) {
        app = std::make_unique<IdeApplication>(recorder, common::CommandLine(std::move(params)),
                                               InstallParts());
        app->SetEndWhenInputExhausted(true);
        app->ProcessPending();
        return *app;
    }
    // Ends the IDE as Alt+X does (the shutdown runs in the destructor).
    void Stop() { app.reset(); }

    void Key(tui::KeyCode code) { term.PushKey(code); }
    // Clears the focused input line and types the text.
    void Retype(std::string_view text) {
        Key(tui::kbCtrlY);
        for (char c : text)
            Key(static_cast<tui::KeyCode>(static_cast<unsigned char>(c)));
    }
    void Run() { app->ProcessPending(); }
    void Command(tui::Command command) {
        app->PutEvent(tui::Event::Message(tui::evCommand, command));
        Run();
    }
    std::string Row(int y) const { return term.RowText(y); }
    // The end of a name, as much as any screen row shows whatever the scratch directory.
    static std::string Tail(const std::string& name) {
        return name.size() > 40 ? name.substr(name.size() - 40) : name;
    }
    bool Shown(std::string_view text) const { return recorder.EverShown(text); }
    std::string PrimaryFileItem() const { return app->GetMenuBar()->Menus()[6].items[5].name; }
    // The titles of the numbered editor windows in slot order.
    static std::vector<std::string> EditorTitles() { return TheProjectHost().EditorTitles(); }
    static std::vector<std::string> Members() {
        return {ProjectMembers.Names().begin(), ProjectMembers.Names().end()};
    }
    std::string File(const std::string& name) const { return dir.File(name); }
    void WriteText(const std::string& name, std::string_view text) const {
        dir.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    ScratchDir dir;
    tuitest::RecordingTerminal recorder;
    platform::HeadlessTerminal& term = recorder.inner;
    std::unique_ptr<IdeApplication> app;

  private:
    std::filesystem::path home_;
};

}  // namespace ide::testing
