/*
 * Builds the dialog and runs it directly on the bytes of ProgramParameters, so the input line's
 * length and that record have to agree.
 */
#include "ide/toolrun/parameters_dialog.h"

#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/settings/run_dialog.h"
#include "tui/button.h"
#include "tui/history_button.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace ide {

using tui::Rect;

std::unique_ptr<tui::Dialog> ParametersDialog() {
    auto dialog = std::make_unique<tui::Dialog>(Rect(0, 0, 66, 7), "Program parameters");
    dialog->dialogColors = tui::DialogColors::Cyan;
    dialog->options |= tui::option::Centered;
    // Inserted first because the history button and the label need its pointer. Its limit comes
    // from the type of ProgramParameters, so changing the capacity there changes the line too.
    // Label, line and history button meet at columns 15 and 60.
    auto* line = dialog->Insert(std::make_unique<tui::InputLine>(
        Rect(15, 2, 60, 3), static_cast<int>(decltype(ProgramParameters)::Capacity)));
    dialog->Insert(
        std::make_unique<tui::HistoryButton>(Rect(60, 2, 63, 3), line, ParametersHistory));
    dialog->Insert(std::make_unique<tui::Label>(Rect(3, 2, 15, 3), "Parameters:", line));
    dialog->Insert(std::make_unique<tui::Button>(Rect(3, 4, 15, 6), "O~k~", tui::cmOK,
                                                 tui::buttonflag::Default));
    dialog->Insert(std::make_unique<tui::Button>(Rect(16, 4, 28, 6), "Cancel", tui::cmCancel,
                                                 tui::buttonflag::Normal));
    // Comes after the last Insert, so that the choice is made among all the controls.
    dialog->FocusFirst();
    return dialog;
}

void EditProgramParameters() {
    const std::unique_ptr<tui::Dialog> dialog = ParametersDialog();
    ExecuteDialog(*dialog, BytesOf(ProgramParameters));
}

}  // namespace ide
