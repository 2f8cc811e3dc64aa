/*
 * Turns an editor dialog code and an untyped info pointer into a message box or dialog, and
 * returns the user's answer. The code decides what info points to, so a mismatched pair is read as
 * the wrong type. Message texts are built first for every code, then a second switch picks the box
 * style or opens a dialog. The dialogs write through info, which is how a chosen file name reaches
 * the caller.
 */
#include "ide/editor/builtin_editor_messages.h"

#include <vector>

#include "ide/editor/editor_messages.h"
#include "ide/editor/search_dialogs.h"
#include "ide/editor/search_options.h"
#include "ide/settings/run_dialog.h"
#include "tui/desktop.h"
#include "tui/file_dialog.h"
#include "tui/message_box.h"
#include "tui/program.h"

namespace ide::editor {

using namespace tui;

namespace {

// Replaces the first %s and does not scan the inserted name, so a file name that itself contains
// %s stays intact. A pattern without %s comes back unchanged.
std::string WithName(const char* pattern, const std::string& name) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

// The static empty string keeps the returned reference valid when info is null.
const std::string& NameOf(void* info) {
    static const std::string none;
    return info ? *static_cast<std::string*>(info) : none;
}

std::uint16_t SaveAsDialog(std::string& name) {
    FileDialog dialog("*.*", "Save file as", "~N~ame", fd::OKButton, SaveAsHistory);
    std::vector<std::uint8_t> data(dialog.DataSize());
    // The name line comes first in the record; a name too long for it starts empty
    // rather than cut to another name.
    if (!data.empty() && name.size() < data.size() && name.size() <= 255) {
        // A length byte followed by the characters: "a.txt" is stored as 5 and then five bytes.
        // This is why 255 is the longest name, and why the record must be at least one byte larger
        // than the name.
        data[0] = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), data.begin() + 1);
    }
    dialog.SetData(data);
    const Command result = ExecOnDesktop(dialog);
    // On cancel the caller's name stays as it was.
    if (result != cmCancel) name = dialog.FileName();
    return result;
}

template <typename Record>
std::uint16_t RunSearchDialog(std::unique_ptr<Dialog> dialog, void* info) {
    auto* record = static_cast<Record*>(info);
    // The caller's record is handed over as raw bytes without conversion, so the layout of Record
    // must agree with the order and sizes of the dialog's fields.
    std::span<std::uint8_t> data(reinterpret_cast<std::uint8_t*>(record), sizeof(Record));
    return ExecuteDialog(*dialog, data);
}

}  // namespace

std::string EditorMessageText(std::int16_t code, const std::string& fileName) {
    switch (code) {
        case dlgNoMemory:
            return NoMemoryText;
        case dlgReadError:
            return WithName("Error reading file %s.", fileName);
        case dlgWriteError:
            return WithName("Error writing file %s.", fileName);
        case dlgCreateError:
            return WithName("Error creating file %s.", fileName);
        case dlgSaveModified:
            return WithName("%s has been modified. Save?", fileName);
        case dlgSavedInPlace:
            return WithName(
                "%s was written over in place: its directory takes no second "
                "copy, so no backup was made.",
                fileName);
        case dlgSaveUntitled:
            return "Save untitled file?";
        case dlgNotFound:
            return "Search string not found.";
        case dlgConfirmReplace:
            return "Replace this occurence?";
        default:
            return {};
    }
}

Rect ReplacePromptBounds(Point desktopSize, int desktopTop, int cursorRow) {
    const int left = (desktopSize.x - ReplacePromptWidth) / 2;
    Rect r(left, 1, left + ReplacePromptWidth, 1 + ReplacePromptHeight);
    const int below = desktopTop + r.b.y;  // the screen row just below the box
    // On an 80 by 23 desktop whose top is screen row 1, the box starts as (20, 1, 60, 8) and below
    // is 9. A cursor on row 10 or higher up moves it to rows 14 to 21; from row 11 on it stays at
    // the top.
    if (cursorRow <= below + 1) {
        r.a.y = desktopSize.y - 9;
        r.b.y = r.a.y + ReplacePromptHeight;
    }
    return r;
}

std::uint16_t BuiltinEditorMessages(std::int16_t code, void* info) {
    const std::string text =
        EditorMessageText(code, NameOf(code == dlgConfirmReplace ? nullptr : info));
    switch (code) {
        case dlgNoMemory:
        case dlgReadError:
        case dlgWriteError:
        case dlgCreateError:
        case dlgNotFound:
            return MessageBox(text, mf::Error | mf::OKButton);
        case dlgSavedInPlace:
            return MessageBox(text, mf::Information | mf::OKButton);
        case dlgSaveModified:
        case dlgSaveUntitled:
            return MessageBox(text, mf::Information | mf::YesNoCancel);
        case dlgSaveAs:
            return info ? SaveAsDialog(*static_cast<std::string*>(info)) : answerCancel;
        case dlgFind:
            return info ? RunSearchDialog<FindDialogData>(BuildFindDialog(), info) : answerCancel;
        case dlgReplace:
            return info ? RunSearchDialog<ReplaceDialogData>(BuildReplaceDialog(), info)
                        : answerCancel;
        case dlgConfirmReplace: {
            Point size{80, 23};
            int top = 1;
            if (Program* program = Program::Current(); program && program->GetDesktop()) {
                size = program->GetDesktop()->Size();
                top = program->GetDesktop()->Origin().y;
            }
            // Without a position, row 0 counts as near the top and sends the box to the bottom.
            const int row = info ? static_cast<Point*>(info)->y : 0;
            return MessageBoxRect(ReplacePromptBounds(size, top, row), text,
                                  mf::Information | mf::YesNoCancel);
        }
        default:
            return answerCancel;
    }
}

}  // namespace ide::editor
