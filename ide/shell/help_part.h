#pragma once
// How the Help menu joins the IDE: the help documents and the About box.

#include <string>

#include "ide/shell/ide_hooks.h"

namespace ide {

// buildStamp: the About box's line for the moment the program was built.
void InstallHelp(IdeHooks& hooks, std::string buildStamp);

}  // namespace ide
