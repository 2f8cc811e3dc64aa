/*
 * Starts the message hook on a real function, so that it can be called before any handler is
 * installed.
 */
#include "ide/editor/editor_messages.h"

namespace ide::editor {

std::uint16_t DefaultEditorMessage(std::int16_t, void*) {
    return answerCancel;
}

EditorMessageFunction EditorMessageHook = DefaultEditorMessage;

}  // namespace ide::editor
