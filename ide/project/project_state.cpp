/*
 * Defines the project globals with their no-project values; ResetProjectState assigns those same
 * values again, dropping the window pointer without closing a window.
 */
#include "ide/project/project_state.h"

namespace ide {

bool ProjectMode = false;
std::string PrimaryFile;
bool PrimaryFileSet = false;
MemberList ProjectMembers;
ProjectWindow* CurrentProjectWindow = nullptr;
FixedString<128> ProgramParameters;

void ResetProjectState() {
    ProjectMode = false;
    PrimaryFile.clear();
    PrimaryFileSet = false;
    ProjectMembers.Clear();
    CurrentProjectWindow = nullptr;
    ProgramParameters = std::string_view();
}

}  // namespace ide
