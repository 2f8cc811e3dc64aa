#include "platform/terminal_guard.h"

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <array>
#include <cerrno>

namespace platform {
namespace {

constexpr std::array<int, 7> FatalSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                             SIGABRT, SIGTERM, SIGHUP};
constexpr std::array<int, 3> IgnoredSignals = {SIGINT, SIGQUIT, SIGTSTP};

// Everything the handler reads is set up before it can run and changed only with the
// armed flag down.
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t restoreLength = 0;
char restoreBytes[1024];
int terminalFd = -1;
termios savedModes;

TerminationHandler terminationHandler = nullptr;
bool handlersInstalled = false;
bool exitHookInstalled = false;
struct sigaction previousFatal[std::size(FatalSignals)];
bool fatalInstalled[std::size(FatalSignals)];
struct sigaction previousIgnored[std::size(IgnoredSignals)];

void RestoreTerminal() {
    if (!armed) return;
    armed = 0;
    const char* p = restoreBytes;
    std::size_t left = static_cast<std::size_t>(restoreLength);
    while (left > 0) {
        const ssize_t n = ::write(terminalFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::tcsetattr(terminalFd, TCSANOW, &savedModes);
}

void OnFatalSignal(int sig) {
    static volatile std::sig_atomic_t busy = 0;
    if (!busy) {
        busy = 1;
        const int savedErrno = errno;
        if ((sig == SIGHUP || sig == SIGTERM) && terminationHandler) terminationHandler(sig);
        RestoreTerminal();
        errno = savedErrno;
    }
    // Hand the signal to whoever had it before us (the default: end the process).
    for (std::size_t i = 0; i < FatalSignals.size(); ++i)
        if (FatalSignals[i] == sig) ::sigaction(sig, &previousFatal[i], nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

void InstallHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) {
        ::sigaction(FatalSignals[i], nullptr, &previousFatal[i]);
        // A signal ignored when we started (nohup) stays ignored.
        if (previousFatal[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(FatalSignals[i], &action, nullptr);
        fatalInstalled[i] = true;
    }
}

void OnExit() {
    RestoreTerminal();
}

}  // namespace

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
    const std::sig_atomic_t wasArmed = armed;
    armed = 0;
    const std::size_t n = std::min(bytes.size(), sizeof restoreBytes);
    if (n > 0) std::memcpy(restoreBytes, bytes.data(), n);
    restoreLength = static_cast<std::sig_atomic_t>(n);
    armed = wasArmed;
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

}  // namespace terminal_guard
}  // namespace platform
