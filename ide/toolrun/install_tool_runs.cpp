/*
 * Routes the commands of the Build and ToolRun groups to the functions that carry them out; a
 * command that matches none of the cases does nothing.
 */
#include "ide/toolrun/install_tool_runs.h"

#include "ide/shell/ide_application.h"
#include "ide/toolrun/build_commands.h"
#include "ide/toolrun/parameters_dialog.h"
#include "ide/toolrun/run_commands.h"

namespace ide {

void InstallToolRuns(IdeHooks& hooks) {
    hooks.On(CommandGroup::Build) = [](IdeApplication& app, Command command) {
        // The true is the wait argument, which both commands pass on to ToolRun::Finish at the end
        // of their runs.
        if (command == cmAssemble) AssembleCommand(app, true);
        if (command == cmMake) MakeCommand(app, true);
    };
    hooks.On(CommandGroup::ToolRun) = [](IdeApplication& app, Command command) {
        switch (command) {
            case cmRun:
                RunCommand(app);
                break;
            case cmParameters:
                EditProgramParameters();
                break;
            case cmDebug:
                DebugCommand(app);
                break;
            case cmUserScreen:
                ShowUserScreen(app);
                break;
            default:
                break;
        }
    };
}

}  // namespace ide
