#include "ide/editor/editor_settings.h"

namespace ide::editor {

// Until the settings record is linked in, the record's defaults apply.
namespace {
constexpr unsigned DefaultEditorOptions = 0;
constexpr int DefaultTabSize = 8;
constexpr unsigned UseTabCharacterBit = 0x0001;
}  // namespace

bool UseTabCharacter() {
    return (DefaultEditorOptions & UseTabCharacterBit) != 0;
}

int TabSize() {
    return DefaultTabSize;
}

}  // namespace ide::editor
