#pragma once
// Application: a program with the standard window commands (tile, cascade, next and
// previous window, which the desktop and the windows carry out), the DOS shell, and
// the insert-window and execute-dialog services.

#include <memory>
#include <span>

#include "tui/program.h"

namespace tui {

class Dialog;
class Window;

class Application : public Program {
  public:
    explicit Application(platform::TerminalBackend& backend);

    void HandleEvent(Event& event) override;

    // Puts the window on the desktop in front and selects it, when it is valid
    // (Valid(cmValid)); otherwise frees it and returns nullptr.
    Window* InsertWindow(std::unique_ptr<Window> window);
    // Runs the dialog modally on the desktop and frees it.  A non-empty data record is
    // given to the dialog first (SetData) and, unless the dialog was cancelled, read back
    // (GetData); it must hold at least the dialog's DataSize() bytes.
    Command ExecuteDialog(std::unique_ptr<Dialog> dialog, std::span<std::uint8_t> data = {});

    // Tiles / cascades the desktop's windows over the whole desktop.
    void Tile();
    void Cascade();
    // Leaves the screen to the user's shell and comes back with a full redraw.
    virtual void DosShell();

  protected:
    // Runs the shell while the screen is suspended (tests replace it).
    virtual void RunShell();
};

}  // namespace tui
