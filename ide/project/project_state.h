#pragma once
// The project state: one global each, read directly by every part that needs it (the
// Project menu, the project window, Make, Run and Debug).  Only the project's own code
// writes ProjectMode, ProjectMembers and CurrentProjectWindow; the primary file changes
// only through the Project menu's primary-file commands and the loading of a project;
// the Run menu's Parameters dialog edits ProgramParameters.  The current project's
// file name is Config.projectFile (ide/settings/config_record.h).

#include <cstddef>
#include <string>

#include "ide/project/member_list.h"
#include "ide/settings/record_fields.h"

namespace ide {

class ProjectWindow;

// The widths the project file gives these names; a longer name is refused, never cut.
inline constexpr std::size_t PrimaryFileMaxLength = 255;
inline constexpr std::size_t MemberNameMaxLength = 128;

// A project is open: set when a project file was read or written successfully, cleared
// when the project is closed.
extern bool ProjectMode;

// Full name of the primary file, the program that Make, Run and Debug build; empty while
// none is set.  PrimaryFileSet is true exactly when PrimaryFile is not empty.
extern std::string PrimaryFile;
extern bool PrimaryFileSet;

// The project's member files (full names), the files that Make assembles and links.
extern MemberList ProjectMembers;

// The project window created last; only meaningful while a project window exists (it is
// null otherwise).
extern ProjectWindow* CurrentProjectWindow;

// The parameters given to the program when Run starts it; stored in the project file.
extern FixedString<128> ProgramParameters;

// The state at program start: no project, no primary file, no members, no parameters.
void ResetProjectState();

}  // namespace ide
