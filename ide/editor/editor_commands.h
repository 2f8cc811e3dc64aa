#pragma once
// Command numbers the editor handles or enables.  The standard edit commands (20 .. 24)
// and the window commands keep the framework's numbers.

#include <cstdint>

#include "tui/commands.h"

namespace ide::editor {

// The framework's standard edit and window commands.
using tui::cmCascade;
using tui::cmClear;
using tui::cmCloseAll;
using tui::cmCopy;
using tui::cmCut;
using tui::cmPaste;
using tui::cmPasteText;
using tui::cmSave;
using tui::cmSaveAll;
using tui::cmSaveAs;
using tui::cmTile;
using tui::cmUndo;

// The IDE's commands that are enabled while an editor is active.
inline constexpr std::uint16_t cmRun = 170;
inline constexpr std::uint16_t cmDocCompiler = 173;
inline constexpr std::uint16_t cmDebug = 175;
inline constexpr std::uint16_t cmAssemble = 180;
inline constexpr std::uint16_t cmMake = 182;
inline constexpr std::uint16_t cmShowClipboard = 190;

// The editor's own commands.
inline constexpr std::uint16_t ecFind = 82;
inline constexpr std::uint16_t ecReplace = 83;
inline constexpr std::uint16_t ecFindAgain = 84;
inline constexpr std::uint16_t ecGotoLine = 110;
inline constexpr std::uint16_t ecLeft = 500;
inline constexpr std::uint16_t ecRight = 501;
inline constexpr std::uint16_t ecPrevWord = 502;
inline constexpr std::uint16_t ecNextWord = 503;
inline constexpr std::uint16_t ecHome = 504;
inline constexpr std::uint16_t ecEnd = 505;
inline constexpr std::uint16_t ecUp = 506;
inline constexpr std::uint16_t ecDown = 507;
inline constexpr std::uint16_t ecPageUp = 508;
inline constexpr std::uint16_t ecPageDown = 509;
inline constexpr std::uint16_t ecTop = 510;
inline constexpr std::uint16_t ecBottom = 511;
inline constexpr std::uint16_t ecEnter = 512;
inline constexpr std::uint16_t ecBackspace = 513;
inline constexpr std::uint16_t ecDelete = 514;
inline constexpr std::uint16_t ecDeleteWord = 515;
inline constexpr std::uint16_t ecDeleteToLineStart = 516;
inline constexpr std::uint16_t ecDeleteToLineEnd = 517;
inline constexpr std::uint16_t ecDeleteLine = 518;
inline constexpr std::uint16_t ecToggleInsert = 519;
inline constexpr std::uint16_t ecBeginSelection = 520;
inline constexpr std::uint16_t ecUnselect = 521;
inline constexpr std::uint16_t ecToggleAutoIndent = 522;
inline constexpr std::uint16_t ecTitleChanged = 523;

}  // namespace ide::editor
