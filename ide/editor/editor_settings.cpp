#include "ide/editor/editor_settings.h"

#include <algorithm>

#include "ide/settings/config_record.h"

namespace ide::editor {

bool UseTabCharacter() {
    return (Config.editor.editorOptions & EditorUseTabCharacter) != 0;
}

int TabSize() {
    // A file can hold any value; beyond the dialog's largest the Tab key would fill the
    // whole text with blanks.
    return std::min(Config.editor.tabSize.Get(), MaxTabSize);
}

}  // namespace ide::editor
