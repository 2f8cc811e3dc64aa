#pragma once
// The parts of the IDE that the vorn program plugs into its application frame.

#include "ide/shell/ide_hooks.h"

namespace ide {

// The start-up and shutdown steps and command handlers of every part built into vorn.
IdeHooks InstallParts();

}  // namespace ide
