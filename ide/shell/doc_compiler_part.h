#pragma once
// How the document compiler joins the IDE: Ctrl+F7 (Tools|Doc compiler) on the current
// editor window.

#include "ide/shell/ide_hooks.h"

namespace ide {

class NumberedEditorWindow;

// The editor window that is the desktop's current window, or nullptr (none open, or
// another kind of window in front).
NumberedEditorWindow* CurrentEditorWindow();

void InstallDocCompiler(IdeHooks& hooks);

}  // namespace ide
