#pragma once
// The eight setup dialogs, each editing one setting group of the ConfigRecord.  Each is
// described once by a table (size, controls with their rectangles, labels and history
// lists); the controls are inserted in data order, so a dialog's data record is its
// group, byte for byte.

#include <cstdint>
#include <memory>
#include <span>

#include "ide/settings/config_record.h"
#include "tui/dialog.h"

namespace ide {

enum class SetupControl : std::uint8_t {
    FileLine,      // FileInputLine
    DirLine,       // DirInputLine
    TextLine,      // plain input line
    NumberLine,    // NumberInputLine
    CheckBoxes,    // one check box
    RadioButtons,  // two radio buttons
};

struct SetupControlLayout {
    SetupControl kind;
    tui::Rect bounds;
    int maxLength = 0;          // input lines
    bool upperCase = false;     // the "*!" picture
    std::int32_t minValue = 0;  // number lines
    std::int32_t maxValue = 0;
    std::uint8_t history = 0;  // 0: no history list
    tui::Rect historyBounds{};
    const char* label = nullptr;  // nullptr: no label
    tui::Rect labelBounds{};
    const char* items[2] = {nullptr, nullptr};  // check boxes and radio buttons
};

struct SetupDialogLayout {
    std::uint16_t command;
    const char* title;
    int width;
    int height;
    std::span<const SetupControlLayout> controls;
    tui::Rect okBounds;
    tui::Rect cancelBounds;
    bool buttonsOnlyWhenFocused;  // buttons take no part in pre- and post-processing
    std::size_t group;            // index into SettingGroups
};

// The description of the dialog run by `command`, or nullptr for other commands.
const SetupDialogLayout* FindSetupDialog(std::uint16_t command);
std::span<const SetupDialogLayout> AllSetupDialogs();

// Builds the dialog, focus on its first control; not yet shown.
std::unique_ptr<tui::Dialog> MakeSetupDialog(const SetupDialogLayout& layout);

// The bytes of the group that the dialog edits.
std::span<std::uint8_t> SetupGroupBytes(const SetupDialogLayout& layout, ConfigRecord& record);

// Builds and runs the dialog of `command` on its group of `record`; after the
// Directories dialog the non-empty directory fields end in "/" however it closed.
// Returns the closing command (cmCancel for a command without a dialog).
tui::Command RunSetupDialog(std::uint16_t command, ConfigRecord& record = Config);

// The trailing "/" of the directory fields.
void FinishDirectories(DirectorySetup& directories);

}  // namespace ide
