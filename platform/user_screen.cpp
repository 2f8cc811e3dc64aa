#include "platform/user_screen.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/file_io.h"

namespace platform {
namespace {

void Write(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes);
}

// Bytes of one key still arriving (the rest of an escape sequence) come within this.
constexpr int SequenceGapMs = 50;

}  // namespace

void ClearUserScreen() {
    Write("\033[H\033[2J");
}

void WriteUserScreenLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void WriteStrikeAnyKey() {
    Write("\r\nStrike any key...");
}

void EraseStrikeAnyKey() {
    Write("\r\033[K");
}

bool WaitForKey() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | BRKINT));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    ::tcflush(STDIN_FILENO, TCIFLUSH);

    bool got = false;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        got = n > 0;
        break;
    }
    // The rest of the key's bytes, so they do not reach the IDE as keys of their own.
    while (got) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (::poll(&fd, 1, SequenceGapMs) <= 0) break;
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got;
}

}  // namespace platform
