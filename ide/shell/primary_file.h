#pragma once
// The primary file: the program that Make, Run and Debug build when it is set.  Every
// change rebuilds the menu bar, whose Project menu shows the file's name.

#include <string>

#include "ide/project/project_state.h"

namespace ide {

class IdeApplication;

void SetPrimaryFile(IdeApplication& app, std::string fullName);
void ClearPrimaryFile(IdeApplication& app);

}  // namespace ide
