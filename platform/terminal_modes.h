#pragma once
// The terminal device itself: its size, its termios modes (the shell's and the IDE's),
// the xterm modes the IDE turns on and every child program must find off, and writing
// to it whole.

#include <termios.h>

#include <string_view>

#include "platform/file_io.h"  // WriteAll
#include "platform/terminal_backend.h"

namespace platform {

// Modes the IDE turns on and every child program must find off: xterm's button-motion
// mouse reporting in SGR form, Alt sent as an ESC prefix, and bracketed paste (pasted
// text comes marked, so it is not taken for typing).  Keypad transmit comes from
// terminfo.  Alt prefix is put back to what the terminal had where it can say.  First,
// the modes a program may have left on that would put the frames in the wrong place or
// in the wrong characters go back to the terminal's defaults: no scroll region, origin
// and insert mode off, the ASCII character set in G0 and G0 in use.
inline constexpr std::string_view ModesOn =
    "\033[r\033[?6l\033[4l\033(B\017"
    "\033[?1036s\033[?1036h\033[?1002h\033[?1006h\033[?2004h";
// Automatic margins on (DECAWM), for a terminal whose entry has them but no smam.
inline constexpr std::string_view MarginsOn = "\033[?7h";
inline constexpr std::string_view ModesOff =
    "\033[?2004l\033[?1006l\033[?1002l\033[?1036l\033[?1036r";

// The size of the terminal on fd; false when it cannot say.
bool WindowSize(int fd, ScreenSize& size);

// The program's terminal modes: raw keys (Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as
// bytes), no echo, Enter as CR, and a line feed that only moves down (frames use it as
// a cursor move).
termios ProgramModes(const termios& shell);

// Sets the modes of standard input, after what was written has gone out.
void SetModes(const termios& t);

}  // namespace platform
