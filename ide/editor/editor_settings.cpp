/*
 * Reads both Tab key settings straight from the global configuration record, keeping no copy.
 */
#include "ide/editor/editor_settings.h"

#include "ide/settings/config_record.h"

namespace ide::editor {

bool UseTabCharacter() {
    return (Config.editor.editorOptions & EditorUseTabCharacter) != 0;
}

int TabSize() {
    return Config.editor.tabSize;
}

}  // namespace ide::editor
