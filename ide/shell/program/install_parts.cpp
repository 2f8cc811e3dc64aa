// Where each part of the IDE joins the application frame: its start-up and shutdown steps
// and the handler of its command group.  A part that is not built into vorn yet has no
// entry here, so its steps do nothing and its menu items have no effect.

#include "ide/shell/install_parts.h"

#include "ide/shell/desk_tools_part.h"
#include "ide/shell/doc_compiler_part.h"
#include "ide/shell/help_part.h"
#include "ide/shell/program/build_stamp.h"
#include "ide/shell/project_part.h"
#include "ide/shell/recovery_files.h"
#include "ide/shell/settings_part.h"
#include "ide/shell/window_registry.h"
#include "ide/toolrun/install_tool_runs.h"

namespace ide {

IdeHooks InstallParts() {
    IdeHooks hooks;
    InstallSettings(hooks);
    InstallDeskTools(hooks);
    InstallProject(hooks);
    InstallDocCompiler(hooks);
    InstallHelp(hooks, ProgramBuildStamp());
    // The editor windows: messages, the clipboard, the command line, the registry's
    // commands, and the recovery files when the IDE is killed.
    hooks.installEditorMessages = [](IdeApplication&) {
        InstallEditorMessages();
        InstallRecoveryOnTermination();
    };
    hooks.createClipboardWindow = [](IdeApplication&) { CreateClipboardWindow(); };
    hooks.openCommandLineFiles = [](IdeApplication&, const common::CommandLine& params) {
        OpenCommandLineFiles(params);
    };
    hooks.On(CommandGroup::WindowRegistry) = [](IdeApplication&, Command command) {
        RunRegistryCommand(command);
    };
    InstallToolRuns(hooks);
    return hooks;
}

}  // namespace ide
