#pragma once
// The registry of editor windows: every editor window is opened by OpenEditor and
// entered in WindowTable under its number (slot 0: the hidden clipboard window), so that
// the other commands find the open editor windows in slot order.  Here too the commands
// that work on all of them (New, Open, Save all, Close all, Clipboard) and the opening of
// the files named on the command line.

#include <array>
#include <cstdint>
#include <string_view>

#include <memory>
#include "common/options.h"
#include "ide/editor/editor_window.h"
#include "tui/commands.h"
#include "tui/file_dialog.h"

namespace ide {

// The limit of OpenEditorCount, the clipboard window included; the numbered slots.
inline constexpr int MaxEditorWindows = 29;
inline constexpr tui::HistoryId OpenFileHistory = 100;

// Every editor window of the IDE: closing it really releases its registration.
class NumberedEditorWindow : public editor::EditorWindow {
  public:
    using EditorWindow::EditorWindow;
    void Close() override;
};

extern std::array<NumberedEditorWindow*, MaxEditorWindows + 1> WindowTable;
extern std::array<bool, MaxEditorWindows + 1> NumberInUse;  // index 1 .. 29
extern std::uint8_t OpenEditorCount;
extern NumberedEditorWindow* ClipboardWindow;

// Opens an editor window for the file (empty: untitled) on the whole desktop, numbered
// when visible; nullptr (after a message) when there are too many windows or the file
// cannot be loaded.
// Whether an editor window opens on the desktop or hidden (the clipboard's).
enum class WindowShown : std::uint8_t { Hidden, Visible };

NumberedEditorWindow* OpenEditor(std::string_view fileName, WindowShown shown);
// The "Open a file" dialog for the wildcard (a directory in it is the one listed).
std::unique_ptr<tui::FileDialog> BuildOpenFileDialog(std::string_view wildcard);
// "Open a file" with the wildcard, then the chosen file in a new window.
void OpenFileDialog(std::string_view wildcard);

// The numbered editor window that is the desktop's selected window: the one the user
// works in.  nullptr when none is open, or when another kind of window (a desk tool, the
// project window, the clipboard) is in front.
NumberedEditorWindow* CurrentEditorWindow();

// New (30), Open (31), Save all (34), Close all (37) and Clipboard (190).
void RunRegistryCommand(tui::Command command);

// The application's editor message handler: the missing primary file itself, every
// other code by the editor's standard messages.
std::uint16_t IdeEditorMessages(std::int16_t code, void* info);
inline constexpr const char* NoPrimaryFileText =
    "\x03In project mode, but no primary file defined.";

// Start-up: the message handler, the hidden clipboard window, the command-line files.
void InstallEditorMessages();
void CreateClipboardWindow();
void OpenCommandLineFiles(const common::CommandLine& params);

// Empties the registry (the windows themselves belong to the desktop).
void ResetWindowRegistry();

}  // namespace ide
