#pragma once
// How the desk tools join the IDE: each Tools|ASCII Chart and Tools|Calculator opens a
// new window of its own on the desktop.

#include "ide/shell/ide_hooks.h"

namespace ide {

void InstallDeskTools(IdeHooks& hooks);

}  // namespace ide
