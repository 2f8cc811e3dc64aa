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
    {K::FileLine,
     {4, 3, 54, 4},
     129,
     false,
     0,
     0,
     120,
     {54, 3, 57, 4},
     "~P~ath to Assembler",
     {4, 2, 22, 3}},
    {K::TextLine, {4, 6, 54, 7}, 129, false, 0, 0, 121, {54, 6, 57, 7}, "~O~ptions", {4, 5, 12, 6}},
    {K::TextLine,
     {4, 9, 54, 10},
     129,
     true,
     0,
     0,
     122,
     {54, 9, 57, 10},
     "~H~ighlight extensions",
     {4, 8, 25, 9}},
};
constexpr SetupControlLayout LinkerControls[] = {
    {K::FileLine,
     {4, 3, 54, 4},
     129,
     false,
     0,
     0,
     30,
     {54, 3, 57, 4},
     "~P~ath to Linker",
     {4, 2, 19, 3}},
    {K::TextLine, {4, 6, 54, 7}, 129, false, 0, 0, 31, {54, 6, 57, 7}, "~O~ptions", {4, 5, 12, 6}},
};
constexpr SetupControlLayout DebuggerControls[] = {
    {K::FileLine,
     {4, 3, 54, 4},
     129,
     false,
     0,
     0,
     22,
     {54, 3, 57, 4},
     "~P~ath to Debugger",
     {4, 2, 21, 3}},
    {K::TextLine, {4, 6, 54, 7}, 129, false, 0, 0, 23, {54, 6, 57, 7}, "~O~ptions", {4, 5, 12, 6}},
};
constexpr SetupControlLayout DirectoryControls[] = {
    {K::DirLine,
     {4, 3, 54, 4},
     129,
     false,
     0,
     0,
     24,
     {54, 3, 57, 4},
     "~E~XE/COM directory",
     {4, 2, 22, 3}},
    {K::DirLine,
     {4, 6, 54, 7},
     129,
     false,
     0,
     0,
     25,
     {54, 6, 57, 7},
     "~I~nclude directories",
     {4, 5, 24, 6}},
    {K::DirLine,
     {4, 9, 54, 10},
     129,
     false,
     0,
     0,
     26,
     {54, 9, 57, 10},
     "~H~elp directories",
     {4, 8, 21, 9}},
};
constexpr SetupControlLayout FormatterControls[] = {
    {K::TextLine,
     {19, 2, 49, 3},
     45,
     false,
     0,
     0,
     140,
     {49, 2, 52, 3},
     "~P~age title",
     {3, 2, 14, 3}},
    {K::NumberLine,
     {19, 3, 24, 4},
     3,
     false,
     1,
     999,
     141,
     {24, 3, 27, 4},
     "~L~ines per page",
     {3, 3, 18, 4}},
    {K::NumberLine,
     {19, 4, 24, 5},
     3,
     false,
     1,
     80,
     142,
     {24, 4, 27, 5},
     "Contents ~w~idth",
     {3, 4, 18, 5}},
    {K::NumberLine,
     {19, 5, 24, 6},
     3,
     false,
     0,
     40,
     143,
     {24, 5, 27, 6},
     "Leading ~s~paces",
     {3, 5, 18, 6}},
    {K::NumberLine,
     {19, 6, 24, 7},
     3,
     false,
     0,
     10,
     144,
     {24, 6, 27, 7},
     "~I~ndent count",
     {3, 6, 16, 7}},
    {K::NumberLine,
     {19, 7, 24, 8},
     3,
     false,
     1,
     4,
     145,
     {24, 7, 27, 8},
     "Index ~c~olumns",
     {3, 7, 17, 8}},
    {K::TextLine,
     {19, 8, 24, 9},
     3,
     true,
     0,
     0,
     147,
     {24, 8, 27, 9},
     "Outfile ~e~xt",
     {3, 8, 15, 9}},
    {K::CheckBoxes, {4, 10, 29, 11}, 0, false, 0, 0, 0, {}, nullptr, {}, {"~O~ptimize 4 printing"}},
};
constexpr SetupControlLayout StartupControls[] = {
    {K::CheckBoxes, {4, 2, 24, 3}, 0, false, 0, 0, 0, {}, nullptr, {}, {"~L~oad .PRD file"}},
};
constexpr SetupControlLayout EditorControls[] = {
    {K::CheckBoxes, {4, 2, 27, 3}, 0, false, 0, 0, 0, {}, nullptr, {}, {"~U~se tab character"}},
    {K::NumberLine, {41, 2, 45, 3}, 2, false, 0, 99, 0, {}, "~T~ab size", {31, 2, 40, 3}},
};
constexpr SetupControlLayout PreferenceControls[] = {
    {K::RadioButtons,
     {3, 3, 20, 5},
     0,
     false,
     0,
     0,
     0,
     {},
     "~S~creen size",
     {3, 2, 15, 3},
     {"~2~5 lines", "~4~3/50 lines"}},
    {K::TextLine,
     {23, 3, 37, 4},
     12,
     true,
     0,
     0,
     100,
     {37, 3, 40, 4},
     "Default ~o~pen file mask",
     {22, 2, 45, 3}},
};

const SetupDialogLayout Dialogs[] = {
    {cmAssemblerSetup,
     "Assembler setup",
     60,
     14,
     AssemblerControls,
     {3, 11, 15, 13},
     {16, 11, 28, 13},
     true,
     0},
    {cmLinkerSetup,
     "Linker setup",
     60,
     11,
     LinkerControls,
     {3, 8, 15, 10},
     {16, 8, 28, 10},
     true,
     1},
    {cmDebuggerSetup,
     "Debugger setup",
     60,
     11,
     DebuggerControls,
     {3, 8, 15, 10},
     {16, 8, 28, 10},
     true,
     2},
    {cmDirectoriesSetup,
     "Directories setup",
     60,
     14,
     DirectoryControls,
     {3, 11, 15, 13},
     {16, 11, 28, 13},
     true,
     3},
    {cmFormatterSetup,
     "Texor setup",
     55,
     15,
     FormatterControls,
     {3, 12, 15, 14},
     {16, 12, 28, 14},
     false,
     4},
    {cmStartupSetup,
     "Startup options",
     32,
     7,
     StartupControls,
     {3, 4, 15, 6},
     {16, 4, 28, 6},
     false,
     6},
    {cmEditorSetup, "Editor setup", 48, 7, EditorControls, {3, 4, 15, 6}, {16, 4, 28, 6}, true, 7},
    {cmPreferences,
     "Preferences",
     48,
     9,
     PreferenceControls,
     {2, 6, 14, 8},
     {15, 6, 27, 8},
     false,
     5},
};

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
        case K::TextLine:
        case K::CheckBoxes:
        case K::RadioButtons:
            line = std::make_unique<tui::InputLine>(c.bounds, c.maxLength);
            break;
    }
    if (c.upperCase) line->SetValidator(std::make_unique<tui::PictureValidator>("*!", false));
    return line;
}

}  // namespace

std::span<const SetupDialogLayout> AllSetupDialogs() {
    return Dialogs;
}

const SetupDialogLayout* FindSetupDialog(std::uint16_t command) {
    for (const SetupDialogLayout& layout : Dialogs)
        if (layout.command == command) return &layout;
    return nullptr;
}

std::unique_ptr<tui::Dialog> MakeSetupDialog(const SetupDialogLayout& layout) {
    auto dialog =
        std::make_unique<tui::Dialog>(Rect(0, 0, layout.width, layout.height), layout.title);
    dialog->dialogColors = tui::DialogColors::Cyan;
    dialog->options |= tui::option::Centered;
    for (const SetupControlLayout& c : layout.controls) {
        tui::View* control = nullptr;
        if (c.kind == K::CheckBoxes || c.kind == K::RadioButtons) {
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
            if (c.history != 0)
                dialog->Insert(
                    std::make_unique<tui::HistoryButton>(c.historyBounds, line, c.history));
        }
        if (c.label) dialog->Insert(std::make_unique<tui::Label>(c.labelBounds, c.label, control));
    }
    auto* ok = dialog->Insert(std::make_unique<tui::Button>(layout.okBounds, "O~k~", tui::cmOK,
                                                            tui::buttonflag::Default));
    auto* cancel = dialog->Insert(std::make_unique<tui::Button>(
        layout.cancelBounds, "Cancel", tui::cmCancel, tui::buttonflag::Normal));
    if (layout.buttonsOnlyWhenFocused) {
        ok->options &=
            static_cast<std::uint16_t>(~(tui::option::PreProcess | tui::option::PostProcess));
        cancel->options &=
            static_cast<std::uint16_t>(~(tui::option::PreProcess | tui::option::PostProcess));
    }
    dialog->FocusFirst();
    return dialog;
}

std::span<std::uint8_t> SetupGroupBytes(const SetupDialogLayout& layout, ConfigRecord& record) {
    const GroupLayout& group = SettingGroups[layout.group];
    return {reinterpret_cast<std::uint8_t*>(&record) + group.recordOffset, group.width};
}

void FinishDirectories(DirectorySetup& directories) {
    for (FixedString<129>* field : {&directories.exeDirectory, &directories.includeDirectories,
                                    &directories.helpDirectories}) {
        if (field->Empty()) continue;
        std::string text = field->Str();
        common::AddBackslash(text);
        // A field full to the last character keeps its text rather than lose a character.
        if (text.size() <= FixedString<129>::Capacity) field->Assign(text);
    }
}

tui::Command RunSetupDialog(std::uint16_t command, ConfigRecord& record) {
    const SetupDialogLayout* layout = FindSetupDialog(command);
    if (!layout) return tui::cmCancel;
    auto dialog = MakeSetupDialog(*layout);
    const tui::Command result = ExecuteDialog(*dialog, SetupGroupBytes(*layout, record));
    if (command == cmDirectoriesSetup) FinishDirectories(record.directories);
    return result;
}

}  // namespace ide
