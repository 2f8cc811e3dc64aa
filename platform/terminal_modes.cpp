/*
 * Asks for the terminal's size and prepares its termios modes; ProgramModes only computes a
 * changed copy, and SetModes applies one to standard input.
 */
#include "platform/terminal_modes.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// Zero columns or rows count as unknown, and size is then left unchanged.
bool WindowSize(int fd, ScreenSize& size) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    size = {ws.ws_col, ws.ws_row};
    return true;
}

termios ProgramModes(const termios& shell) {
    termios t = shell;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

void SetModes(const termios& t) {
    while (::tcsetattr(STDIN_FILENO, TCSADRAIN, &t) != 0 && errno == EINTR) {
    }
}

}  // namespace platform
