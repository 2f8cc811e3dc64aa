#pragma once
// The numbered editor windows as the tool commands see them: in slot order 1 .. 29, each
// with its title (the file's full name, or "Untitled").  The title is read when asked, as
// a save in between may name an untitled window; which of them is the selected one is
// CurrentEditorWindow's answer (window_registry.h).

#include <string>
#include <vector>

#include "ide/shell/window_registry.h"
#include "tui/application.h"

namespace ide {

// The registered editor windows of slots 1 .. 29, in slot order.
std::vector<NumberedEditorWindow*> EditorWindowsInSlotOrder();

std::string TitleOf(const NumberedEditorWindow& window);

// Saves the window's text (an untitled one asks for a name); the result is not used.
void SaveWindow(NumberedEditorWindow& window);
// The editor's close question (a command other than 0): true when the text is
// unmodified, was saved, or was left unsaved with No.
bool AskToSave(NumberedEditorWindow& window);

}  // namespace ide
