#pragma once
// The commands disabled when the IDE starts, in two steps.  The editor enables the editing,
// window and tool commands of the first group while an editor window is active, a project
// enables 132 and 133; nothing enables the second group, so those Help items stay grey.

#include <array>

#include "ide/commands/commands.h"

namespace ide {

inline constexpr std::array DisabledAtStartup{
    cmCut,         cmCopy,      cmPaste,    cmUndo,         cmClear,         cmTile,
    cmCascade,     cmSave,      cmSaveAs,   cmSaveAll,      cmCloseAll,      ecFind,
    ecReplace,     ecFindAgain, ecGotoLine, cmCloseProject, cmViewProject,   cmRun,
    cmDocCompiler, cmDebug,     cmAssemble, cmMake,         cmShowClipboard,
};

inline constexpr std::array HelpDisabledForever{
    cmHelpChapter1, cmHelpChapter2, cmHelpChapter3, cmHelpChapter4,
    cmHelpChapter5, cmHelpChapter6, cmHelpChapter7, cmHelpWhatsNew,
};

}  // namespace ide
