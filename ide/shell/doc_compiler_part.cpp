#include "ide/shell/doc_compiler_part.h"

#include "ide/doccompiler/doc_compiler.h"
#include "ide/settings/config_record.h"
#include "ide/shell/window_registry.h"

namespace ide {

void InstallDocCompiler(IdeHooks& hooks) {
    hooks.On(CommandGroup::DocCompiler) = [](IdeApplication&, Command) {
        doccompiler::CompileDocument(CurrentEditorWindow(), Config.formatter);
    };
}

}  // namespace ide
