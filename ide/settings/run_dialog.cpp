/*
 * Picks the group that hosts a modal view and runs the view there; with no current program both
 * functions return cmCancel, which callers can treat like a cancelled dialog.
 */
#include "ide/settings/run_dialog.h"

#include "tui/desktop.h"
#include "tui/program.h"

namespace ide {

namespace {

// The desktop, or the program when it has none.
tui::Group* DialogHost() {
    tui::Program* program = tui::Program::Current();
    if (!program) return nullptr;
    if (tui::Group* desktop = program->GetDesktop()) return desktop;
    return program;
}

}  // namespace

tui::Command ExecOnDesktop(tui::View& view) {
    tui::Group* host = DialogHost();
    return host ? host->ExecView(view) : tui::cmCancel;
}

tui::Command ExecuteDialog(tui::View& dialog, std::span<std::uint8_t> data) {
    tui::Group* host = DialogHost();
    // Without a host, data is left as it was.
    return host ? tui::ExecuteDialogOn(*host, dialog, data) : tui::cmCancel;
}

}  // namespace ide
