/*
 * Updates the primary file's name and flag together, and only then rebuilds the menu bar from the
 * new state.
 */
#include "ide/shell/primary_file.h"

#include "ide/shell/ide_application.h"

namespace ide {

void SetPrimaryFile(IdeApplication& app, std::string fullName) {
    PrimaryFile = std::move(fullName);
    PrimaryFileSet = true;
    app.RebuildMenuBar();
}

void ClearPrimaryFile(IdeApplication& app) {
    PrimaryFile.clear();
    PrimaryFileSet = false;
    app.RebuildMenuBar();
}

}  // namespace ide
