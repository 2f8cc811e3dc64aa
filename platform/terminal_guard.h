#pragma once
// Puts the terminal back however the program ends: on a normal exit, on abort and on
// every signal whose default action ends the process (SIGHUP, SIGTERM, SIGUSR1, SIGALRM,
// SIGXCPU, SIGSEGV, SIGABRT, the real-time signals and the rest; the signal is raised
// again afterwards, so the exit status and core dump are those of the signal).  SIGPIPE
// and SIGXFSZ are ignored: a write to a closed pipe or past `ulimit -f` fails with an
// error instead.  While the terminal backend is open, SIGINT, SIGQUIT and SIGTSTP are
// ignored: Ctrl+C is a key to the IDE and `kill -INT` does not end it.

#include <termios.h>
#include <string_view>

namespace platform {

// The program's own action on a signal that ends it, such as writing recovery files.  It
// is called inside the signal handler, after the terminal is restored and before the
// process ends with the signal, so it must be async-signal-safe: open, write, fsync, close and
// the like; no allocation, no stdio, no locks.  nullptr removes it.
using TerminationHandler = void (*)(int signal);
void SetTerminationHandler(TerminationHandler handler);

// Writes a note for the user on the normal screen, once the terminal is restored (from
// a TerminationHandler, say where the unsaved texts went): to the terminal the backend
// used, else to standard error.  Safe in a signal handler.
void WriteEndNote(std::string_view text);

// For the terminal backend.
namespace terminal_guard {

// The terminal is gone (reading it found its end) and no SIGHUP ended the program, as
// when SIGHUP is ignored (nohup): nothing can reach the program any more.  It ends as
// the hangup would have ended it: the terminal is put back as far as it still takes
// anything, the TerminationHandler runs with SIGHUP, and the process ends with SIGHUP.
[[noreturn]] void EndAsHungUp();

// From now on the end of the program writes restoreBytes to fd and sets the terminal
// modes back to modes.
void Arm(int fd, const termios& modes, std::string_view restoreBytes);
// What the end of the program writes from now on (empty while the terminal is suspended
// and a child program has it).
void SetRestoreBytes(std::string_view restoreBytes);
// The terminal has been restored in order; nothing more to do at the end.
void Disarm();
bool Armed();

}  // namespace terminal_guard
}  // namespace platform
