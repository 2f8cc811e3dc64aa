#include "ide/shell/window_registry.h"

#include "ide/commands/commands.h"
#include "ide/editor/builtin_editor_messages.h"
#include "ide/editor/editor_messages.h"
#include "ide/settings/config_record.h"
#include "ide/settings/run_dialog.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/file_dialog.h"
#include "tui/message_box.h"

namespace ide {

using editor::EditorMessageHook;

std::array<NumberedEditorWindow*, MaxEditorWindows + 1> WindowTable{};
std::array<bool, MaxEditorWindows + 1> NumberInUse{};
std::uint8_t OpenEditorCount = 0;
NumberedEditorWindow* ClipboardWindow = nullptr;

namespace {

constexpr const char* TooManyWindowsText = "\x03\r\x03Too many open windows\r";

// Null when no program is running or the current one is not a tui::Application; OpenEditor then
// gives up without a message.
tui::Application* App() {
    return dynamic_cast<tui::Application*>(tui::Program::Current());
}

void Unregister(int number) {
    // The count is unsigned, so decrementing it at 0 would wrap to 255 and block every further
    // window.
    if (OpenEditorCount > 0) --OpenEditorCount;
    if (number >= 1 && number <= MaxEditorWindows)
        NumberInUse[static_cast<std::size_t>(number)] = false;
    // Slot 0 is accepted here but not above: a hidden window has a table entry but never takes a
    // number.
    if (number >= 0 && number <= MaxEditorWindows)
        WindowTable[static_cast<std::size_t>(number)] = nullptr;
}

}  // namespace

void NumberedEditorWindow::Close() {
    const int n = number;
    EditorWindow::Close();
    // A window that still has an owner was not closed, so it keeps its number and its slot.
    if (Owner() == nullptr) Unregister(n);
}

NumberedEditorWindow* CurrentEditorWindow() {
    // The numbered windows only: the clipboard holds no document of its own.
    for (int n = 1; n <= MaxEditorWindows; ++n)
        if (NumberedEditorWindow* w = WindowTable[static_cast<std::size_t>(n)])
            if (w->GetState(tui::state::Selected)) return w;
    return nullptr;
}

NumberedEditorWindow* OpenEditor(std::string_view name, WindowShown shown) {
    tui::Application* app = App();
    if (!app || !app->GetDesktop()) return nullptr;
    // Also guarantees a free number below: with a count of at most 28, no more than 28 of the 29
    // numbers can be taken.
    if (OpenEditorCount >= MaxEditorWindows) {
        tui::MessageBox(TooManyWindowsText, tui::mf::Error | tui::mf::OKButton);
        return nullptr;
    }
    ++OpenEditorCount;
    int number = 0;
    if (shown == WindowShown::Visible) {
        // The lowest free number is taken, so with windows 1, 2 and 4 open the next one becomes 3.
        for (int n = 1; n <= MaxEditorWindows; ++n) {
            if (!NumberInUse[static_cast<std::size_t>(n)]) {
                number = n;
                break;
            }
        }
        NumberInUse[static_cast<std::size_t>(number)] = true;
    }
    auto window =
        std::make_unique<NumberedEditorWindow>(app->GetDesktop()->GetExtent(), name, number);
    // Kept because ownership moves into InsertWindow below, while the table and the caller still
    // need the window.
    NumberedEditorWindow* raw = window.get();
    WindowTable[static_cast<std::size_t>(number)] = raw;
    // The window is destroyed on return, so its table entry has to go first or the slot would
    // point to freed memory.
    if (!raw->Valid(tui::cmValid)) {
        Unregister(number);
        return nullptr;
    }
    if (shown == WindowShown::Hidden) raw->Hide();
    raw->fileEditor->SetAutoIndent(true);
    if (!app->InsertWindow(std::move(window))) {
        Unregister(number);
        return nullptr;
    }
    return raw;
}

std::unique_ptr<tui::FileDialog> BuildOpenFileDialog(std::string_view wildcard) {
    // A wildcard with a directory lists that directory.
    const std::size_t slash = wildcard.rfind('/');
    const std::string_view pattern =
        slash == std::string_view::npos ? wildcard : wildcard.substr(slash + 1);
    auto dialog = std::make_unique<tui::FileDialog>(pattern, "Open a file", "~N~ame",
                                                    tui::fd::OpenButton, OpenFileHistory);
    if (slash != std::string_view::npos)
        dialog->ReadDirectory(editor::ExpandFileName(wildcard.substr(0, slash + 1)));
    // The name line (the first field of the record) starts with the default mask.
    std::vector<std::uint8_t> data(dialog->DataSize());
    const std::string mask = DefaultOpenMask();
    // The field is a length byte followed by the characters: a mask of 5 characters fills data[0]
    // to data[5], so at least 6 bytes are needed. A mask that does not fit leaves the line as it
    // was.
    if (data.size() > mask.size()) {
        data[0] = static_cast<std::uint8_t>(mask.size());
        std::copy(mask.begin(), mask.end(), data.begin() + 1);
        dialog->SetData(data);
    }
    return dialog;
}

void OpenFileDialog(std::string_view wildcard) {
    auto dialog = BuildOpenFileDialog(wildcard);
    if (ExecOnDesktop(*dialog) != tui::cmCancel)
        OpenEditor(dialog->FileName(), WindowShown::Visible);
}

void RunRegistryCommand(tui::Command command) {
    switch (command) {
        case tui::cmNew:
            OpenEditor("", WindowShown::Visible);
            break;
        case tui::cmOpen:
            OpenFileDialog(DefaultOpenMask());
            break;
        case tui::cmSaveAll:
            // Starting at 1 leaves out the hidden clipboard window in slot 0.
            for (int n = 1; n <= MaxEditorWindows; ++n)
                if (NumberedEditorWindow* w = WindowTable[static_cast<std::size_t>(n)])
                    w->fileEditor->Save();
            break;
        case tui::cmCloseAll:
            for (int n = 1; n <= MaxEditorWindows; ++n) {
                NumberedEditorWindow* w = WindowTable[static_cast<std::size_t>(n)];
                // Valid lets the window object to closing; one that does stays open, and the loop
                // goes on with the next slot.
                if (w && w->Valid(tui::cmClose)) w->Close();
            }
            break;
        case cmShowClipboard:
            if (ClipboardWindow) {
                ClipboardWindow->Show();
                ClipboardWindow->Select();
            }
            break;
        default:
            break;
    }
}

std::uint16_t IdeEditorMessages(std::int16_t code, void* info) {
    // Only this code is answered here; MakeCommand sends it through the same hook when a project
    // has no primary file.
    if (code == editor::dlgNoPrimaryFile)
        return tui::MessageBox(NoPrimaryFileText, tui::mf::Error | tui::mf::OKButton);
    return editor::BuiltinEditorMessages(code, info);
}

void InstallEditorMessages() {
    EditorMessageHook = IdeEditorMessages;
}

void CreateClipboardWindow() {
    // Counts towards the limit of 29, so 28 numbered windows fit beside it. It stays null when the
    // window could not be opened, and cmShowClipboard then does nothing.
    ClipboardWindow = OpenEditor("", WindowShown::Hidden);
    if (ClipboardWindow) {
        editor::ClipboardEditor = ClipboardWindow->fileEditor;
        ClipboardWindow->fileEditor->SetUndoEnabled(false);
    }
}

void OpenCommandLineFiles(const common::CommandLine& params) {
    for (int i = 1; i <= params.Count(); ++i) {
        std::string name(params.Param(i));
        if (name.empty()) continue;
        if (name.back() == '/') name += "*.*";
        if (tui::HasWildcard(name))
            OpenFileDialog(name);
        else
            OpenEditor(editor::ExpandFileName(name), WindowShown::Visible);
    }
}

void ResetWindowRegistry() {
    WindowTable.fill(nullptr);
    NumberInUse.fill(false);
    OpenEditorCount = 0;
    ClipboardWindow = nullptr;
    editor::ClipboardEditor = nullptr;
}

}  // namespace ide
