#include "ide/settings/setup_dialogs.h"

#include <string>

#include "common/paths.h"
#include "ide/commands/commands.h"
#include "ide/settings/dir_input_line.h"
#include "ide/settings/file_input_line.h"
#include "ide/settings/number_input_line.h"
#include "ide/settings/run_dialog.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/history_button.h"
#include "tui/label.h"
#include "tui/validator.h"

namespace ide {

namespace {

using tui::Rect;
using K = SetupControl;

// Path and directory lines get no upper-case picture here: file names are case-sensitive.
constexpr SetupControlLayout AssemblerControls[] = {
    {.kind = K::FileLine,
     .bounds = {4, 3, 54, 4},
     .maxLength = 129,
     .history = 120,
     .historyBounds = {54, 3, 57, 4},
     .label = "~P~ath to Assembler",
     .labelBounds = {4, 2, 22, 3}},
    {.kind = K::TextLine,
     .bounds = {4, 6, 54, 7},
     .maxLength = 129,
     .history = 121,
     .historyBounds = {54, 6, 57, 7},
     .label = "~O~ptions",
     .labelBounds = {4, 5, 12, 6}},
    {.kind = K::TextLine,
     .bounds = {4, 9, 54, 10},
     .maxLength = 129,
     .upperCase = true,
     .history = 122,
     .historyBounds = {54, 9, 57, 10},
     .label = "~H~ighlight extensions",
     .labelBounds = {4, 8, 25, 9}},
};
constexpr SetupControlLayout LinkerControls[] = {
    {.kind = K::FileLine,
     .bounds = {4, 3, 54, 4},
     .maxLength = 129,
     .history = 30,
     .historyBounds = {54, 3, 57, 4},
     .label = "~P~ath to Linker",
     .labelBounds = {4, 2, 19, 3}},
    {.kind = K::TextLine,
     .bounds = {4, 6, 54, 7},
     .maxLength = 129,
     .history = 31,
     .historyBounds = {54, 6, 57, 7},
     .label = "~O~ptions",
     .labelBounds = {4, 5, 12, 6}},
};
constexpr SetupControlLayout DebuggerControls[] = {
    {.kind = K::FileLine,
     .bounds = {4, 3, 54, 4},
     .maxLength = 129,
     .history = 22,
     .historyBounds = {54, 3, 57, 4},
     .label = "~P~ath to Debugger",
     .labelBounds = {4, 2, 21, 3}},
    {.kind = K::TextLine,
     .bounds = {4, 6, 54, 7},
     .maxLength = 129,
     .history = 23,
     .historyBounds = {54, 6, 57, 7},
     .label = "~O~ptions",
     .labelBounds = {4, 5, 12, 6}},
};
constexpr SetupControlLayout DirectoryControls[] = {
    {.kind = K::DirLine,
     .bounds = {4, 3, 54, 4},
     .maxLength = 129,
     .history = 24,
     .historyBounds = {54, 3, 57, 4},
     .label = "~E~XE/COM directory",
     .labelBounds = {4, 2, 22, 3}},
    {.kind = K::DirLine,
     .bounds = {4, 6, 54, 7},
     .maxLength = 129,
     .history = 25,
     .historyBounds = {54, 6, 57, 7},
     .label = "~I~nclude directories",
     .labelBounds = {4, 5, 24, 6}},
    {.kind = K::DirLine,
     .bounds = {4, 9, 54, 10},
     .maxLength = 129,
     .history = 26,
     .historyBounds = {54, 9, 57, 10},
     .label = "~H~elp directories",
     .labelBounds = {4, 8, 21, 9}},
};
constexpr SetupControlLayout FormatterControls[] = {
    {.kind = K::TextLine,
     .bounds = {19, 2, 49, 3},
     .maxLength = 45,
     .history = 140,
     .historyBounds = {49, 2, 52, 3},
     .label = "~P~age title",
     .labelBounds = {3, 2, 14, 3}},
    {.kind = K::NumberLine,
     .bounds = {19, 3, 24, 4},
     .maxLength = 3,
     .minValue = 1,
     .maxValue = 999,
     .history = 141,
     .historyBounds = {24, 3, 27, 4},
     .label = "~L~ines per page",
     .labelBounds = {3, 3, 18, 4}},
    {.kind = K::NumberLine,
     .bounds = {19, 4, 24, 5},
     .maxLength = 3,
     .minValue = 1,
     .maxValue = 80,
     .history = 142,
     .historyBounds = {24, 4, 27, 5},
     .label = "Contents ~w~idth",
     .labelBounds = {3, 4, 18, 5}},
    {.kind = K::NumberLine,
     .bounds = {19, 5, 24, 6},
     .maxLength = 3,
     .maxValue = 40,
     .history = 143,
     .historyBounds = {24, 5, 27, 6},
     .label = "Leading ~s~paces",
     .labelBounds = {3, 5, 18, 6}},
    {.kind = K::NumberLine,
     .bounds = {19, 6, 24, 7},
     .maxLength = 3,
     .maxValue = 10,
     .history = 144,
     .historyBounds = {24, 6, 27, 7},
     .label = "~I~ndent count",
     .labelBounds = {3, 6, 16, 7}},
    {.kind = K::NumberLine,
     .bounds = {19, 7, 24, 8},
     .maxLength = 3,
     .minValue = 1,
     .maxValue = 4,
     .history = 145,
     .historyBounds = {24, 7, 27, 8},
     .label = "Index ~c~olumns",
     .labelBounds = {3, 7, 17, 8}},
    {.kind = K::TextLine,
     .bounds = {19, 8, 24, 9},
     .maxLength = 3,
     .upperCase = true,
     .history = 147,
     .historyBounds = {24, 8, 27, 9},
     .label = "Outfile ~e~xt",
     .labelBounds = {3, 8, 15, 9}},
    {.kind = K::CheckBoxes, .bounds = {4, 10, 29, 11}, .items = {"~O~ptimize 4 printing"}},
};
constexpr SetupControlLayout StartupControls[] = {
    {.kind = K::CheckBoxes, .bounds = {4, 2, 24, 3}, .items = {"~L~oad .PRD file"}},
};
constexpr SetupControlLayout EditorControls[] = {
    {.kind = K::CheckBoxes, .bounds = {4, 2, 27, 3}, .items = {"~U~se tab character"}},
    {.kind = K::NumberLine,
     .bounds = {41, 2, 45, 3},
     .maxLength = 2,
     .maxValue = MaxTabSize,
     .label = "~T~ab size",
     .labelBounds = {31, 2, 40, 3}},
};
// A cluster needs one row for each item: rows 3 to 5, the end excluded, hold the two screen sizes.
constexpr SetupControlLayout PreferenceControls[] = {
    {.kind = K::RadioButtons,
     .bounds = {3, 3, 20, 5},
     .label = "~S~creen size",
     .labelBounds = {3, 2, 15, 3},
     .items = {"~2~5 lines", "~4~3/50 lines"}},
    {.kind = K::TextLine,
     .bounds = {23, 3, 37, 4},
     .maxLength = 12,
     .upperCase = true,
     .history = 100,
     .historyBounds = {37, 3, 40, 4},
     .label = "Default ~o~pen file mask",
     .labelBounds = {22, 2, 45, 3}},
};

// The group is an index into SettingGroups and is independent of the row's place here: Preferences
// comes last yet uses group 5. A wrong index would make the dialog edit another group's bytes. The
// buttons end one row above the bottom edge; at height 14 they fill rows 11 and 12 and leave row
// 13 to the frame.
const SetupDialogLayout Dialogs[] = {
    {.command = cmAssemblerSetup,
     .title = "Assembler setup",
     .width = 60,
     .height = 14,
     .controls = AssemblerControls,
     .okBounds = {3, 11, 15, 13},
     .cancelBounds = {16, 11, 28, 13},
     .buttonsOnlyWhenFocused = true,
     .group = 0},
    {.command = cmLinkerSetup,
     .title = "Linker setup",
     .width = 60,
     .height = 11,
     .controls = LinkerControls,
     .okBounds = {3, 8, 15, 10},
     .cancelBounds = {16, 8, 28, 10},
     .buttonsOnlyWhenFocused = true,
     .group = 1},
    {.command = cmDebuggerSetup,
     .title = "Debugger setup",
     .width = 60,
     .height = 11,
     .controls = DebuggerControls,
     .okBounds = {3, 8, 15, 10},
     .cancelBounds = {16, 8, 28, 10},
     .buttonsOnlyWhenFocused = true,
     .group = 2},
    {.command = cmDirectoriesSetup,
     .title = "Directories setup",
     .width = 60,
     .height = 14,
     .controls = DirectoryControls,
     .okBounds = {3, 11, 15, 13},
     .cancelBounds = {16, 11, 28, 13},
     .buttonsOnlyWhenFocused = true,
     .group = 3},
    {.command = cmFormatterSetup,
     .title = "Texor setup",
     .width = 55,
     .height = 15,
     .controls = FormatterControls,
     .okBounds = {3, 12, 15, 14},
     .cancelBounds = {16, 12, 28, 14},
     .buttonsOnlyWhenFocused = false,
     .group = 4},
    {.command = cmStartupSetup,
     .title = "Startup options",
     .width = 32,
     .height = 7,
     .controls = StartupControls,
     .okBounds = {3, 4, 15, 6},
     .cancelBounds = {16, 4, 28, 6},
     .buttonsOnlyWhenFocused = false,
     .group = 6},
    {.command = cmEditorSetup,
     .title = "Editor setup",
     .width = 48,
     .height = 7,
     .controls = EditorControls,
     .okBounds = {3, 4, 15, 6},
     .cancelBounds = {16, 4, 28, 6},
     .buttonsOnlyWhenFocused = true,
     .group = 7},
    {.command = cmPreferences,
     .title = "Preferences",
     .width = 48,
     .height = 9,
     .controls = PreferenceControls,
     .okBounds = {2, 6, 14, 8},
     .cancelBounds = {15, 6, 27, 8},
     .buttonsOnlyWhenFocused = false,
     .group = 5},
};

// Creates the line for one table entry; the caller takes ownership and inserts it.
std::unique_ptr<tui::InputLine> MakeLine(const SetupControlLayout& c) {
    std::unique_ptr<tui::InputLine> line;
    switch (c.kind) {
        case K::FileLine:
            line = std::make_unique<FileInputLine>(c.bounds, c.maxLength);
            break;
        case K::DirLine:
            line = std::make_unique<DirInputLine>(c.bounds, c.maxLength);
            break;
        case K::NumberLine:
            line = std::make_unique<NumberInputLine>(c.bounds, c.maxLength, c.minValue, c.maxValue);
            break;
        // MakeSetupDialog handles the two cluster kinds itself and does not send them here.
        // Listing them covers the known kinds and gives them a plain line instead of a null
        // pointer.
        case K::TextLine:
        case K::CheckBoxes:
        case K::RadioButtons:
            line = std::make_unique<tui::InputLine>(c.bounds, c.maxLength);
            break;
    }
    // The picture repeats an upper-casing character for any length, so it changes the case of the
    // text without limiting its form.
    if (c.upperCase) line->SetValidator(std::make_unique<tui::PictureValidator>("*!", false));
    return line;
}

}  // namespace

// The span refers to the static table, so it stays valid while the program runs, as do the
// pointers from FindSetupDialog.
std::span<const SetupDialogLayout> AllSetupDialogs() {
    return Dialogs;
}

// Returns null for a command without a row; RunSetupDialog relies on that to turn unknown commands
// away.
const SetupDialogLayout* FindSetupDialog(std::uint16_t command) {
    for (const SetupDialogLayout& layout : Dialogs)
        if (layout.command == command) return &layout;
    return nullptr;
}

// Inserts the controls in table order, each followed by its history button and label, and the two
// buttons last. The dialog owns the views; the raw pointers kept here serve to link them to one
// another.
std::unique_ptr<tui::Dialog> MakeSetupDialog(const SetupDialogLayout& layout) {
    auto dialog =
        std::make_unique<tui::Dialog>(Rect(0, 0, layout.width, layout.height), layout.title);
    dialog->dialogColors = tui::DialogColors::Cyan;
    dialog->options |= tui::option::Centered;
    for (const SetupControlLayout& c : layout.controls) {
        tui::View* control = nullptr;
        if (c.kind == K::CheckBoxes || c.kind == K::RadioButtons) {
            // Unused entries of the items are null and get skipped, so the cluster has as many
            // boxes as the table gives texts.
            std::vector<std::string> items;
            for (const char* item : c.items)
                if (item) items.emplace_back(item);
            if (c.kind == K::CheckBoxes)
                control =
                    dialog->Insert(std::make_unique<tui::CheckBoxes>(c.bounds, std::move(items)));
            else
                control =
                    dialog->Insert(std::make_unique<tui::RadioButtons>(c.bounds, std::move(items)));
        } else {
            tui::InputLine* line = dialog->Insert(MakeLine(c));
            control = line;
            // History number 0 stands for a line without a history button.
            if (c.history != 0)
                dialog->Insert(
                    std::make_unique<tui::HistoryButton>(c.historyBounds, line, c.history));
        }
        // The link to the control also matters later: NumberInputLine::ReportRangeError finds the
        // field's name by searching for the label that points to it.
        if (c.label) dialog->Insert(std::make_unique<tui::Label>(c.labelBounds, c.label, control));
    }
    auto* ok = dialog->Insert(std::make_unique<tui::Button>(layout.okBounds, "O~k~", tui::cmOK,
                                                            tui::buttonflag::Default));
    auto* cancel = dialog->Insert(std::make_unique<tui::Button>(
        layout.cancelBounds, "Cancel", tui::cmCancel, tui::buttonflag::Normal));
    // With both flags cleared, the buttons no longer take part in key handling before or after the
    // focused view, so keys meant for a line are left to it. The cast brings the complement,
    // computed as an int, back to the 16 bits of the options.
    if (layout.buttonsOnlyWhenFocused) {
        ok->options &=
            static_cast<std::uint16_t>(~(tui::option::PreProcess | tui::option::PostProcess));
        cancel->options &=
            static_cast<std::uint16_t>(~(tui::option::PreProcess | tui::option::PostProcess));
    }
    // Comes last, when every view is in place, so the dialog does not open with the focus on
    // whichever view was inserted last.
    dialog->FocusFirst();
    return dialog;
}

// The span is a window into the record itself, not a copy, so edits land there directly and the
// record must outlive it. Its width must cover the dialog's data, or ExecuteDialog runs nothing;
// the three directory fields, for example, take 3 times 130, or 390 bytes.
std::span<std::uint8_t> SetupGroupBytes(const SetupDialogLayout& layout, ConfigRecord& record) {
    const GroupLayout& group = SettingGroups[layout.group];
    return {reinterpret_cast<std::uint8_t*>(&record) + group.recordOffset, group.width};
}

// Passes each filled directory field through common::AddBackslash and stores the result if it
// still fits: 129 characters are stored, 130 leave the field as it was.
void FinishDirectories(DirectorySetup& directories) {
    for (FixedString<129>* field : {&directories.exeDirectory, &directories.includeDirectories,
                                    &directories.helpDirectories}) {
        // A directory that is not set stays empty.
        if (field->Empty()) continue;
        std::string text = field->Str();
        common::AddBackslash(text);
        // A field full to the last character keeps its text rather than lose a character.
        if (text.size() <= FixedString<129>::Capacity) field->Assign(text);
    }
}

// Returns the command that closed the dialog, or cmCancel for a command that has no setup dialog.
tui::Command RunSetupDialog(std::uint16_t command, ConfigRecord& record) {
    const SetupDialogLayout* layout = FindSetupDialog(command);
    if (!layout) return tui::cmCancel;
    auto dialog = MakeSetupDialog(*layout);
    // The dialog gets just its own group's bytes, so the other settings in the record stay out of
    // its reach.
    const tui::Command result = ExecuteDialog(*dialog, SetupGroupBytes(*layout, record));
    // Has to follow ExecuteDialog, which puts the edited text into the record's fields; before it,
    // the pass would work on the old text.
    if (command == cmDirectoriesSetup) FinishDirectories(record.directories);
    return result;
}

}  // namespace ide
