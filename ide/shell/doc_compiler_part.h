#pragma once
// How the document compiler joins the IDE: Ctrl+F7 (Tools|Doc compiler) on the current
// editor window.

#include "ide/shell/ide_hooks.h"

namespace ide {

void InstallDocCompiler(IdeHooks& hooks);

}  // namespace ide
