#include "ide/settings/run_dialog.h"

#include "tui/desktop.h"
#include "tui/program.h"

namespace ide {

tui::Command ExecOnDesktop(tui::View& view) {
    tui::Program* program = tui::Program::Current();
    if (!program) return tui::cmCancel;
    tui::Group* host = program->GetDesktop();
    if (!host) host = program;
    return host->ExecView(view);
}

tui::Command ExecuteDialog(tui::View& dialog, std::span<std::uint8_t> data) {
    if (!data.empty()) dialog.SetData(data);
    const tui::Command result = ExecOnDesktop(dialog);
    if (result != tui::cmCancel && !data.empty()) dialog.GetData(data);
    return result;
}

}  // namespace ide
