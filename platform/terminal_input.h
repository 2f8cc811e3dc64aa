#pragma once
// Input from the terminal: bytes from standard input decoded into keys, mouse events and
// pastes (with the terminal's own key strings from terminfo), the Esc delay that tells a
// lone Esc from the start of a sequence, and SIGWINCH and SIGCONT brought into the wait.

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/file_error.h"
#include "platform/input_decoder.h"
#include "platform/input_event.h"

namespace platform {

class TerminalInput {
  public:
    // The Esc delay is VORN_ESCDELAY milliseconds (default 25).
    TerminalInput();

    // Catches SIGWINCH and SIGCONT until Stop; the error when the pipe that brings them
    // cannot be made.
    std::optional<common::FileError> Start();
    void Stop();

    // The key strings of the current terminfo entry, for keys the built-in decoding
    // would not know.
    void AddTerminfoKeys();

    // Called when a signal came, with whether the process was continued; returns whether
    // the screen's size changed, which makes Read return a Resize event.
    using SignalsArrived = std::function<bool(bool continued)>;

    // The next event, waiting at most timeoutMs milliseconds (negative: forever).
    std::optional<InputEvent> Read(int timeoutMs, const SignalsArrived& signalsArrived);

    // Keys typed so far are dropped.
    void Discard() { decoder_.Discard(); }

  private:
    InputDecoder decoder_;
    int escDelayMs_;
    bool inputClosed_ = false;
    std::chrono::steady_clock::time_point lastByte_{};
    struct sigaction previousWinch_ {};
    struct sigaction previousCont_ {};
};

}  // namespace platform
