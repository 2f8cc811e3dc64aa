#include "platform/terminal_guard.h"

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

#include "platform/file_io.h"

namespace platform {
namespace {

// The signals whose default action ends the process.  Each one runs the program's
// handler and restores the terminal, and then ends the process as it would have ended
// without us.  The real-time signals are added at run time: their numbers are not
// constants.  SIGINT and SIGQUIT are left out (keys while the terminal is ours, see
// IgnoredSignals), and so are SIGPIPE and SIGXFSZ (see FailingWriteSignals).
constexpr std::array EndingSignals = {SIGHUP,  SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                      SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT,
                                      SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP};
// Ignored for the whole run, so that a write to a closed pipe or past the file size
// limit fails with EPIPE or EFBIG, which a save reports, instead of ending the program
// half-way through the save.  Child programs start with every signal at its default.
constexpr std::array FailingWriteSignals = {SIGPIPE, SIGXFSZ};
constexpr std::array IgnoredSignals = {SIGINT, SIGQUIT, SIGTSTP};

// Everything the handler reads is set up before it can run and changed only with the
// armed flag down, but for the restore bytes: they change while the guard stays armed
// (a resize, a cursor shape), so they are kept twice, and the handler reads the copy
// that is whole while the other one is written.
volatile std::sig_atomic_t armed = 0;
struct RestoreCopy {
    char bytes[1024];
    std::size_t length = 0;
};
RestoreCopy restoreCopies[2];
std::atomic<int> wholeCopy{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
int terminalFd = -1;
termios savedModes;

TerminationHandler terminationHandler = nullptr;
bool handlersInstalled = false;
bool exitHookInstalled = false;
// Indexed by signal number.
struct sigaction previousAction[NSIG];
bool caught[NSIG];
struct sigaction previousIgnored[std::size(IgnoredSignals)];

void RestoreTerminal() {
    if (!armed) return;
    armed = 0;
    const RestoreCopy& copy = restoreCopies[wholeCopy.load(std::memory_order_acquire)];
    WriteAll(terminalFd, std::string_view(copy.bytes, copy.length));
    ::tcsetattr(terminalFd, TCSANOW, &savedModes);
}

// The signal raised again with the action given (the default ends the process), once
// it is no longer blocked.
void RaiseWith(int sig, const struct sigaction& action) {
    ::sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

void OnEndingSignal(int sig) {
    static volatile std::sig_atomic_t busy = 0;
    if (!busy) {
        busy = 1;
        const int savedErrno = errno;
        // The terminal first: it costs a few bytes, and should the handler fault on a
        // damaged heap (after SIGSEGV, say), the user still gets a working shell back.
        RestoreTerminal();
        if (terminationHandler) terminationHandler(sig);
        errno = savedErrno;
    }
    // Hand the signal to whoever had it before us (the default: end the process).
    if (sig > 0 && sig < NSIG) RaiseWith(sig, previousAction[sig]);
}

void Catch(int sig) {
    if (sig <= 0 || sig >= NSIG || caught[sig]) return;
    ::sigaction(sig, nullptr, &previousAction[sig]);
    // A signal ignored when we started (nohup) stays ignored.
    if (previousAction[sig].sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(sig, &action, nullptr);
    caught[sig] = true;
}

void InstallHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    for (int sig : EndingSignals)
        Catch(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        Catch(sig);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : FailingWriteSignals)
        ::sigaction(sig, &ignore, nullptr);
}

void OnExit() {
    RestoreTerminal();
}

}  // namespace

void WriteEndNote(std::string_view text) {
    WriteAll(terminalFd >= 0 ? terminalFd : STDERR_FILENO, text);
}

void SetTerminationHandler(TerminationHandler handler) {
    terminationHandler = handler;
    if (handler) InstallHandlers();
}

namespace terminal_guard {

void Arm(int fd, const termios& modes, std::string_view bytes) {
    armed = 0;
    terminalFd = fd;
    savedModes = modes;
    SetRestoreBytes(bytes);
    InstallHandlers();
    if (!exitHookInstalled) {
        std::atexit(OnExit);
        exitHookInstalled = true;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < IgnoredSignals.size(); ++i)
        ::sigaction(IgnoredSignals[i], &ignore, &previousIgnored[i]);
    armed = 1;
}

void SetRestoreBytes(std::string_view bytes) {
    const int next = 1 - wholeCopy.load(std::memory_order_relaxed);
    RestoreCopy& copy = restoreCopies[next];
    copy.length = std::min(bytes.size(), sizeof copy.bytes);
    if (copy.length > 0) std::memcpy(copy.bytes, bytes.data(), copy.length);
    wholeCopy.store(next, std::memory_order_release);
}

void Disarm() {
    if (!armed) return;
    armed = 0;
    for (std::size_t i = 0; i < IgnoredSignals.size(); ++i)
        ::sigaction(IgnoredSignals[i], &previousIgnored[i], nullptr);
}

bool Armed() {
    return armed != 0;
}

void EndAsHungUp() {
    RestoreTerminal();
    if (terminationHandler) terminationHandler(SIGHUP);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    RaiseWith(SIGHUP, byDefault);
    ::_exit(128 + SIGHUP);
}

}  // namespace terminal_guard
}  // namespace platform
