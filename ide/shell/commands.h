#pragma once
// Every command number the IDE's menus, status line and dispatch use.  The framework's
// standard commands keep the framework's numbers.

#include <cstdint>

#include "ide/editor/editor_commands.h"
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
using tui::cmPrev;
using tui::cmQuit;
using tui::cmResize;
using tui::cmSave;
using tui::cmSaveAll;
using tui::cmSaveAs;
using tui::cmTile;
using tui::cmUndo;
using tui::cmZoom;

// Editor commands that the Search menu issues; the focused editor carries them out.
// The editor defines them, and the tool commands it enables, so both agree.
using editor::ecFind;
using editor::ecFindAgain;
using editor::ecGotoLine;
using editor::ecReplace;

// Primary file and project.
inline constexpr Command cmPrimaryFile = 124;
inline constexpr Command cmClearPrimaryFile = 125;
inline constexpr Command cmNewProject = 130;
inline constexpr Command cmOpenProject = 131;
inline constexpr Command cmCloseProject = 132;
inline constexpr Command cmViewProject = 133;

// Setup dialogs, screen size and colours.
inline constexpr Command cmAssemblerSetup = 140;
inline constexpr Command cmLinkerSetup = 142;
inline constexpr Command cmDebuggerSetup = 144;
inline constexpr Command cmDirectoriesSetup = 146;
inline constexpr Command cmFormatterSetup = 147;
inline constexpr Command cmVideoMode = 148;
inline constexpr Command cmColorSetup = 150;
inline constexpr Command cmLoadColors = 151;
inline constexpr Command cmDefaultColors = 152;
inline constexpr Command cmSaveColors = 154;
inline constexpr Command cmStartupSetup = 156;
inline constexpr Command cmEditorSetup = 158;
inline constexpr Command cmPreferences = 160;

// Tool runs and the document compiler.
using editor::cmRun;
inline constexpr Command cmParameters = 171;
using editor::cmDebug;
using editor::cmDocCompiler;
inline constexpr Command cmUserScreen = 176;
using editor::cmAssemble;
using editor::cmMake;

using editor::cmShowClipboard;

// Help documents and the About box.
inline constexpr Command cmAbout = 200;
inline constexpr Command cmHelpChapter1 = 201;
inline constexpr Command cmHelpChapter2 = 202;
inline constexpr Command cmHelpChapter3 = 203;
inline constexpr Command cmHelpChapter4 = 204;
inline constexpr Command cmHelpChapter5 = 205;
inline constexpr Command cmHelpChapter6 = 206;
inline constexpr Command cmHelpChapter7 = 207;
inline constexpr Command cmHelpEditorKeys = 208;
inline constexpr Command cmHelpDocumentation = 209;
inline constexpr Command cmHelpWhatsNew = 210;
inline constexpr Command cmHelpAssemblerOptions = 211;
inline constexpr Command cmHelpLinkerOptions = 212;

// Desk tools.
inline constexpr Command cmAsciiChart = 1080;
inline constexpr Command cmCalculator = 1082;

}  // namespace ide
