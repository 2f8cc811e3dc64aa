/*
 * Adds window arrangement, modal dialogs and a shell escape to Program. Program sees each event
 * first, and only what is still a command afterwards is handled here and then cleared. The window
 * and dialog services look up the desktop on each call and do nothing, or report failure, when
 * there is none.
 */
#include "tui/application.h"

#include <cstdio>

#include "platform/program_run.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/window.h"

namespace tui {

Application::Application(platform::TerminalBackend& backend) : Program(backend) {}

void Application::HandleEvent(Event& event) {
    Program::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmTile:
            Tile();
            ClearEvent(event);
            break;
        case cmCascade:
            Cascade();
            ClearEvent(event);
            break;
        case cmDosShell:
            DosShell();
            ClearEvent(event);
            break;
        default:
            break;
    }
}

Window* Application::InsertWindow(std::unique_ptr<Window> window) {
    Desktop* desktop = GetDesktop();
    // The window is still owned here, so each of these early returns destroys it.
    if (!window || !desktop || !window->Valid(cmValid)) return nullptr;
    return desktop->Insert(std::move(window));
}

Command Application::ExecuteDialog(std::unique_ptr<Dialog> dialog, std::span<std::uint8_t> data) {
    Desktop* desktop = GetDesktop();
    // The caller sees the same result as for a cancelled dialog, and data stays untouched.
    if (!dialog || !desktop) return cmCancel;
    return ExecuteDialogOn(*desktop, *dialog, data);
}

void Application::Tile() {
    if (Desktop* desktop = GetDesktop()) desktop->Tile(desktop->GetExtent());
}

void Application::Cascade() {
    if (Desktop* desktop = GetDesktop()) desktop->Cascade(desktop->GetExtent());
}

void Application::DosShell() {
    SuspendScreen();
    RunShell();
    ResumeScreen();
}

void Application::RunShell() {
    std::fputs("Type exit to return.\n", stdout);
    // The shell writes to the terminal by itself, so buffered text could otherwise appear after
    // its output.
    std::fflush(stdout);
    platform::RunShell();
}

}  // namespace tui
