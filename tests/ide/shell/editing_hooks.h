#pragma once
// The hooks of the vorn program that the whole-IDE tests drive: settings, editor
// messages, the clipboard window and the window registry, without the signal handlers
// for the recovery files.

#include "ide/commands/commands.h"
#include "ide/editor/editor_globals.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/settings_part.h"
#include "ide/shell/window_registry.h"

namespace idetest {

inline ide::IdeHooks EditingHooks() {
    ide::IdeHooks hooks;
    ide::InstallSettings(hooks);
    hooks.installEditorMessages = [](ide::IdeApplication&) { ide::InstallEditorMessages(); };
    hooks.createClipboardWindow = [](ide::IdeApplication&) { ide::CreateClipboardWindow(); };
    hooks.On(ide::CommandGroup::WindowRegistry) = [](ide::IdeApplication&, tui::Command c) {
        ide::RunRegistryCommand(c);
    };
    return hooks;
}

}  // namespace idetest
