/*
 * Connects the project code to the IDE in both directions. InstallProject fills hooks that pass
 * application steps and commands on to the project functions, and those call back through the one
 * shared ShellProjectHost for message boxes, editor windows and the menu bar.
 */
#include "ide/shell/project_part.h"

#include <limits>

#include "ide/project/project_commands.h"
#include "ide/project/project_file.h"
#include "ide/project/project_state.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/window_registry.h"
#include "tui/message_box.h"

namespace ide {

ShellProjectHost& TheProjectHost() {
    static ShellProjectHost host;
    return host;
}

void ShellProjectHost::ShowError(std::string_view text) {
    tui::MessageBox(text, tui::mf::Error | tui::mf::OKButton);
}

void ShellProjectHost::CloseAllEditors() {
    RunRegistryCommand(tui::cmCloseAll);
}

std::vector<std::string> ShellProjectHost::EditorTitles() {
    std::vector<std::string> titles;
    // Window numbers start at 1 and empty slots are skipped, so titles come in number order. The
    // largest int as width keeps a limit from shortening them.
    for (int n = 1; n <= MaxEditorWindows; ++n)
        if (const NumberedEditorWindow* window = WindowTable[static_cast<std::size_t>(n)])
            titles.push_back(window->Title(std::numeric_limits<int>::max()));
    return titles;
}

void ShellProjectHost::OpenEditor(std::string_view fileName) {
    // Without the ide:: qualifier the name would find this member, which takes one argument, and
    // not compile.
    ide::OpenEditor(fileName, WindowShown::Visible);
}

void ShellProjectHost::PrimaryFileChanged() {
    // With no current program, or one that is not an IdeApplication, the cast gives null and
    // nothing is rebuilt.
    if (auto* app = dynamic_cast<IdeApplication*>(tui::Program::Current())) app->RebuildMenuBar();
}

void InstallProject(IdeHooks& hooks) {
    hooks.reopenProject = [](IdeApplication&) { ReopenProject(TheProjectHost()); };
    hooks.projectMode = [] { return ProjectMode; };
    hooks.writeProject = [](IdeApplication&) {
        WriteProject(Config.projectFile.View(), TheProjectHost());
    };
    hooks.On(CommandGroup::Project) = [](IdeApplication&, Command command) {
        RunProjectCommand(command, TheProjectHost());
    };
}

}  // namespace ide
