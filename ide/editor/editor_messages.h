#pragma once
// The one replaceable function through which the editor shows every message and dialog.
// The application installs its own handler; until then every question is answered
// Cancel and nothing is shown.

#include <cstdint>

namespace ide::editor {

// What the editor asks its message hook to show.
enum EditorDialog : std::int16_t {
    dlgNoMemory = 0,      // "Not enough memory for this operation."
    dlgReadError = 1,     // info: the file name
    dlgWriteError = 2,    // info: the file name
    dlgCreateError = 3,   // info: the file name
    dlgSaveModified = 4,  // info: the file name
    dlgSaveUntitled = 5,
    dlgSaveAs = 6,  // info: the file name, read and written
    dlgFind = 7,    // info: the find dialog's data
    dlgNotFound = 8,
    dlgReplace = 9,          // info: the replace dialog's data
    dlgConfirmReplace = 10,  // info: the cursor's screen position
    dlgNoPrimaryFile = 11,
    dlgSavedInPlace = 12,  // info: the file name
};

inline constexpr const char* NoMemoryText = "Not enough memory for this operation.";

// Answers of the hook: the closing commands of message boxes.
inline constexpr std::uint16_t answerOk = 10;
inline constexpr std::uint16_t answerCancel = 11;
inline constexpr std::uint16_t answerYes = 12;
inline constexpr std::uint16_t answerNo = 13;

using EditorMessageFunction = std::uint16_t (*)(std::int16_t code, void* info);

// Answers Cancel to every code and shows nothing.
std::uint16_t DefaultEditorMessage(std::int16_t code, void* info);

extern EditorMessageFunction EditorMessageHook;

}  // namespace ide::editor
