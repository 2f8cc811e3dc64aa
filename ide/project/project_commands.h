#pragma once
// The Project menu: the primary file (124, 125) and New, Open, Close and View (130 to
// 133), and the project's steps at start-up and shutdown.

#include <optional>
#include <string>

#include "ide/project/project_host.h"
#include "tui/commands.h"

namespace ide {

inline constexpr std::uint8_t ProjectFileHistory = 100;

// Carries out one of the commands 124, 125 and 130 to 133; others are ignored.
void RunProjectCommand(tui::Command command, ProjectHost& host);

// Brings the open project window to the front, or opens a new one.
void ViewProject(ProjectHost& host);

// The "Primary file" dialog: the chosen file's full name, none when cancelled.
std::optional<std::string> ChoosePrimaryFile();

// Start-up: reopens the project named in the settings when the start-up options ask for
// it and the file exists (a missing one is skipped without a word).
void ReopenProject(ProjectHost& host);

// The refusals of a project file name longer than the settings keep and of a primary
// file longer than the project file keeps (255 characters each).
std::string ProjectNameTooLongText();
std::string PrimaryFileTooLongText();

}  // namespace ide
