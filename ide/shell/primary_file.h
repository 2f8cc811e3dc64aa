#pragma once
// The primary file: the program that Make, Run and Debug build when it is set.  Every
// change rebuilds the menu bar, whose Project menu shows the file's name.

#include <string>

namespace ide {

class IdeApplication;

extern std::string PrimaryFile;  // full name; empty while none is set
extern bool PrimaryFileSet;

void SetPrimaryFile(IdeApplication& app, std::string fullName);
void ClearPrimaryFile(IdeApplication& app);

}  // namespace ide
