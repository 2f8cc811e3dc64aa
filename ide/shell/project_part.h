#pragma once
// How the project joins the IDE: its commands, the last project reopened at start-up and
// the open project written at shutdown, with the editor window registry and the menu bar
// as the project's host.

#include "ide/project/project_host.h"
#include "ide/shell/ide_hooks.h"

namespace ide {

// The project's host in the IDE: error boxes, the registry's windows, the menu bar of
// the running IdeApplication.
class ShellProjectHost : public ProjectHost {
  public:
    void ShowError(std::string_view text) override;
    void CloseAllEditors() override;
    std::vector<std::string> EditorTitles() override;
    void OpenEditor(std::string_view fileName) override;
    void PrimaryFileChanged() override;
};

// The host the hooks use; it lives for the whole program, longer than any window.
ShellProjectHost& TheProjectHost();

// Fills the project's steps and command handler into hooks.
void InstallProject(IdeHooks& hooks);

}  // namespace ide
