#pragma once
// The terminal backend for a real terminal, with ncursesw's terminfo: the alternate screen, raw
// keys without echo, PC colours and code page 437 glyphs, keys and mouse decoded by
// InputDecoder, size changes, and the modes a child program must not inherit.

#include <memory>
#include <string>

#include "common/file_error.h"
#include "platform/terminal_backend.h"

namespace platform {

class CursesTerminal final : public TerminalBackend {
  public:
    // Takes over the terminal on standard input and output.  The error (its Text says
    // why) when they are not a terminal, the terminal type is unknown or another
    // CursesTerminal is open.  The Esc delay is VORN_ESCDELAY milliseconds (default 25).
    static common::FileResult<std::unique_ptr<CursesTerminal>> Open();
    ~CursesTerminal() override;

    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    ScreenSize Size() const override;
    void Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                 CursorShape cursor) override;
    std::optional<InputEvent> ReadInput(int timeoutMs) override;
    void Suspend() override;
    void Resume() override;
    void RequestRows(int rows) override;
    void Beep() override;

    // How the colours are shown: 16, 8 or none (NO_COLOR, or a terminal without colour).
    int Colours() const;

    struct State;

  private:
    explicit CursesTerminal(std::unique_ptr<State> state);
    // Our modes and the whole screen again, after the process was stopped and continued.
    void Reclaim();
    // The modes in State::frame, then the last frame in full, in one write.
    void Repaint();
    std::unique_ptr<State> state_;
};

}  // namespace platform
