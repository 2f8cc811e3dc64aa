#pragma once
// Every command number of the IDE, each defined once, and the group of the IDE that
// carries out each command the framework leaves unhandled.  Shell, editor and settings
// all take their numbers from here.
//
// Adding a command: one row in VORN_IDE_COMMANDS below (its name, number and group), and
// an item for it in the menu table (ide/shell/menu_tree.h).  A new group is one more
// enumerator in CommandGroup (before Count) and a handler for it in ide_hooks.h's table.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "tui/commands.h"

namespace ide {

using Command = tui::Command;

// The framework's standard commands, as the File, Edit and Window menus issue them.
using tui::cmCascade;
using tui::cmChangeDir;
using tui::cmClear;
using tui::cmClose;
using tui::cmCloseAll;
using tui::cmCopy;
using tui::cmCut;
using tui::cmDosShell;
using tui::cmMenu;
using tui::cmNew;
using tui::cmNext;
using tui::cmOpen;
using tui::cmPaste;
using tui::cmPasteText;
using tui::cmPrev;
using tui::cmQuit;
using tui::cmResize;
using tui::cmSave;
using tui::cmSaveAll;
using tui::cmSaveAs;
using tui::cmTile;
using tui::cmUndo;
using tui::cmZoom;

// Which part of the IDE carries out a command that no view handled.  The application
// frame looks a command up (GroupOf) and hands it to the group's handler (ide_hooks.h); a
// group without a handler ignores its commands, as does any command not listed.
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
    Count,           // not a group: how many there are (keep it last)
};

inline constexpr std::size_t CommandGroupCount = static_cast<std::size_t>(CommandGroup::Count);

// The IDE's own commands, one row each: ROW(name, number, group).
#define VORN_IDE_COMMANDS(ROW)                     \
    /* Primary file and project. */                \
    ROW(cmPrimaryFile, 124, Project)               \
    ROW(cmClearPrimaryFile, 125, Project)          \
    ROW(cmNewProject, 130, Project)                \
    ROW(cmOpenProject, 131, Project)               \
    ROW(cmCloseProject, 132, Project)              \
    ROW(cmViewProject, 133, Project)               \
    /* Setup dialogs, screen size and colours. */  \
    ROW(cmAssemblerSetup, 140, Setup)              \
    ROW(cmLinkerSetup, 142, Setup)                 \
    ROW(cmDebuggerSetup, 144, Setup)               \
    ROW(cmDirectoriesSetup, 146, Setup)            \
    ROW(cmFormatterSetup, 147, Setup)              \
    ROW(cmVideoMode, 148, VideoMode)               \
    ROW(cmColorSetup, 150, Colours)                \
    ROW(cmLoadColors, 151, Colours)                \
    ROW(cmDefaultColors, 152, Colours)             \
    ROW(cmSaveColors, 154, Colours)                \
    ROW(cmStartupSetup, 156, Setup)                \
    ROW(cmEditorSetup, 158, Setup)                 \
    ROW(cmPreferences, 160, Preferences)           \
    /* Tool runs and the document compiler. */     \
    ROW(cmRun, 170, ToolRun)                       \
    ROW(cmParameters, 171, ToolRun)                \
    ROW(cmDocCompiler, 173, DocCompiler)           \
    ROW(cmDebug, 175, ToolRun)                     \
    ROW(cmUserScreen, 176, ToolRun)                \
    ROW(cmAssemble, 180, Build)                    \
    ROW(cmMake, 182, Build)                        \
    ROW(cmShowClipboard, 190, WindowRegistry)      \
    /* Help documents and the About box. */        \
    ROW(cmAbout, 200, About)                       \
    ROW(cmHelpChapter1, 201, HelpDocument)         \
    ROW(cmHelpChapter2, 202, HelpDocument)         \
    ROW(cmHelpChapter3, 203, HelpDocument)         \
    ROW(cmHelpChapter4, 204, HelpDocument)         \
    ROW(cmHelpChapter5, 205, HelpDocument)         \
    ROW(cmHelpChapter6, 206, HelpDocument)         \
    ROW(cmHelpChapter7, 207, HelpDocument)         \
    ROW(cmHelpEditorKeys, 208, HelpDocument)       \
    ROW(cmHelpDocumentation, 209, HelpDocument)    \
    ROW(cmHelpWhatsNew, 210, HelpDocument)         \
    ROW(cmHelpAssemblerOptions, 211, HelpDocument) \
    ROW(cmHelpLinkerOptions, 212, HelpDocument)    \
    /* Desk tools. */                              \
    ROW(cmAsciiChart, 1080, AsciiChart)            \
    ROW(cmCalculator, 1082, Calculator)

#define VORN_DEFINE_COMMAND(name, number, group) inline constexpr Command name = number;
VORN_IDE_COMMANDS(VORN_DEFINE_COMMAND)
#undef VORN_DEFINE_COMMAND

// The editor's own commands: its key maps produce them, the Search menu issues the first
// four, and the focused editor carries them out, so none belongs to a group.
inline constexpr Command ecFind = 82;
inline constexpr Command ecReplace = 83;
inline constexpr Command ecFindAgain = 84;
inline constexpr Command ecGotoLine = 110;
inline constexpr Command ecLeft = 500;
inline constexpr Command ecRight = 501;
inline constexpr Command ecPrevWord = 502;
inline constexpr Command ecNextWord = 503;
inline constexpr Command ecHome = 504;
inline constexpr Command ecEnd = 505;
inline constexpr Command ecUp = 506;
inline constexpr Command ecDown = 507;
inline constexpr Command ecPageUp = 508;
inline constexpr Command ecPageDown = 509;
inline constexpr Command ecTop = 510;
inline constexpr Command ecBottom = 511;
inline constexpr Command ecEnter = 512;
inline constexpr Command ecBackspace = 513;
inline constexpr Command ecDelete = 514;
inline constexpr Command ecDeleteWord = 515;
inline constexpr Command ecDeleteToLineStart = 516;
inline constexpr Command ecDeleteToLineEnd = 517;
inline constexpr Command ecDeleteLine = 518;
inline constexpr Command ecToggleInsert = 519;
inline constexpr Command ecBeginSelection = 520;
inline constexpr Command ecUnselect = 521;
inline constexpr Command ecToggleAutoIndent = 522;
inline constexpr Command ecTitleChanged = 523;

// The project window's buttons and keys, and the broadcast an open project window
// answers; the window itself carries them out, so none belongs to a group.
inline constexpr Command cmProjectEdit = 1200;
inline constexpr Command cmProjectAdd = 1202;
inline constexpr Command cmProjectDelete = 1204;
inline constexpr Command cmFindProjectWindow = 1500;

// Broadcasts between the views of one desk tool window.
inline constexpr Command cmCalcButton = 100;   // a calculator button was pressed; info: the button
inline constexpr Command cmCharFocused = 910;  // the ASCII chart's cursor was set; info: the code

struct CommandRow {
    Command command;
    CommandGroup group;
};

// Every command the IDE dispatches to a group: the framework's commands it carries out
// itself, then its own.
inline constexpr CommandRow CommandList[] = {
    {cmNew, CommandGroup::WindowRegistry},     {cmOpen, CommandGroup::WindowRegistry},
    {cmSaveAll, CommandGroup::WindowRegistry}, {cmCloseAll, CommandGroup::WindowRegistry},
    {cmChangeDir, CommandGroup::ChangeDir},
#define VORN_COMMAND_ROW(name, number, group) {name, CommandGroup::group},
    VORN_IDE_COMMANDS(VORN_COMMAND_ROW)
#undef VORN_COMMAND_ROW
};

#undef VORN_IDE_COMMANDS

constexpr std::optional<CommandGroup> GroupOf(Command command) {
    for (const CommandRow& row : CommandList) {
        if (row.command == command) return row.group;
    }
    return std::nullopt;
}

namespace detail {

constexpr bool EachCommandListedOnce() {
    for (std::size_t i = 0; i < std::size(CommandList); ++i) {
        for (std::size_t j = i + 1; j < std::size(CommandList); ++j) {
            if (CommandList[i].command == CommandList[j].command) return false;
        }
    }
    return true;
}

constexpr bool EachGroupHasACommand() {
    for (std::size_t g = 0; g < CommandGroupCount; ++g) {
        bool found = false;
        for (const CommandRow& row : CommandList) {
            found = found || static_cast<std::size_t>(row.group) == g;
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::EachCommandListedOnce(), "two rows of the command list share a number");
static_assert(detail::EachGroupHasACommand(), "a command group has no command");

}  // namespace ide
