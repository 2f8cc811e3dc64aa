#pragma once
// Where the tool runs join the IDE: the handlers of the Run, Debug and Make menus'
// commands (Assemble, Make, Run, Parameters, Debug, User screen).

#include "ide/shell/ide_hooks.h"

namespace ide {

void InstallToolRuns(IdeHooks& hooks);

}  // namespace ide
