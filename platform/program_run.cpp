#include "platform/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// POSIX leaves this declaration to the program; through it the child gets this process's whole
// environment.
extern char** environ;

namespace platform {
namespace {

// An interactive shell puts its jobs in process groups of their own; should it leave one
// of them in the terminal's foreground, we would stop at our next read.
void TakeBackTerminal() {
    if (!::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) return;
    struct sigaction ignore {
    }, old{};
    // tcsetpgrp from a background group raises SIGTTOU, which would stop this process by default;
    // while the signal is ignored the call goes through.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTTOU, &ignore, &old);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::sigaction(SIGTTOU, &old, nullptr);
}

// The file status flags of standard input, output and error, which the terminal's one
// open file shares with every program started on it: a program that leaves O_NONBLOCK set
// there would make our waits for a key return at once and our writes to the screen fail.
struct StandardFlags {
    int flags[3] = {-1, -1, -1};
    StandardFlags() {
        for (int fd = 0; fd < 3; ++fd)
            flags[fd] = ::fcntl(fd, F_GETFL);
    }
    void Restore() const {
        for (int fd = 0; fd < 3; ++fd)
            if (flags[fd] >= 0 && ::fcntl(fd, F_GETFL) != flags[fd])
                ::fcntl(fd, F_SETFL, flags[fd]);
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// Scans once, with inWord kept apart from the word's text so that '' still yields an empty word.
// Quoted and plain pieces that touch join: a "b c"'d' '' gives a, b cd and an empty word.
std::vector<std::string> SplitCommandTail(std::string_view tail) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    while (i < tail.size()) {
        const char c = tail[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified contents, so it is emptied before the next
            // word.
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'') {
            inWord = true;
            const std::size_t end = tail.find('\'', i + 1);
            // Without a closing quote the piece runs to the end of the tail, and there is no quote
            // to step over below.
            const std::size_t stop = end == std::string_view::npos ? tail.size() : end;
            word.append(tail.substr(i + 1, stop - i - 1));
            i = stop == tail.size() ? stop : stop + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            while (i < tail.size() && tail[i] != '"') {
                if (tail[i] == '\\' && i + 1 < tail.size()) {
                    const char next = tail[i + 1];
                    if (next == '"' || next == '\\' || next == '$' || next == '`') {
                        word.push_back(next);
                        i += 2;
                        continue;
                    }
                    if (next == '\n') {  // a line continuation
                        i += 2;
                        continue;
                    }
                }
                // Before other characters the backslash is kept: "\x" gives both the backslash and
                // the x.
                word.push_back(tail[i++]);
            }
            if (i < tail.size()) ++i;  // the closing quote
        } else if (c == '\\') {
            if (i + 1 < tail.size()) {
                if (tail[i + 1] != '\n') {  // backslash-newline joins the lines
                    word.push_back(tail[i + 1]);
                    inWord = true;
                }
                i += 2;
            } else {
                word.push_back('\\');  // a backslash at the very end stands for itself
                inWord = true;
                ++i;
            }
        } else {
            inWord = true;
            word.push_back(c);
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// An empty name must be quoted too, or it would vanish when split.
std::string QuoteForCommandTail(std::string_view name) {
    bool needs = name.empty();
    for (char c : name)
        if (IsBlank(c) || c == '\'' || c == '"' || c == '\\') needs = true;
    if (!needs) return std::string(name);
    std::string quoted = "'";
    for (char c : name) {
        // A quote cannot stand inside single quotes, so the piece is closed, an escaped quote
        // added and a new piece opened: it's becomes 'it'\''s', which splits back into one word.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    quoted.push_back('\'');
    return quoted;
}

std::string FileNameForCommandTail(std::string_view name) {
    if (name.starts_with('-')) return QuoteForCommandTail("./" + std::string(name));
    return QuoteForCommandTail(name);
}

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args) {
    ProgramResult result;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The child starts with every signal at its default and none blocked, whatever this
    // process ignores or handles.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    // On our terminal the program gets a process group of its own, in the foreground
    // while it runs, as a shell runs a job: a program that signals its whole group ("kill
    // 0", a common way for a script to end its helpers) then does not end this process
    // with it, and Ctrl+C still reaches it and what it started.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const bool ownGroup = ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    if (ownGroup) {
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attr, flags);

    // SIGTTOU too: should this process have to set the terminal's modes before it has
    // the terminal back (a signal that ends it), it must not be stopped for that.
    struct sigaction ignore {
    }, oldInt{}, oldQuit{}, oldTtou{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    ::sigaction(SIGTTOU, &ignore, &oldTtou);

    const StandardFlags standardFlags;
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        // A program that could not be executed may have taken the terminal first.
        TakeBackTerminal();
        // The system says "permission denied" for a directory; say what it is.
        struct stat info {};
        const bool directory =
            rc == EACCES && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        result.failure = {common::FileStep::Start, path, directory ? EISDIR : rc};
    } else {
        int status = 0;
        pid_t waited;
        for (;;) {
            waited = ::waitpid(pid, &status, WUNTRACED);
            if (waited < 0 && errno == EINTR) continue;
            // Stopped by Ctrl+Z: there is no job control here to bring it back, so it
            // goes on at once rather than leave us waiting for ever.
            if (waited == pid && WIFSTOPPED(status)) {
                ::kill(ownGroup ? -pid : pid, SIGCONT);
                continue;
            }
            break;
        }
        TakeBackTerminal();
        standardFlags.Restore();
        if (waited == pid) {
            result.started = true;
            if (WIFEXITED(status)) {
                result.exitStatus = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                result.signal = WTERMSIG(status);
                result.exitStatus = 128 + result.signal;
            }
        } else {
            result.failure = {common::FileStep::Start, path, errno};
        }
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    ::sigaction(SIGTTOU, &oldTtou, nullptr);
    return result;
}

ProgramResult RunShell() {
    const char* shell = std::getenv("SHELL");
    return RunProgram(shell != nullptr && *shell != '\0' ? shell : "/bin/sh", {});
}

}  // namespace platform
