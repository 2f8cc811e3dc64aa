/*
 * Gives the shared search and backup settings their single definition and starting values.
 */
#include "ide/editor/editor_globals.h"

namespace ide::editor {

std::uint16_t EditorModeFlags = DefaultEditorModeFlags;
std::string LastFindText;
std::string LastReplaceText;

}  // namespace ide::editor
