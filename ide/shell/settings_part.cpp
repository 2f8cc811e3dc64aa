/*
 * Binds the settings to the IDE by storing functions in IdeHooks; installing them loads and shows
 * nothing. The configuration steps hand a BoxReporter to the loading and saving code, so its
 * errors appear as message boxes. The colour commands share AppPalette: the ones that change it
 * assign a finished palette and then call RedrawAll, because what is already on the screen was
 * drawn with the old colours. The setup dialogs work on the global Config, the same record the
 * screen-size hook reads.
 */
#include "ide/shell/settings_part.h"

#include <memory>

#include "ide/settings/config_file.h"
#include "ide/settings/palette_file.h"
#include "ide/settings/setup_dialogs.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/ide_application.h"
#include "tui/chdir_dialog.h"
#include "tui/color_dialog.h"
#include "tui/message_box.h"

namespace ide {

namespace {

// The configuration file's messages go into error boxes with an OK button.
class BoxReporter : public ConfigReporter {
  public:
    void ShowError(std::string_view text) override {
        tui::MessageBox(text, tui::mf::Error | tui::mf::OKButton);
    }
};

// An incompatible file ends vorn with status 0 once the user has read the message; the
// file is left as it is (no shutdown step writes it).
StartResult LoadConfigStep(IdeApplication&) {
    BoxReporter reporter;
    if (LoadConfig(reporter) == ConfigLoad::Incompatible) return StartResult::End(0);
    return StartResult::GoOn();
}

void SaveConfigStep(IdeApplication&) {
    BoxReporter reporter;
    SaveConfig(reporter);  // a failure is reported; the shutdown goes on
}

// The three dialog groups come from one item builder and differ only in the palette entry passed
// to it; the three window groups work the same way.
std::vector<tui::ColorGroup> StandardColorGroups() {
    return {{"Desktop", tui::DesktopColorItems()},
            {"Menus", tui::MenuColorItems()},
            {"GrayDialog", tui::DialogColorItems(tui::GrayDialogEntry)},
            {"BlueDialog", tui::DialogColorItems(tui::BlueDialogEntry)},
            {"CyanDialog", tui::DialogColorItems(tui::CyanDialogEntry)},
            {"GrayWindow", tui::WindowColorItems(tui::GrayWindowEntry)},
            {"BlueWindow", tui::WindowColorItems(tui::BlueWindowEntry)},
            {"CyanWindow", tui::WindowColorItems(tui::CyanWindowEntry)}};
}

void ColorCommand(IdeApplication& app, Command command) {
    switch (command) {
        case cmColorSetup:
            RunColorDialog(app);
            break;
        case cmLoadColors:
            LoadColors(app);
            break;
        case cmDefaultColors:
            DefaultColors(app);
            break;
        case cmSaveColors:
            SaveColors(app);
            break;
        default:
            break;
    }
}

}  // namespace

void RunColorDialog(IdeApplication& app) {
    app.ShowMouse();
    // The dialog edits a copy, so Cancel leaves AppPalette as it was; any other closing command
    // takes the copy over. The mouse is hidden again on both paths.
    PaletteBytes edited = AppPalette;
    auto dialog = std::make_unique<tui::ColorDialog>(StandardColorGroups(), AppPaletteSize);
    if (app.ExecuteDialog(std::move(dialog), edited) != tui::cmCancel) {
        AppPalette = edited;
        app.RedrawAll();
    }
    app.HideMouse();
}

void LoadColors(IdeApplication& app) {
    // The file is read into a copy and AppPalette is assigned only after a complete load, so a
    // failed read cannot leave it half changed.
    PaletteImage loaded = AppPalette;
    switch (LoadPaletteFile(loaded)) {
        // A missing file is no error: the same function serves the start-up hook, where no palette
        // may have been saved yet.
        case PaletteLoad::NoFile:
            return;
        case PaletteLoad::Failed:
            tui::MessageBox(PaletteReadErrorText, tui::mf::Error | tui::mf::OKButton);
            return;
        case PaletteLoad::Loaded:
            AppPalette = loaded;
            app.RedrawAll();
            return;
    }
}

void DefaultColors(IdeApplication& app) {
    // Changes the palette in memory only; "vorn.pal" keeps its colours until SaveColors runs.
    AppPalette = DefaultPalette;
    app.RedrawAll();
}

void SaveColors(IdeApplication&) {
    if (!SavePaletteFile(AppPalette))
        tui::MessageBox(PaletteWriteErrorText, tui::mf::Error | tui::mf::OKButton);
}

void InstallSettings(IdeHooks& hooks) {
    hooks.loadColours = LoadColors;
    hooks.loadConfig = LoadConfigStep;
    hooks.saveConfig = SaveConfigStep;
    // Evaluated when the hook is called, not when it is installed, so the configuration must be
    // loaded first for the file's setting to count.
    hooks.largeScreenWanted = [] { return Config.preferences.screenSize == 1; };
    hooks.On(CommandGroup::ChangeDir) = [](IdeApplication& app, Command) {
        app.ExecuteDialog(std::make_unique<tui::ChDirDialog>(ChangeDirHistory));
    };
    hooks.On(CommandGroup::Setup) = [](IdeApplication&, Command command) {
        RunSetupDialog(command, Config);
    };
    hooks.On(CommandGroup::Preferences) = [](IdeApplication&, Command command) {
        RunSetupDialog(command, Config);
    };
    hooks.On(CommandGroup::Colours) = ColorCommand;
}

}  // namespace ide
