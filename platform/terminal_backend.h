#pragma once
// The screen and keyboard of the IDE.  The framework draws into its own cell buffer and
// hands whole frames to a backend; the backend decides what actually has to be sent.
// Two backends exist: the ncursesw terminal and the headless one for tests.

#include <optional>
#include <span>

#include "platform/input_event.h"
#include "platform/screen_cell.h"

namespace platform {

struct ScreenSize {
    int columns = 80;
    int rows = 25;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class TerminalBackend {
  public:
    virtual ~TerminalBackend() = default;

    // Current size of the screen in cells.
    virtual ScreenSize Size() const = 0;

    // Shows a whole frame: cells has Size().columns * Size().rows entries, row by row.
    // The cursor is placed at (cursorX, cursorY) with the given shape.
    virtual void Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                         CursorShape cursor) = 0;

    // Waits at most timeoutMs milliseconds (negative: forever) for the next input.
    virtual std::optional<InputEvent> ReadInput(int timeoutMs) = 0;

    // Leaves the full-screen mode so another program can use the terminal (the user
    // screen), and comes back; Resume forces the next Present to redraw everything.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Asks for a screen of this many rows (25 or 43/50); a terminal may refuse.  The end
    // gives a terminal that took it its own rows back.
    virtual void RequestRows(int rows) = 0;

    virtual void Beep() = 0;
};

}  // namespace platform
