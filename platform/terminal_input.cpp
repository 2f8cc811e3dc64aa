#include "platform/terminal_input.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/terminal_capabilities.h"
#include "platform/terminal_guard.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int DefaultEscDelayMs = 25;

// SIGWINCH and SIGCONT reach the input loop through this pipe, one byte each.
int signalPipe[2] = {-1, -1};
constexpr char WindowChanged = 'w';
constexpr char Continued = 'c';

// Runs between any two instructions of the program, so it does no more than a write, and keeps
// errno for the code it interrupted.
void OnSignal(int sig) {
    const int savedErrno = errno;
    const char byte = sig == SIGCONT ? Continued : WindowChanged;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

int EscDelayFromEnvironment() {
    const char* value = std::getenv("VORN_ESCDELAY");
    if (value == nullptr || *value == '\0') return DefaultEscDelayMs;
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    // Trailing text, a negative number or more than 2000 falls back to the default: "50" gives 50,
    // but "50ms" stops at the 'm' and gives 25.
    if (*end != '\0' || ms < 0 || ms > 2000) return DefaultEscDelayMs;
    return static_cast<int>(ms);
}

}  // namespace

TerminalInput::TerminalInput() : escDelayMs_(EscDelayFromEnvironment()) {}

std::optional<common::FileError> TerminalInput::Start() {
    // The pipe is made once and reused. Non-blocking ends let the reading loops stop when it is
    // empty and keep the handler from hanging when it is full; child programs do not inherit it.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return common::FileError{common::FileStep::Create, "a pipe", errno};
    char drain[64];
    // Bytes left from before an earlier Stop would pass for new signals. They are drained before
    // the handlers go in, so no fresh one is lost.
    while (::read(signalPipe[0], drain, sizeof drain) > 0) {
    }
    struct sigaction notify {};
    notify.sa_handler = OnSignal;
    sigemptyset(&notify.sa_mask);
    notify.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &notify, &previousWinch_);
    // Stopped from outside (SIGSTOP) and continued: the shell may have changed the
    // terminal meanwhile.
    ::sigaction(SIGCONT, &notify, &previousCont_);
    return std::nullopt;
}

void TerminalInput::Stop() {
    ::sigaction(SIGWINCH, &previousWinch_, nullptr);
    ::sigaction(SIGCONT, &previousCont_, nullptr);
}

void TerminalInput::AddTerminfoKeys() {
    struct Named {
        const char* name;
        std::uint16_t code;
    };
    static constexpr Named Plain[] = {
        {"kcuu1", 0x4800}, {"kcud1", 0x5000}, {"kcuf1", 0x4D00}, {"kcub1", 0x4B00},
        {"khome", 0x4700}, {"kend", 0x4F00},  {"kpp", 0x4900},   {"knp", 0x5100},
        {"kich1", 0x5200}, {"kdch1", 0x5300}, {"kf1", 0x3B00},   {"kf2", 0x3C00},
        {"kf3", 0x3D00},   {"kf4", 0x3E00},   {"kf5", 0x3F00},   {"kf6", 0x4000},
        {"kf7", 0x4100},   {"kf8", 0x4200},   {"kf9", 0x4300},   {"kf10", 0x4400},
    };
    for (const Named& k : Plain) {
        const std::string s = Capability(k.name);
        // Only strings of Esc and at least one more byte are added. A single byte, such as a
        // backspace given for kcub1, would take over an ordinary key.
        if (s.size() > 1 && s[0] == '\033') decoder_.AddSequence(s, k.code);
    }
    const std::string backTab = Capability("kcbt");
    if (backTab.size() > 1 && backTab[0] == '\033')
        decoder_.AddSequence(backTab, 0x0F00, shift::Shift);
}

std::optional<InputEvent> TerminalInput::Read(int timeoutMs, const SignalsArrived& signalsArrived) {
    const auto start = Clock::now();
    for (;;) {
        if (auto event = decoder_.Next(false)) return event;

        // How long to wait: the caller's time, and for bytes that may begin a longer
        // sequence, the Esc delay after the last of them.
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            wait = static_cast<int>(std::max<long long>(0, timeoutMs - spent));
        }
        const bool waiting = decoder_.HasPending();
        if (waiting) {
            const auto since =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte_)
                    .count();
            const int left = static_cast<int>(std::max<long long>(0, escDelayMs_ - since));
            wait = wait < 0 ? left : std::min(wait, left);
        }
        const auto silence = std::chrono::milliseconds(PasteSilenceMs);
        if (decoder_.InPaste()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  silence - (Clock::now() - lastByte_))
                                  .count();
            const int ms = static_cast<int>(std::max<long long>(0, left));
            wait = wait < 0 ? ms : std::min(wait, ms);
        }

        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int n = ::poll(fds, inputClosed_ ? 1 : 2, wait);
        if (n < 0 && errno != EINTR) return std::nullopt;
        if (n > 0 && (fds[0].revents & POLLIN)) {
            char signals[64];
            bool continued = false;
            for (ssize_t got; (got = ::read(signalPipe[0], signals, sizeof signals)) > 0;)
                continued =
                    continued || std::memchr(signals, Continued, static_cast<std::size_t>(got));
            if (signalsArrived(continued)) {
                InputEvent e;
                e.kind = InputKind::Resize;
                return e;
            }
        }
        if (n > 0 && !inputClosed_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::uint8_t buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0) {
                decoder_.Feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)));
                lastByte_ = Clock::now();
                continue;
            }
            if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                // The terminal hung up.  Its SIGHUP ends the program as a rule; one that
                // ignores SIGHUP would otherwise wait here for ever with its texts unsaved.
                // A terminal that still answers for its modes has not gone: a read can
                // come back empty when a program stopped with us took the bytes.
                termios modes{};
                const bool gone = (fds[1].revents & (POLLHUP | POLLERR)) != 0 ||
                                  ::tcgetattr(STDIN_FILENO, &modes) != 0;
                if (!gone) continue;
                if (terminal_guard::Armed()) terminal_guard::EndAsHungUp();
                inputClosed_ = true;
            }
        }
        if (n == 0 && decoder_.InPaste() && Clock::now() - lastByte_ >= silence) {
            // The paste's end marker was lost: what came is pasted.
            if (auto event = decoder_.EndSilentPaste()) return event;
            continue;
        }
        if (n == 0 && waiting &&
            Clock::now() - lastByte_ >= std::chrono::milliseconds(escDelayMs_)) {
            // Nothing followed within the Esc delay: the bytes are what they are.
            if (auto event = decoder_.Next(true)) return event;
            continue;
        }
        if (timeoutMs >= 0 && Clock::now() - start >= std::chrono::milliseconds(timeoutMs))
            return std::nullopt;
    }
}

}  // namespace platform
