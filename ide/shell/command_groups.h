#pragma once
// Which part of the IDE carries out a command that the framework left unhandled.  The
// application frame looks a command up here and hands it to the group's handler
// (ide_hooks.h); a group without a handler ignores its commands, as does any command not
// listed.

#include <cstddef>
#include <optional>

#include "ide/shell/commands.h"

namespace ide {

enum class CommandGroup : std::uint8_t {
    WindowRegistry,  // New, Open, Save all, Close all, Clipboard
    ChangeDir,       // the change-directory dialog
    Project,         // primary file and project commands
    Setup,           // the setup dialogs on their setting groups
    Preferences,     // the Preferences dialog, then the screen size
    VideoMode,       // switch between 25 and 43/50 lines
    Colours,         // colour dialog, load, default and save colours
    ToolRun,         // Run, Parameters, Debug, User screen
    DocCompiler,     // the document compiler
    Build,           // Assemble, Make
    About,           // the About box
    HelpDocument,    // open a help document
    AsciiChart,      // an ASCII chart window
    Calculator,      // a calculator window
};

inline constexpr std::size_t CommandGroupCount = 14;

constexpr std::optional<CommandGroup> GroupOf(Command command) {
    switch (command) {
        case cmNew:
        case cmOpen:
        case cmSaveAll:
        case cmCloseAll:
        case cmShowClipboard:
            return CommandGroup::WindowRegistry;
        case cmChangeDir:
            return CommandGroup::ChangeDir;
        case cmPrimaryFile:
        case cmClearPrimaryFile:
        case cmNewProject:
        case cmOpenProject:
        case cmCloseProject:
        case cmViewProject:
            return CommandGroup::Project;
        case cmAssemblerSetup:
        case cmLinkerSetup:
        case cmDebuggerSetup:
        case cmDirectoriesSetup:
        case cmFormatterSetup:
        case cmStartupSetup:
        case cmEditorSetup:
            return CommandGroup::Setup;
        case cmPreferences:
            return CommandGroup::Preferences;
        case cmVideoMode:
            return CommandGroup::VideoMode;
        case cmColorSetup:
        case cmLoadColors:
        case cmDefaultColors:
        case cmSaveColors:
            return CommandGroup::Colours;
        case cmRun:
        case cmParameters:
        case cmDebug:
        case cmUserScreen:
            return CommandGroup::ToolRun;
        case cmDocCompiler:
            return CommandGroup::DocCompiler;
        case cmAssemble:
        case cmMake:
            return CommandGroup::Build;
        case cmAbout:
            return CommandGroup::About;
        case cmAsciiChart:
            return CommandGroup::AsciiChart;
        case cmCalculator:
            return CommandGroup::Calculator;
        default:
            break;
    }
    if (command >= cmHelpChapter1 && command <= cmHelpLinkerOptions) {
        return CommandGroup::HelpDocument;
    }
    return std::nullopt;
}

}  // namespace ide
