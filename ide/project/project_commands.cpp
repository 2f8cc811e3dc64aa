#include "ide/project/project_commands.h"

#include <memory>

#include "common/paths.h"
#include "ide/commands/commands.h"
#include "ide/project/project_file.h"
#include "ide/project/project_state.h"
#include "ide/project/project_window.h"
#include "ide/settings/config_record.h"
#include "ide/settings/run_dialog.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/file_dialog.h"

namespace ide {

namespace {

// Null when no program runs or when it is not an Application; callers have to test for it.
tui::Application* App() {
    return dynamic_cast<tui::Application*>(tui::Program::Current());
}

// One of the project's file dialogs; its name line starts with `start`.
std::optional<std::string> RunFileDialog(std::string_view title, std::string_view start) {
    tui::FileDialog dialog("*.*", title, "~N~ame", tui::fd::OKButton, ProjectFileHistory);
    std::vector<std::uint8_t> data(dialog.DataSize());
    // The dialog's data begins with a length byte and then the characters, so "*.prd" needs 6
    // bytes and is stored as 5 followed by the text.
    if (data.size() > start.size()) {
        data[0] = static_cast<std::uint8_t>(start.size());
        std::copy(start.begin(), start.end(), data.begin() + 1);
        dialog.SetData(data);
    }
    if (ExecOnDesktop(dialog) == tui::cmCancel) return std::nullopt;
    return dialog.FileName();
}

// A project file name the settings can hold; otherwise an error box and none.
std::optional<std::string> ChooseProjectFile(std::string_view title, ProjectHost& host) {
    auto name = RunFileDialog(title, "*.prd");
    // A cancelled dialog passes through without an error box; a name of exactly Capacity
    // characters is still accepted.
    if (name && name->size() > decltype(Config.projectFile)::Capacity) {
        host.ShowError(ProjectNameTooLongText());
        return std::nullopt;
    }
    return name;
}

// Whether an open project window answered; it is then in front and selected.
bool BringProjectWindowToFront() {
    tui::Application* app = App();
    if (!app || !app->GetDesktop()) return false;
    // The broadcast returns non-null only when some view on the desktop took it, which tells
    // whether a project window is open.
    if (!tui::Message(app->GetDesktop(), tui::evBroadcast, cmFindProjectWindow)) return false;
    if (CurrentProjectWindow) CurrentProjectWindow->Select();
    return CurrentProjectWindow != nullptr;
}

ProjectWindow* OpenProjectWindow(ProjectHost& host) {
    tui::Application* app = App();
    if (!app) return nullptr;
    auto window = std::make_unique<ProjectWindow>(host);
    // The pointer is taken before the move empties the unique_ptr. CurrentProjectWindow changes
    // only once the window has been inserted.
    ProjectWindow* raw = window.get();
    if (!app->InsertWindow(std::move(window))) return nullptr;
    CurrentProjectWindow = raw;
    return raw;
}

void SetProjectCommands(bool enabled) {
    for (tui::Command command : {cmCloseProject, cmViewProject}) {
        if (enabled)
            tui::View::EnableCommand(command);
        else
            tui::View::DisableCommand(command);
    }
}

void NewProject(ProjectHost& host) {
    const auto name = ChooseProjectFile("New project", host);
    if (!name) return;
    if (!MayBecomeProjectFile(*name)) {
        host.ShowError(IncompatibleProjectText(*name));
        return;
    }
    Config.projectFile = *name;
    host.CloseAllEditors();
    ProjectMembers.Clear();
    ProjectMembersChanged();
    if (!BringProjectWindowToFront()) {
        // A new project starts with the add dialog.
        if (ProjectWindow* window = OpenProjectWindow(host))
            tui::Message(window, tui::evCommand, cmProjectAdd);
    }
    SetProjectCommands(true);
    WriteProject(Config.projectFile.View(), host);
}

void OpenProject(ProjectHost& host) {
    const auto name = ChooseProjectFile("Open project", host);
    if (name && LoadProject(*name, host)) ViewProject(host);
}

void CloseProject(ProjectHost& host) {
    // An empty name means that no project is open.
    if (Config.projectFile.Empty()) return;
    // Members added since the project was written exist only in memory: when they
    // cannot be written, the project stays open so that nothing is lost.
    if (!WriteProject(Config.projectFile.View(), host)) return;
    // Only after the write: with the editors closed first, the project would be saved without its
    // windows.
    host.CloseAllEditors();
    // WriteProject sets ProjectMode on success, so it has to be cleared after that call.
    ProjectMode = false;
    Config.projectFile = std::string_view();
    SetProjectCommands(false);
    ProjectMembers.Clear();
    ProjectMembersChanged();
}

void SetPrimaryFile(ProjectHost& host) {
    const auto name = ChoosePrimaryFile();
    if (!name) return;
    // A refused name leaves the previous primary file in force.
    if (name->size() > PrimaryFileMaxLength) {
        host.ShowError(PrimaryFileTooLongText());
        return;
    }
    PrimaryFile = *name;
    PrimaryFileSet = true;
    host.PrimaryFileChanged();
}

void ClearPrimaryFile(ProjectHost& host) {
    PrimaryFile.clear();
    PrimaryFileSet = false;
    host.PrimaryFileChanged();
}

}  // namespace

std::string ProjectNameTooLongText() {
    // A hex escape takes in all hex digits that follow it, so a text starting with a letter from A
    // to F would need a separate literal after \x03.
    return "\x03The project file's name is longer than " +
           std::to_string(decltype(Config.projectFile)::Capacity) + " characters.";
}

std::string PrimaryFileTooLongText() {
    return "\x03The primary file's name is longer than " + std::to_string(PrimaryFileMaxLength) +
           " characters.";
}

std::optional<std::string> ChoosePrimaryFile() {
    return RunFileDialog("Primary file", DefaultOpenMask());
}

void ViewProject(ProjectHost& host) {
    if (!BringProjectWindowToFront()) OpenProjectWindow(host);
}

void RunProjectCommand(tui::Command command, ProjectHost& host) {
    switch (command) {
        case cmPrimaryFile:
            SetPrimaryFile(host);
            break;
        case cmClearPrimaryFile:
            ClearPrimaryFile(host);
            break;
        case cmNewProject:
            NewProject(host);
            break;
        case cmOpenProject:
            OpenProject(host);
            break;
        case cmCloseProject:
            CloseProject(host);
            break;
        case cmViewProject:
            ViewProject(host);
            break;
        default:
            break;
    }
}

void ReopenProject(ProjectHost& host) {
    if (Config.projectFile.Empty() || !(Config.startupOptions & StartupLoadProject)) return;
    if (!common::FileExists(Config.projectFile.View())) return;
    // Unlike OpenProject, this does not bring up the project window.
    LoadProject(Config.projectFile.View(), host);
}

}  // namespace ide
