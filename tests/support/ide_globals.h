#pragma once
// The IDE's global state put back as the program starts with it, for test fixtures: the
// one place that knows every global a test may change.  Editor tests (which link only the
// editor) call ResetEditorGlobals; tests of the assembled IDE call ResetIdeGlobals.

#include "ide/editor/editor_core.h"
#include "ide/editor/editor_globals.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/window_registry.h"

namespace testsupport {

// The search texts and options and the clipboard editor.  The message hook is not
// among them: the helpers that replace it (editor_test_support.h) put it back.
inline void ResetEditorGlobals() {
    ide::editor::EditorModeFlags = ide::editor::DefaultEditorModeFlags;
    ide::editor::LastFindText.clear();
    ide::editor::LastReplaceText.clear();
    ide::editor::ClipboardEditor = nullptr;
}

// The editor's globals, the window table, the project state, the settings record and the
// palette.
inline void ResetIdeGlobals() {
    ResetEditorGlobals();
    ide::ResetWindowRegistry();
    ide::ResetProjectState();
    ide::ApplyDefaults();
    ide::AppPalette = ide::DefaultPalette;
}

}  // namespace testsupport
