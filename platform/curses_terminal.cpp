#include "platform/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
// curses.h defines macros with common names; none of them is needed below.
#undef clear
#undef erase
#undef move
#undef refresh
#undef timeout

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/input_decoder.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_guard.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int DefaultEscDelayMs = 25;

// Modes the IDE turns on and every child program must find off: xterm's button-motion
// mouse reporting in SGR form, and Alt sent as an ESC prefix.  Keypad transmit comes
// from terminfo.  Alt prefix is put back to what the terminal had where it can say.
constexpr std::string_view ModesOn = "\033[?1036s\033[?1036h\033[?1002h\033[?1006h";
constexpr std::string_view ModesOff = "\033[?1006l\033[?1002l\033[?1036l\033[?1036r";

CursesTerminal* openTerminal = nullptr;

// SIGWINCH and SIGCONT reach the input loop through this pipe, one byte each.
int signalPipe[2] = {-1, -1};
constexpr char WindowChanged = 'w';
constexpr char Continued = 'c';

void OnSignal(int sig) {
    const int savedErrno = errno;
    const char byte = sig == SIGCONT ? Continued : WindowChanged;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

int EscDelayFromEnvironment() {
    const char* value = std::getenv("VORN_ESCDELAY");
    if (value == nullptr || *value == '\0') return DefaultEscDelayMs;
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 2000) return DefaultEscDelayMs;
    return static_cast<int>(ms);
}

bool WindowSize(int fd, ScreenSize& size) {
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    size = {ws.ws_col, ws.ws_row};
    return true;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The terminal's key strings, for keys the built-in decoding would not know.
void AddTerminfoKeys(InputDecoder& decoder) {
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
        if (s.size() > 1 && s[0] == '\033') decoder.AddSequence(s, k.code);
    }
    const std::string backTab = Capability("kcbt");
    if (backTab.size() > 1 && backTab[0] == '\033')
        decoder.AddSequence(backTab, 0x0F00, shift::Shift);
}

}  // namespace

struct CursesTerminal::State {
    SCREEN* screen = nullptr;
    termios shellModes{};
    InputDecoder decoder;
    int escDelayMs = DefaultEscDelayMs;
    ColourDepth depth = ColourDepth::Mono;
    int colours = 0;

    std::string modesOn;   // written when the IDE takes the terminal
    std::string modesOff;  // written before a child program gets it
    std::string restore;   // all a sudden end must write, but the cursor shape
    std::string shapeUnderline, shapeBlock, shapeReset;
    bool shapeSent = false;  // the cursor shape is ours: put the terminal's back at the end

    std::string Leaving() const { return modesOff + (shapeSent ? shapeReset : std::string()); }
    void GuardRestore() const {
        terminal_guard::SetRestoreBytes((shapeSent ? shapeReset : std::string()) + restore);
    }

    std::vector<ScreenCell> shown;  // the frame on the screen
    bool fullRedraw = true;
    CursorShape cursorShape = CursorShape::Hidden;
    bool cursorKnown = false;
    std::array<short, 256> pairOf{};  // ANSI fg | bg << 4 -> colour pair, 0: none yet
    int nextPair = 1;

    bool suspended = false;
    bool resizeQueued = false;
    bool inputClosed = false;
    Clock::time_point lastByte{};
    struct sigaction previousWinch {};
    struct sigaction previousCont {};

    void RestoreSignals() const {
        ::sigaction(SIGWINCH, &previousWinch, nullptr);
        ::sigaction(SIGCONT, &previousCont, nullptr);
    }
};

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<CursesTerminal> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (openTerminal) return fail("the terminal is already open");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return fail("standard input and output must be a terminal");

    auto state = std::make_unique<State>();
    if (::tcgetattr(STDIN_FILENO, &state->shellModes) != 0)
        return fail(std::string("cannot read the terminal modes: ") + std::strerror(errno));

    // Wide characters need a UTF-8 character type; the rest of the locale stays "C".
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(std::string("cannot create a pipe: ") + std::strerror(errno));
    {
        char drain[64];
        while (::read(signalPipe[0], drain, sizeof drain) > 0) {
        }
    }
    struct sigaction notify {};
    notify.sa_handler = OnSignal;
    sigemptyset(&notify.sa_mask);
    notify.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &notify, &state->previousWinch);
    // Stopped from outside (SIGSTOP) and continued: the shell may have changed the
    // terminal meanwhile.
    ::sigaction(SIGCONT, &notify, &state->previousCont);

    // Our handlers go in first, so ncurses installs none of its own.
    terminal_guard::Arm(STDOUT_FILENO, state->shellModes, {});

    const char* term = std::getenv("TERM");
    state->screen = newterm(nullptr, stdout, stdin);
    if (state->screen == nullptr) {
        terminal_guard::Disarm();
        state->RestoreSignals();
        return fail(std::string("unknown terminal type \"") + (term ? term : "") + "\"");
    }
    set_term(state->screen);
    if (Capability("cup").empty()) {
        endwin();
        delscreen(state->screen);
        terminal_guard::Disarm();
        state->RestoreSignals();
        return fail(std::string("the terminal \"") + (term ? term : "") +
                    "\" cannot place the cursor");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);

    const char* noColour = std::getenv("NO_COLOR");
    if ((noColour == nullptr || *noColour == '\0') && has_colors()) {
        start_color();
        if (COLORS >= 16 && COLOR_PAIRS >= 64) {
            state->depth = ColourDepth::Sixteen;
            state->colours = 16;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 16) {
            state->depth = ColourDepth::Eight;
            state->colours = 8;
        }
    }

    state->escDelayMs = EscDelayFromEnvironment();
    AddTerminfoKeys(state->decoder);

    const std::string keypadOn = Capability("smkx");
    const std::string keypadOff = Capability("rmkx");
    state->modesOn = keypadOn + std::string(ModesOn);
    state->modesOff = std::string(ModesOff) + keypadOff;
    const std::string ss = Capability("Ss");
    if (!ss.empty()) {
        // DECSCUSR: 3 blinking underline, 1 blinking block, as the PC cursor blinks.
        state->shapeUnderline = tiparm(ss.c_str(), 3);
        state->shapeBlock = tiparm(ss.c_str(), 1);
        state->shapeReset = Capability("Se");
    }
    state->restore =
        state->modesOff + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");

    wrefresh(stdscr);
    // ncurses has flushed its own output; ours goes straight to the terminal after it.
    WriteAll(STDOUT_FILENO, state->modesOn);
    state->GuardRestore();

    auto terminal = std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
    openTerminal = terminal.get();
    return terminal;
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() {
    State& s = *state_;
    if (!s.suspended) {
        WriteAll(STDOUT_FILENO, s.Leaving());
        curs_set(1);
        endwin();
    }
    delscreen(s.screen);
    terminal_guard::Disarm();
    s.RestoreSignals();
    openTerminal = nullptr;
}

ScreenSize CursesTerminal::Size() const {
    return {getmaxx(stdscr), getmaxy(stdscr)};
}

int CursesTerminal::Colours() const {
    return state_->colours;
}

void CursesTerminal::Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                             CursorShape cursor) {
    State& s = *state_;
    const ScreenSize size = Size();
    const auto count = static_cast<std::size_t>(size.columns * size.rows);
    // A frame made for another size is stale: the Resize event that follows brings the
    // right one.
    if (cells.size() != count || s.suspended) return;
    if (s.shown.size() != count) {
        s.shown.assign(count, ScreenCell{});
        s.fullRedraw = true;
    }

    auto pairFor = [&s](int fg, int bg) -> short {
        short& pair = s.pairOf[static_cast<std::size_t>(fg | bg << 4)];
        if (pair == 0) {
            if (s.nextPair < COLOR_PAIRS) {
                pair = static_cast<short>(s.nextPair++);
                init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
            } else {
                // Out of pairs: the nearest one already made with this background.
                for (int f = 0; f < 16 && pair == 0; ++f)
                    pair = s.pairOf[static_cast<std::size_t>(f | bg << 4)];
                if (pair == 0) return 1;
            }
        }
        return pair;
    };

    std::vector<cchar_t> run;
    run.reserve(static_cast<std::size_t>(size.columns));
    for (int y = 0; y < size.rows; ++y) {
        int x = 0;
        while (x < size.columns) {
            const auto at = static_cast<std::size_t>(y * size.columns + x);
            if (!s.fullRedraw && cells[at] == s.shown[at]) {
                ++x;
                continue;
            }
            // A run of changed cells, written in one call.
            const int start = x;
            run.clear();
            while (x < size.columns) {
                const auto i = static_cast<std::size_t>(y * size.columns + x);
                if (!s.fullRedraw && cells[i] == s.shown[i]) break;
                const ScreenCell cell = cells[i];
                s.shown[i] = cell;
                const TerminalLook look = LookOf(cell.attr, s.depth);
                attr_t attrs = A_NORMAL;
                if (look.bold) attrs |= A_BOLD;
                if (look.reverse) attrs |= A_REVERSE;
                if (look.underline) attrs |= A_UNDERLINE;
                short pair = 0;
                if (s.depth != ColourDepth::Mono) pair = pairFor(look.foreground, look.background);
                char32_t glyph = look.blank ? U' ' : Cp437ToUnicode(cell.ch);
                if (glyph == 0) glyph = U' ';
                wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
                cchar_t cc;
                setcchar(&cc, text, attrs, pair, nullptr);
                run.push_back(cc);
                ++x;
            }
            mvwadd_wchnstr(stdscr, y, start, run.data(), static_cast<int>(run.size()));
        }
    }
    if (s.fullRedraw) clearok(curscr, TRUE);
    s.fullRedraw = false;

    // The cursor shape goes out after ncurses has flushed the frame (DECSCUSR where the
    // terminal has it, else ncurses' normal and very visible cursors).
    std::string_view shape;
    if (!s.cursorKnown || cursor != s.cursorShape) {
        switch (cursor) {
            case CursorShape::Hidden:
                curs_set(0);
                break;
            case CursorShape::Underline:
                shape = s.shapeUnderline;
                curs_set(1);
                break;
            case CursorShape::Block:
                shape = s.shapeBlock;
                curs_set(s.shapeBlock.empty() ? 2 : 1);
                break;
        }
        s.cursorShape = cursor;
        s.cursorKnown = true;
    }
    if (cursor != CursorShape::Hidden)
        wmove(stdscr, std::clamp(cursorY, 0, size.rows - 1),
              std::clamp(cursorX, 0, size.columns - 1));
    wrefresh(stdscr);
    if (!shape.empty()) {
        WriteAll(STDOUT_FILENO, shape);
        if (!s.shapeSent) {
            s.shapeSent = true;
            s.GuardRestore();
        }
    }
}

std::optional<InputEvent> CursesTerminal::ReadInput(int timeoutMs) {
    State& s = *state_;
    const auto start = Clock::now();
    auto checkSize = [this, &s]() -> bool {
        ScreenSize now;
        if (!WindowSize(STDOUT_FILENO, now) || now == Size()) return false;
        resizeterm(now.rows, now.columns);
        s.fullRedraw = true;
        return true;
    };
    auto resizeEvent = [] {
        InputEvent e;
        e.kind = InputKind::Resize;
        return e;
    };

    for (;;) {
        if (s.resizeQueued) {
            s.resizeQueued = false;
            return resizeEvent();
        }
        if (auto event = s.decoder.Next(false)) return event;

        // How long to wait: the caller's time, and for bytes that may begin a longer
        // sequence, the Esc delay after the last of them.
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            wait = static_cast<int>(std::max<long long>(0, timeoutMs - spent));
        }
        const bool waiting = s.decoder.HasPending();
        if (waiting) {
            const auto since =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s.lastByte)
                    .count();
            const int left = static_cast<int>(std::max<long long>(0, s.escDelayMs - since));
            wait = wait < 0 ? left : std::min(wait, left);
        }

        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int n = ::poll(fds, s.inputClosed ? 1 : 2, wait);
        if (n < 0 && errno != EINTR) return std::nullopt;
        if (n > 0 && (fds[0].revents & POLLIN)) {
            char signals[64];
            bool continued = false;
            for (ssize_t got; (got = ::read(signalPipe[0], signals, sizeof signals)) > 0;)
                continued =
                    continued || std::memchr(signals, Continued, static_cast<std::size_t>(got));
            if (continued && !s.suspended) Reclaim();
            if (checkSize()) return resizeEvent();
        }
        if (n > 0 && !s.inputClosed && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::uint8_t buffer[4096];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0) {
                s.decoder.Feed(
                    std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)));
                s.lastByte = Clock::now();
                continue;
            }
            if (got == 0 || (errno != EINTR && errno != EAGAIN)) s.inputClosed = true;
        }
        if (n == 0 && waiting &&
            Clock::now() - s.lastByte >= std::chrono::milliseconds(s.escDelayMs)) {
            // Nothing followed within the Esc delay: the bytes are what they are.
            if (auto event = s.decoder.Next(true)) return event;
            continue;
        }
        if (timeoutMs >= 0 && Clock::now() - start >= std::chrono::milliseconds(timeoutMs))
            return std::nullopt;
    }
}

void CursesTerminal::Reclaim() {
    State& s = *state_;
    reset_prog_mode();
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    WriteAll(STDOUT_FILENO, s.modesOn);
    s.cursorKnown = false;
}

void CursesTerminal::Suspend() {
    State& s = *state_;
    if (s.suspended) return;
    WriteAll(STDOUT_FILENO, s.Leaving());
    s.shapeSent = false;
    curs_set(1);
    endwin();
    // Keys typed before the child ran count as waiting keys: they are discarded, as the
    // prompt and the user screen discard theirs.
    s.decoder.Discard();
    s.suspended = true;
    s.cursorKnown = false;
    // A sudden end now only has the terminal modes to put back.
    terminal_guard::SetRestoreBytes({});
}

void CursesTerminal::Resume() {
    State& s = *state_;
    if (!s.suspended) return;
    s.suspended = false;
    // A child may have left the terminal in any mode: ours again, from scratch.
    raw();
    noecho();
    nonl();
    ScreenSize now;
    if (WindowSize(STDOUT_FILENO, now) && !(now == Size())) {
        resizeterm(now.rows, now.columns);
        s.resizeQueued = true;
    }
    // The last frame again, in full; the next Present sends only what differs from it.
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    WriteAll(STDOUT_FILENO, s.modesOn);
    s.GuardRestore();
}

void CursesTerminal::RequestRows(int rows) {
    if (rows <= 0 || rows == Size().rows || state_->suspended) return;
    // xterm's window operation "resize the text area to rows, same width"; terminals that
    // do not allow it ignore it, and the screen keeps its size.
    WriteAll(STDOUT_FILENO, "\033[8;" + std::to_string(rows) + "t");
}

void CursesTerminal::Beep() {
    if (!state_->suspended) beep();
}

}  // namespace platform
