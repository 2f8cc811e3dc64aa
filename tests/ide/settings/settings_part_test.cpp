// The settings inside the IDE: colours loaded at start-up (a damaged "vorn.pal" leaves
// the defaults and says so), the colour commands, "vorn.cfg" read at start-up and written
// at shutdown, Preferences and the screen size.

#include "ide/shell/settings_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/options.h"
#include "ide/settings/config_file.h"
#include "ide/settings/palette_file.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/ide_application.h"
#include "platform/headless_terminal.h"
#include "recording_terminal.h"
#include "tests/ide/settings/scratch_dir.h"
#include "tests/support/ide_globals.h"

namespace ide {
namespace {

namespace fs = std::filesystem;

class SettingsPartTest : public ::testing::Test {
  protected:
    SettingsPartTest() : old_(fs::current_path()) {
        fs::current_path(dir_.Path());
        testsupport::ResetIdeGlobals();
    }
    ~SettingsPartTest() override {
        app_.reset();
        fs::current_path(old_);
        testsupport::ResetIdeGlobals();
    }
    // Builds the IDE with the settings plugged in.
    IdeApplication& Start() {
        IdeHooks hooks;
        InstallSettings(hooks);
        app_ = std::make_unique<IdeApplication>(recorder_, common::CommandLine{}, std::move(hooks));
        app_->SetEndWhenInputExhausted(true);
        app_->ProcessPending();
        return *app_;
    }
    void Command(tui::Command command) {
        app_->PutEvent(tui::Event::Message(tui::evCommand, command));
        app_->ProcessPending();
    }
    // Ends the IDE as Alt+X would (the shutdown runs in the destructor).
    void Stop() { app_.reset(); }

    testing::ScratchDir dir_;
    fs::path old_;
    tuitest::RecordingTerminal recorder_;
    platform::HeadlessTerminal& term_ = recorder_.inner;
    std::unique_ptr<IdeApplication> app_;
};

TEST_F(SettingsPartTest, SavedColoursComeBackAtStartUp) {
    PaletteImage colors = DefaultPalette;
    colors[0] = 0x4E;  // desktop: yellow on red
    ASSERT_TRUE(SavePaletteFile(colors));
    Start();
    EXPECT_EQ(AppPalette[0], 0x4E);
    EXPECT_EQ(term_.AttrAt(40, 12), 0x4E);
    Command(cmDefaultColors);
    EXPECT_EQ(term_.AttrAt(40, 12), 0x1B);
    Command(cmLoadColors);
    EXPECT_EQ(term_.AttrAt(40, 12), 0x4E);
}

TEST_F(SettingsPartTest, ShortPaletteFileIsReportedAndNotTaken) {
    // The start-up loads with the same command (see above); here it comes after the IDE
    // is built, so the input can run dry and close the box.
    Start();
    dir_.Write("vorn.pal", std::vector<std::uint8_t>(100, 0x4E));
    Command(cmLoadColors);
    EXPECT_TRUE(recorder_.EverShown("Error reading color file"));
    EXPECT_EQ(AppPalette, DefaultPalette);
    EXPECT_EQ(term_.AttrAt(2, 2), 0x1B);
}

TEST_F(SettingsPartTest, SaveColorsWritesTheFileOrSaysWhyNot) {
    Start();
    AppPalette[5] = 13;
    Command(cmSaveColors);
    const auto bytes = dir_.ReadBytes("vorn.pal");
    ASSERT_EQ(bytes.size(), 129u);
    EXPECT_EQ(bytes[5], 13);

    fs::remove(dir_.File("vorn.pal"));
    fs::create_directory(dir_.File("vorn.pal"));
    Command(cmSaveColors);  // the error box; the input runs dry and closes it
    EXPECT_TRUE(recorder_.EverShown("Error writing color file"));
}

TEST_F(SettingsPartTest, ColorDialogChangesTheScreenAndKeepsThePointerHidden) {
    IdeApplication& app = Start();
    const int hidden = app.MouseHideCount();
    term_.PushKey(tui::kbTab);
    term_.PushKey(tui::kbTab);
    term_.PushKey(tui::kbRight);
    term_.PushKey(tui::kbEnter);
    Command(cmColorSetup);
    EXPECT_EQ(AppPalette[0], 0x1C);
    EXPECT_EQ(term_.AttrAt(40, 12), 0x1C);
    EXPECT_EQ(app.MouseHideCount(), hidden);
    // Cancelled: nothing changes.
    term_.PushKey(tui::kbTab);
    term_.PushKey(tui::kbTab);
    term_.PushKey(tui::kbRight);
    term_.PushKey(tui::kbEsc);
    Command(cmColorSetup);
    EXPECT_EQ(AppPalette[0], 0x1C);
    EXPECT_EQ(app.MouseHideCount(), hidden);
}

TEST_F(SettingsPartTest, ConfigIsReadAtStartUpAndWrittenAtShutdown) {
    Config.editor.tabSize = 3;
    {
        struct Quiet : ConfigReporter {
            void ShowError(std::string_view) override {}
        } quiet;
        ASSERT_TRUE(SaveConfig(quiet));
    }
    ApplyDefaults();
    Start();
    EXPECT_EQ(Config.editor.tabSize, 3);
    // Options|Environment|Editor: a new tab size, then the IDE ends.
    term_.PushKey(tui::AltCodeOf('t'));
    term_.PushKey('6');
    term_.PushKey(tui::kbEnter);
    Command(cmEditorSetup);
    EXPECT_EQ(Config.editor.tabSize, 6);
    Stop();
    const auto bytes = dir_.ReadBytes("vorn.cfg");
    ASSERT_EQ(bytes.size(), 1549u);
    EXPECT_EQ(bytes[1545], 6);
}

TEST_F(SettingsPartTest, PreferencesSwitchTheScreenSize) {
    IdeApplication& app = Start();
    ASSERT_FALSE(app.LargeScreen());
    term_.PushKey(tui::kbDown);  // "43/50 lines"
    term_.PushKey(tui::kbEnter);
    Command(cmPreferences);
    EXPECT_EQ(Config.preferences.screenSize, 1);
    EXPECT_TRUE(app.LargeScreen());
    term_.PushKey(tui::kbEsc);  // cancelled: the mode still follows the setting
    Command(cmPreferences);
    EXPECT_TRUE(app.LargeScreen());
}

TEST_F(SettingsPartTest, ChangeDirCommandChangesTheCurrentDirectory) {
    fs::create_directory(dir_.Path() / "work");
    Start();
    term_.PushKey(tui::kbCtrlY);
    for (char c : std::string("work"))
        term_.PushKey(static_cast<tui::KeyCode>(c));
    term_.PushKey(tui::kbEnter);
    Command(cmChangeDir);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir_.Path() / "work"));
}

// An incompatible "vorn.cfg" ends the start-up once the message is read: the program is
// not to run, its exit status is 0, and no shutdown step rewrites the user's file.  A
// file with a valid header starts the IDE and is written whole at shutdown.
TEST_F(SettingsPartTest, IncompatibleConfigEndsTheStartUpAndKeepsTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        bool startsUp;
    };
    const Case cases[] = {
        {"0 bytes", "", false},
        {"random bytes", std::string("\x8f\x01garbage\xff"), false},
        {"header only", "\027VORN Configuration File\011", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ResetIdeGlobals();
        dir_.Write("vorn.cfg", c.bytes);
        term_.PushKey(tui::kbEnter);  // OK in the message box, when there is one
        IdeHooks hooks;
        InstallSettings(hooks);
        app_ = std::make_unique<IdeApplication>(recorder_, common::CommandLine{}, std::move(hooks));
        // The message box, and only it, has taken the key by the end of the start-up.
        EXPECT_EQ(term_.HasPendingInput(), c.startsUp);
        EXPECT_EQ(app_->StartedUp(), c.startsUp);
        EXPECT_EQ(app_->ExitStatus(), 0);
        Stop();
        const std::string after = dir_.Read("vorn.cfg");
        if (c.startsUp)
            EXPECT_EQ(after.size(), 1549u);
        else
            EXPECT_EQ(after, c.bytes);
    }
}

}  // namespace
}  // namespace ide
