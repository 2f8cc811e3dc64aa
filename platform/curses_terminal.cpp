#include "platform/curses_terminal.h"

// Only ncurses' terminfo layer is used: it tells what the terminal's sequences are.  The
// frames themselves are built here, each in one buffer that goes out with one write:
// ncurses' screen update flushes after every cursor move (one write per row) and clears
// a terminal without background-colour erase with a screenful of blanks.
#include <curses.h>
#include <term.h>
// curses.h and term.h define macros with common names; none of them is needed below.
#undef bell
#undef clear
#undef columns
#undef erase
#undef lines
#undef move
#undef refresh
#undef timeout

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
// mouse reporting in SGR form, Alt sent as an ESC prefix, and bracketed paste (pasted
// text comes marked, so it is not taken for typing).  Keypad transmit comes
// from terminfo.  Alt prefix is put back to what the terminal had where it can say.
constexpr std::string_view ModesOn = "\033[?1036s\033[?1036h\033[?1002h\033[?1006h\033[?2004h";
constexpr std::string_view ModesOff = "\033[?2004l\033[?1006l\033[?1002l\033[?1036l\033[?1036r";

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

// A terminfo string without its padding ($<5>, $<2*/>): delays for terminals of old,
// which ncurses' own output would turn into pause characters; no terminal of today needs
// them.
std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    std::string text = s;
    for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos || text.find_first_not_of("0123456789.*/", at + 2) != end) {
            at += 2;
            continue;
        }
        text.erase(at, end + 1 - at);
    }
    return text;
}

bool Flag(const char* name) {
    return tigetflag(const_cast<char*>(name)) > 0;
}

int Number(const char* name) {
    return tigetnum(const_cast<char*>(name));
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

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The program's terminal modes: raw keys (Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as
// bytes), no echo, Enter as CR.
termios ProgramModes(const termios& shell) {
    termios t = shell;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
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
    TERMINAL* terminfo = nullptr;
    termios shellModes{};
    termios programModes{};
    InputDecoder decoder;
    int escDelayMs = DefaultEscDelayMs;
    ColourDepth depth = ColourDepth::Mono;
    int colours = 0;
    ScreenSize size{80, 24};

    // The terminal's sequences.
    std::string moveTo;  // cup, with row and column
    std::string setForeground, setBackground;
    std::string plain, bold, reverse, underline;
    std::string hideCursor, normalCursor, visibleCursor;
    std::string enterScreen, leaveScreen;
    std::string bellSound;
    bool lastCellScrolls = false;                // automatic margins without the newline glitch
    std::string insertOne, insertOn, insertOff;  // a blank before the cursor; insert mode

    std::string modesOn;   // written when the IDE takes the terminal
    std::string modesOff;  // written before a child program gets it
    std::string restore;   // all a sudden end must write, but the cursor shape
    std::string shapeUnderline, shapeBlock, shapeReset;
    bool shapeSent = false;  // the cursor shape is ours: put the terminal's back at the end

    std::string Leaving() const { return modesOff + (shapeSent ? shapeReset : std::string()); }
    // All that leaving the screen for the shell writes.  The cursor goes to the last line
    // first, for terminals that have no screen of their own for us.
    std::string LeavingScreen() const {
        return Leaving() + plain + tiparm(moveTo.c_str(), size.rows - 1, 0) + normalCursor +
               leaveScreen;
    }
    void GuardRestore() const {
        terminal_guard::SetRestoreBytes((shapeSent ? shapeReset : std::string()) + restore);
    }

    std::vector<ScreenCell> shown;  // the frame on the screen
    bool fullRedraw = true;
    CursorShape cursorShape = CursorShape::Hidden;
    int cursorX = 0, cursorY = 0;  // where the last frame wanted it
    bool cursorKnown = false;

    // The colours and attributes the terminal writes with now (-1: its default colour;
    // nothing known after Forget), and its cursor (-1: not known).
    struct Pen {
        int foreground = -1, background = -1;
        bool bold = false, reverse = false, underline = false;
        bool known = false;
    } pen;
    int atX = -1, atY = -1;

    std::string frame;  // the bytes of one Present, reused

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

    void MoveTo(int x, int y) {
        if (x == atX && y == atY) return;
        frame += tiparm(moveTo.c_str(), y, x);
        atX = x;
        atY = y;
    }

    void SetPen(const TerminalLook& look) {
        const int fg = depth == ColourDepth::Mono ? -1 : look.foreground;
        const int bg = depth == ColourDepth::Mono ? -1 : look.background;
        if (!pen.known || (pen.bold && !look.bold) || (pen.reverse && !look.reverse) ||
            (pen.underline && !look.underline)) {
            frame += plain;
            pen = Pen{};
            pen.known = true;
        }
        if (look.bold && !pen.bold) frame += bold;
        if (look.reverse && !pen.reverse) frame += reverse;
        if (look.underline && !pen.underline) frame += underline;
        if (fg != pen.foreground) frame += tiparm(setForeground.c_str(), fg);
        if (bg != pen.background) frame += tiparm(setBackground.c_str(), bg);
        pen.foreground = fg;
        pen.background = bg;
        pen.bold = look.bold;
        pen.reverse = look.reverse;
        pen.underline = look.underline;
    }

    // Everything the terminal shows is unknown again: the next frame is sent in full.
    void Forget() {
        fullRedraw = true;
        pen.known = false;
        atX = atY = -1;
        cursorKnown = false;
    }

    void PutCell(int x, int y, ScreenCell cell) {
        const TerminalLook look = LookOf(cell.attr, depth);
        MoveTo(x, y);
        SetPen(look);
        char32_t glyph = look.blank ? U' ' : Cp437ToUnicode(cell.ch);
        if (glyph < U' ') glyph = U' ';
        AppendUtf8(frame, glyph);
        // At the right margin the terminal's cursor waits to wrap: where it is then
        // depends on the terminal.
        atX = x + 1 < size.columns ? x + 1 : -1;
    }

    // The bottom right cell of a terminal that would scroll when it is written: its glyph
    // goes one to the left, and the one of that cell is inserted before it.  Without a
    // way to insert, the cell stays as it was.
    void PutLastCell(std::span<const ScreenCell> cells) {
        const int x = size.columns - 1, y = size.rows - 1;
        const auto i = static_cast<std::size_t>(y * size.columns + x);
        if (x < 1 || (insertOne.empty() && insertOn.empty())) return;
        PutCell(x - 1, y, cells[i]);
        MoveTo(x - 1, y);
        frame += insertOne.empty() ? insertOn : insertOne;
        PutCell(x - 1, y, cells[i - 1]);
        if (insertOne.empty()) frame += insertOff;
        shown[i] = cells[i];
        shown[i - 1] = cells[i - 1];
    }

    // The frame to the screen: the cells that differ from what it shows (all of them
    // after Forget), then the cursor.
    void Draw(std::span<const ScreenCell> cells, int wantedX, int wantedY, CursorShape cursor) {
        const int width = size.columns, height = size.rows;
        const bool shapeChanged = !cursorKnown || cursor != cursorShape;
        if (shapeChanged && cursor == CursorShape::Hidden) frame += hideCursor;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(y * width + x);
                if (!fullRedraw && cells[i] == shown[i]) continue;
                if (lastCellScrolls && y == height - 1 && x == width - 1) {
                    PutLastCell(cells);
                    continue;
                }
                shown[i] = cells[i];
                PutCell(x, y, cells[i]);
            }
        }
        fullRedraw = false;

        cursorX = wantedX;
        cursorY = wantedY;
        if (cursor != CursorShape::Hidden) {
            MoveTo(std::clamp(wantedX, 0, width - 1), std::clamp(wantedY, 0, height - 1));
            if (shapeChanged) {
                // DECSCUSR where the terminal has it, else its normal and very visible
                // cursors.  The shape goes after cnorm, which may switch blinking off.
                const bool veryVisible = cursor == CursorShape::Block && shapeBlock.empty();
                frame += veryVisible && !visibleCursor.empty() ? visibleCursor : normalCursor;
                frame += cursor == CursorShape::Block ? shapeBlock : shapeUnderline;
                if (!shapeBlock.empty()) shapeSent = true;
            }
        }
        cursorShape = cursor;
        cursorKnown = true;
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
    state->programModes = ProgramModes(state->shellModes);

    // The glyphs go out as UTF-8 whatever the locale says: the locale stays "C".
    const char* term = std::getenv("TERM");
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        return fail(std::string("unknown terminal type \"") + (term ? term : "") + "\"");
    }
    state->terminfo = cur_term;
    State& s = *state;
    auto dropTerminfo = [&s] {
        del_curterm(s.terminfo);
        s.terminfo = nullptr;
    };
    s.moveTo = Capability("cup");
    if (s.moveTo.empty()) {
        dropTerminfo();
        return fail(std::string("the terminal \"") + (term ? term : "") +
                    "\" cannot place the cursor");
    }
    s.plain = Capability("sgr0");
    s.bold = Capability("bold");
    s.reverse = Capability("rev");
    s.underline = Capability("smul");
    s.hideCursor = Capability("civis");
    s.normalCursor = Capability("cnorm");
    s.visibleCursor = Capability("cvvis");
    s.enterScreen = Capability("smcup");
    s.leaveScreen = Capability("rmcup");
    s.bellSound = Capability("bel");
    s.lastCellScrolls = Flag("am") && !Flag("xenl");
    const std::string insertMany = Capability("ich");
    s.insertOne = Capability("ich1");
    if (s.insertOne.empty() && !insertMany.empty()) s.insertOne = tiparm(insertMany.c_str(), 1);
    s.insertOn = Capability("smir");
    s.insertOff = Capability("rmir");
    if (s.insertOff.empty()) s.insertOn.clear();
    if (!WindowSize(STDOUT_FILENO, s.size) && Number("cols") > 0 && Number("lines") > 0)
        s.size = {Number("cols"), Number("lines")};

    const char* noColour = std::getenv("NO_COLOR");
    s.setForeground = Capability("setaf");
    s.setBackground = Capability("setab");
    if ((noColour == nullptr || *noColour == '\0') && !s.setForeground.empty() &&
        !s.setBackground.empty()) {
        const int colours = Number("colors"), pairs = Number("pairs");
        if (colours >= 16 && pairs >= 64) {
            s.depth = ColourDepth::Sixteen;
            s.colours = 16;
        } else if (colours >= 8 && pairs >= 16) {
            s.depth = ColourDepth::Eight;
            s.colours = 8;
        }
    }

    s.escDelayMs = EscDelayFromEnvironment();
    AddTerminfoKeys(s.decoder);

    const std::string keypadOn = Capability("smkx");
    const std::string keypadOff = Capability("rmkx");
    s.modesOn = s.enterScreen + keypadOn + std::string(ModesOn);
    s.modesOff = std::string(ModesOff) + keypadOff;
    const std::string ss = Capability("Ss");
    if (!ss.empty()) {
        // DECSCUSR: 3 blinking underline, 1 blinking block, as the PC cursor blinks.
        s.shapeUnderline = tiparm(ss.c_str(), 3);
        s.shapeBlock = tiparm(ss.c_str(), 1);
        s.shapeReset = Capability("Se");
    }
    s.restore = s.modesOff + s.plain + s.normalCursor + s.leaveScreen;

    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        dropTerminfo();
        return fail(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    {
        char drain[64];
        while (::read(signalPipe[0], drain, sizeof drain) > 0) {
        }
    }
    struct sigaction notify {};
    notify.sa_handler = OnSignal;
    sigemptyset(&notify.sa_mask);
    notify.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &notify, &s.previousWinch);
    // Stopped from outside (SIGSTOP) and continued: the shell may have changed the
    // terminal meanwhile.
    ::sigaction(SIGCONT, &notify, &s.previousCont);

    terminal_guard::Arm(STDOUT_FILENO, s.shellModes, {});
    SetModes(s.programModes);
    // The screen itself comes with the first frame, which writes every cell.
    WriteAll(STDOUT_FILENO, s.modesOn);
    s.GuardRestore();

    auto terminal = std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
    openTerminal = terminal.get();
    return terminal;
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() {
    State& s = *state_;
    if (!s.suspended) {
        WriteAll(STDOUT_FILENO, s.LeavingScreen());
        SetModes(s.shellModes);
    }
    del_curterm(s.terminfo);
    terminal_guard::Disarm();
    s.RestoreSignals();
    openTerminal = nullptr;
}

ScreenSize CursesTerminal::Size() const {
    return state_->size;
}

int CursesTerminal::Colours() const {
    return state_->colours;
}

void CursesTerminal::Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                             CursorShape cursor) {
    State& s = *state_;
    const auto count = static_cast<std::size_t>(s.size.columns * s.size.rows);
    // A frame made for another size is stale: the Resize event that follows brings the
    // right one.
    if (cells.size() != count || s.suspended) return;
    if (s.shown.size() != count) {
        s.shown.assign(count, ScreenCell{});
        s.fullRedraw = true;
    }
    const bool shapeWasSent = s.shapeSent;
    s.frame.clear();
    s.Draw(cells, cursorX, cursorY, cursor);
    WriteAll(STDOUT_FILENO, s.frame);
    if (s.shapeSent && !shapeWasSent) s.GuardRestore();
}

std::optional<InputEvent> CursesTerminal::ReadInput(int timeoutMs) {
    State& s = *state_;
    const auto start = Clock::now();
    auto checkSize = [this, &s]() -> bool {
        ScreenSize now;
        if (!WindowSize(STDOUT_FILENO, now) || now == Size()) return false;
        s.size = now;
        s.Forget();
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
        const auto silence = std::chrono::milliseconds(PasteSilenceMs);
        if (s.decoder.InPaste()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  silence - (Clock::now() - s.lastByte))
                                  .count();
            const int ms = static_cast<int>(std::max<long long>(0, left));
            wait = wait < 0 ? ms : std::min(wait, ms);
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
        if (n == 0 && s.decoder.InPaste() && Clock::now() - s.lastByte >= silence) {
            // The paste's end marker was lost: what came is pasted.
            if (auto event = s.decoder.EndSilentPaste()) return event;
            continue;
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
    SetModes(s.programModes);
    s.frame = s.modesOn;
    Repaint();
}

// The last frame again, in full, after our modes: the terminal may show anything now.
void CursesTerminal::Repaint() {
    State& s = *state_;
    const CursorShape cursor = s.cursorShape;
    s.Forget();
    if (s.shown.size() == static_cast<std::size_t>(s.size.columns * s.size.rows)) {
        const std::vector<ScreenCell> cells = s.shown;
        s.Draw(cells, s.cursorX, s.cursorY, cursor);
    }
    WriteAll(STDOUT_FILENO, s.frame);
    s.GuardRestore();
}

void CursesTerminal::Suspend() {
    State& s = *state_;
    if (s.suspended) return;
    WriteAll(STDOUT_FILENO, s.LeavingScreen());
    s.shapeSent = false;
    SetModes(s.shellModes);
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
    SetModes(s.programModes);
    ScreenSize now;
    if (WindowSize(STDOUT_FILENO, now) && !(now == Size())) {
        s.size = now;
        s.resizeQueued = true;
    }
    s.frame = s.modesOn;
    Repaint();
}

void CursesTerminal::RequestRows(int rows) {
    if (rows <= 0 || rows == Size().rows || state_->suspended) return;
    // xterm's window operation "resize the text area to rows, same width"; terminals that
    // do not allow it ignore it, and the screen keeps its size.
    WriteAll(STDOUT_FILENO, "\033[8;" + std::to_string(rows) + "t");
}

void CursesTerminal::Beep() {
    const State& s = *state_;
    if (!s.suspended) WriteAll(STDOUT_FILENO, s.bellSound.empty() ? "\a" : s.bellSound);
}

}  // namespace platform
