// A small program for the end-to-end test of the terminal backend: it shows code page
// 437 glyphs in colour, and writes every input event it gets to the screen and to a log
// file, until F12.  "p" logs how a write to a broken pipe and one past the file size
// limit fail.  "s" suspends the screen and runs /bin/echo on the user screen, "h"
// runs the shell.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/curses_terminal.h"
#include "platform/program_run.h"
#include "platform/terminal_guard.h"
#include "platform/user_screen.h"

namespace {

// File-wide because OnTerminate is handed nothing but the signal number. It holds -1 until main
// opens the log.
int logFd = -1;

// Formats the line in a stack buffer and sends it with a single write, with no allocation or
// stdio, which a signal handler could not safely use. The two digits go into the blanks at index
// 11 and 12, so signal 15 gives "terminated 15" and signal 1 gives "terminated 01".
void OnTerminate(int sig) {
    char line[32] = "terminated   \n";
    line[11] = static_cast<char>('0' + sig / 10);
    line[12] = static_cast<char>('0' + sig % 10);
    [[maybe_unused]] ssize_t n = ::write(logFd, line, std::strlen(line));
}

// Text and newline go out in one write on a descriptor opened with O_APPEND, so each entry is
// added at the end of the log as a unit.
void Log(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(logFd, text.data(), text.size());
}

// The result is both logged and drawn as one screen row. A paste is therefore given by its byte
// count and not its content, which could hold line breaks.
std::string Describe(const platform::InputEvent& e) {
    char text[64];
    switch (e.kind) {
        case platform::InputKind::Key:
            std::snprintf(text, sizeof text, "key %04X shift %02X", e.keyCode, e.shiftState);
            break;
        case platform::InputKind::MouseDown:
            std::snprintf(text, sizeof text, "down %d %d %02X", e.x, e.y, e.buttons);
            break;
        case platform::InputKind::MouseUp:
            std::snprintf(text, sizeof text, "up %d %d %02X", e.x, e.y, e.buttons);
            break;
        case platform::InputKind::MouseMove:
            std::snprintf(text, sizeof text, "move %d %d %02X", e.x, e.y, e.buttons);
            break;
        case platform::InputKind::MouseWheel:
            std::snprintf(text, sizeof text, "wheel %d %d %d", e.x, e.y, e.wheel);
            break;
        case platform::InputKind::Resize:
            std::snprintf(text, sizeof text, "resize");
            break;
        case platform::InputKind::Paste:
            std::snprintf(text, sizeof text, "paste %zu%s", e.text.size(),
                          e.overflow ? " overflow" : "");
            break;
    }
    return text;
}

const char* ErrnoName(int error) {
    switch (error) {
        case EPIPE:
            return "EPIPE";
        case EFBIG:
            return "EFBIG";
        case 0:
            return "none";
        default:
            return "other";
    }
}

// A write to a pipe nobody reads and one past a one-block file size limit: each must
// fail with its error instead of ending the program; "writes EPIPE EFBIG".
std::string FailingWrites(const std::string& logName) {
    std::string line = "writes";
    int ends[2];
    // With the read end closed the pipe has no reader, so the write below gets EPIPE. The error is
    // seen only while SIGPIPE does not have its default action, which would end the process.
    if (::pipe(ends) != 0) return line + " no-pipe";
    ::close(ends[0]);
    // A write that succeeds leaves errno alone, so clearing it first makes a success come out as
    // "none".
    errno = 0;
    const char byte = 'x';
    [[maybe_unused]] ssize_t n = ::write(ends[1], &byte, 1);
    line += std::string(" ") + ErrnoName(errno);
    ::close(ends[1]);

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old values can be put
    // back without privileges.
    rlimit tiny = old;
    tiny.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const std::string big = logName + ".big";
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(1024, 'x');
    errno = 0;
    // The first write of 1024 bytes is cut short at the 512-byte limit and sets no error; the
    // second starts at the limit and fails with EFBIG. One write would not show the failure.
    for (int i = 0; i < 2 && errno == 0; ++i)
        n = ::write(fd, block.data(), block.size());
    line += std::string(" ") + ErrnoName(errno);
    ::close(fd);
    ::unlink(big.c_str());
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The caller logs this after the limit is back. The limit covers the whole process, so a log
    // already longer than 512 bytes could not grow before that.
    return line;
}

// Clips at the right edge instead of wrapping, and drops text below the last row. With 80 columns,
// "abc" at x 78 sets two cells and the "c" is lost.
void Put(std::vector<platform::ScreenCell>& cells, int columns, int x, int y, std::string_view text,
         std::uint8_t attr) {
    for (char c : text) {
        const auto i = static_cast<std::size_t>(y * columns + x);
        if (x >= columns || i >= cells.size()) return;
        cells[i] = {static_cast<std::uint8_t>(c), attr};
        ++x;
    }
}

}  // namespace

int main(int argc, char** argv) {
    logFd = ::open(argc > 1 ? argv[1] : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
    auto opened = platform::CursesTerminal::Open();
    if (!opened) {
        std::fprintf(stderr, "keyecho: %s\n", opened.Error().Text().c_str());
        return 2;
    }
    std::unique_ptr<platform::CursesTerminal> terminal = std::move(*opened);
    // Installed after the log is open, since the handler writes to logFd.
    platform::SetTerminationHandler(OnTerminate);
    Log("pid " + std::to_string(::getpid()) + " colours " + std::to_string(terminal->Colours()));

    std::deque<std::string> lines;
    for (;;) {
        // Size and cells are made anew on each pass, so a resize takes effect at the next drawing
        // and no old text is left behind.
        const platform::ScreenSize size = terminal->Size();
        std::vector<platform::ScreenCell> cells(static_cast<std::size_t>(size.columns * size.rows));
        Put(cells, size.columns, 0, 0,
            "keyecho ready " + std::to_string(size.columns) + "x" + std::to_string(size.rows),
            0x07);
        // The codes 1 to 31 and 127 are control characters to a terminal but glyphs in code page
        // 437, so they must arrive as pictures and not act as controls.
        std::string glyphs;
        for (int b = 1; b < 32; ++b)
            glyphs.push_back(static_cast<char>(b));
        glyphs.push_back(0x7F);
        Put(cells, size.columns, 0, 1, glyphs, 0x1E);
        Put(cells, size.columns, 0, 2, "\xC9\xCD\xBB\xB0\xB1\xB2\xDB\x82\xE1", 0x4F);
        // Each digit is drawn in the colour it names. Colour 0 would be black on black, so it
        // alone gets background 7, attribute 0x70.
        for (int c = 0; c < 16; ++c)
            Put(cells, size.columns, c, 3, std::string(1, "0123456789ABCDEF"[c]),
                static_cast<std::uint8_t>(c | (c == 0 ? 0x70 : 0)));
        int y = 5;
        for (const std::string& line : lines)
            Put(cells, size.columns, 0, y++, line, 0x07);
        terminal->Present(cells, 0, 4, platform::CursorShape::Underline);

        auto event = terminal->ReadInput(-1);
        if (!event) continue;
        const std::string text = Describe(*event);
        Log(text);
        lines.push_back(text);
        // Events start at row 5 and the bottom row stays free: 25 rows keep the newest 19 events,
        // in rows 5 to 23.
        while (static_cast<int>(lines.size()) > size.rows - 6)
            lines.pop_front();
        // Tested after the logging above, so the closing F12 is in the log too.
        if (event->kind == platform::InputKind::Key && event->keyCode == 0x8600) break;
        // The low byte of these key codes is the ASCII letter, here 0x73 for "s", so a capital S
        // does not match.
        if (event->kind == platform::InputKind::Key && event->keyCode == 0x1F73) {
            // The screen is given up before anything touches the user screen and taken back only
            // after the prompt is erased. "resumed" is logged last, as a sign that the whole round
            // trip is over.
            terminal->Suspend();
            platform::ClearUserScreen();
            platform::RunProgram("/bin/echo", {"child", "ran"});
            platform::WriteStrikeAnyKey();
            platform::WaitForKey();
            platform::EraseStrikeAnyKey();
            terminal->Resume();
            Log("resumed");
        }
        if (event->kind == platform::InputKind::Key && event->keyCode == 0x1970)
            Log(FailingWrites(argc > 1 ? argv[1] : "/dev/null"));
        if (event->kind == platform::InputKind::Key && event->keyCode == 0x2368) {
            terminal->Suspend();
            const platform::ProgramResult shell = platform::RunShell();
            terminal->Resume();
            Log("shell done " + std::to_string(shell.exitStatus));
        }
    }
    // The terminal is destroyed before the last entry, so "closed" in the log means that its
    // destructor has returned.
    terminal.reset();
    Log("closed");
    return 0;
}
