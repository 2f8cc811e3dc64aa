#pragma once
// The two settings of the configuration record that the editor reads each time the Tab
// key is typed.

namespace ide::editor {

// "Use tab character": the Tab key inserts a tab character instead of blanks.
bool UseTabCharacter();
// Columns between the Tab key's stops.
int TabSize();

}  // namespace ide::editor
