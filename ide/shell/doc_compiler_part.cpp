#include "ide/shell/doc_compiler_part.h"

#include "ide/doccompiler/doc_compiler.h"
#include "ide/settings/config_record.h"
#include "ide/shell/window_registry.h"

namespace ide {

NumberedEditorWindow* CurrentEditorWindow() {
    // The numbered windows only: the clipboard holds no document of its own.
    for (int n = 1; n <= MaxEditorWindows; ++n)
        if (NumberedEditorWindow* w = WindowTable[static_cast<std::size_t>(n)])
            if (w->GetState(tui::state::Selected)) return w;
    return nullptr;
}

void InstallDocCompiler(IdeHooks& hooks) {
    hooks.On(CommandGroup::DocCompiler) = [](IdeApplication&, Command) {
        doccompiler::CompileDocument(CurrentEditorWindow(), Config.formatter);
    };
}

}  // namespace ide
