#include "platform/curses_terminal.h"

// Only ncurses' terminfo layer is used: it tells what the terminal's sequences are.  The
// frames themselves are built by FrameEncoder, each in one buffer that goes out with one
// write: ncurses' screen update flushes after every cursor move (one write per row) and
// clears a terminal without background-colour erase with a screenful of blanks.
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

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/frame_encoder.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_input.h"
#include "platform/terminal_modes.h"

namespace platform {
namespace {

CursesTerminal* openTerminal = nullptr;

ColourDepth DepthOf(const TerminalCapabilities& caps) {
    const char* noColour = std::getenv("NO_COLOR");
    if ((noColour != nullptr && *noColour != '\0') || caps.setForeground.empty() ||
        caps.setBackground.empty())
        return ColourDepth::Mono;
    if (caps.colours >= 16 && caps.pairs >= 64) return ColourDepth::Sixteen;
    if (caps.colours >= 8 && caps.pairs >= 16) return ColourDepth::Eight;
    return ColourDepth::Mono;
}

// xterm's window operation "resize the text area to rows, same width"; terminals that do
// not allow it ignore it, and the screen keeps its size.
std::string RowsRequest(int rows) {
    return "\033[8;" + std::to_string(rows) + "t";
}

}  // namespace

struct CursesTerminal::State {
    State(const TerminalCapabilities& capabilities, ColourDepth colourDepth)
        : caps(capabilities), depth(colourDepth), encoder(capabilities, colourDepth) {}

    TERMINAL* terminfo = nullptr;
    termios shellModes{};
    termios programModes{};
    TerminalCapabilities caps;
    ColourDepth depth;
    FrameEncoder encoder;
    TerminalInput input;
    ScreenSize size{80, 24};
    int shellRows = 0;  // the rows the terminal had when we took it
    int askedRows = 0;  // the rows we last asked the terminal for, 0 for none

    std::string modesOn;   // written when the IDE takes the terminal
    std::string modesOff;  // written before a child program gets it
    std::string restore;   // all a sudden end must write, but the cursor shape

    std::string Leaving() const {
        return encoder.RegionReset() + modesOff +
               (encoder.ShapeSent() ? caps.shapeReset : std::string());
    }
    // All that leaving the screen for the shell writes.  The cursor goes to the last line
    // first, for terminals that have no screen of their own for us.
    std::string LeavingScreen() const {
        return Leaving() + caps.plain + tiparm(caps.moveTo.c_str(), size.rows - 1, 0) +
               caps.normalCursor + caps.leaveScreen;
    }
    // All that the end of the program writes.  A terminal without a screen of our own
    // is cleared, so the shell's prompt starts at the top of an empty one.
    std::string Closing() const {
        const std::string rows = RowsBack();
        if (!caps.leaveScreen.empty() || caps.clearScreen.empty()) return LeavingScreen() + rows;
        return Leaving() + caps.plain + caps.clearScreen + caps.normalCursor + rows;
    }
    // The shell's number of rows again, when the terminal still has the rows we asked it
    // for (a size the user chose meanwhile stays).
    std::string RowsBack() const {
        if (askedRows == 0 || askedRows == shellRows || size.rows != askedRows) return {};
        return RowsRequest(shellRows);
    }
    // A sudden end gives the whole screen back to scrolling whether or not a frame left a
    // scroll region set, so the bytes change only with the size and the cursor shape.
    void GuardRestore() const {
        terminal_guard::SetRestoreBytes(encoder.WholeScreenRegion() +
                                        (encoder.ShapeSent() ? caps.shapeReset : std::string()) +
                                        restore);
    }

    std::string frame;  // the bytes of one Present, reused

    bool suspended = false;
    bool resizeQueued = false;
};

common::FileResult<std::unique_ptr<CursesTerminal>> CursesTerminal::Open() {
    using common::FileError, common::FileStep;
    // The terminal's own faults carry their whole line; file names the terminal type.
    const auto refused = [](std::string name, int error, std::string message) {
        return FileError{FileStep::Open, std::move(name), error, std::move(message)};
    };
    if (openTerminal) return refused("", EBUSY, "the terminal is already open");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return refused("", errno, "standard input and output must be a terminal");

    termios shellModes{};
    if (::tcgetattr(STDIN_FILENO, &shellModes) != 0)
        return FileError{FileStep::Read, "the terminal modes", errno};

    // The glyphs go out as UTF-8 whatever the locale says: the locale stays "C".
    const char* termVariable = std::getenv("TERM");
    const std::string term = termVariable ? termVariable : "";
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
        return refused(term, 0, "unknown terminal type \"" + term + "\"");
    TERMINAL* const terminfo = cur_term;
    TerminalCapabilities caps = ReadCapabilities();
    if (caps.moveTo.empty()) {
        del_curterm(terminfo);
        return refused(term, 0, "the terminal \"" + term + "\" cannot place the cursor");
    }
    auto state = std::make_unique<State>(caps, DepthOf(caps));
    State& s = *state;
    s.terminfo = terminfo;
    s.shellModes = shellModes;
    s.programModes = ProgramModes(shellModes);
    if (!WindowSize(STDOUT_FILENO, s.size) && caps.columns > 0 && caps.lines > 0)
        s.size = {caps.columns, caps.lines};
    s.encoder.SetSize(s.size);
    s.shellRows = s.size.rows;
    s.input.AddTerminfoKeys();

    // Automatic margins are switched by the frames that need them off; every way of giving
    // the terminal back switches them on.  Where the entry cannot switch them, the frames
    // take them to be on, so taking the terminal puts them on (a program run from the IDE
    // may have left them off).
    const bool margins = caps.glyphWraps || caps.lastCellScrolls;
    s.modesOn = caps.enterScreen + caps.keypadOn +
                (margins && caps.marginsOn.empty() ? std::string(MarginsOn) : std::string()) +
                std::string(ModesOn);
    s.modesOff = std::string(ModesOff) + caps.marginsOn + caps.keypadOff;
    s.restore = s.modesOff + caps.plain + caps.normalCursor +
                (caps.leaveScreen.empty() ? caps.clearScreen : caps.leaveScreen);

    if (std::optional<FileError> error = s.input.Start()) {
        del_curterm(s.terminfo);
        return std::move(*error);
    }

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
        WriteAll(STDOUT_FILENO, s.Closing());
        SetModes(s.shellModes);
    }
    del_curterm(s.terminfo);
    terminal_guard::Disarm();
    s.input.Stop();
    openTerminal = nullptr;
}

ScreenSize CursesTerminal::Size() const {
    return state_->size;
}

int CursesTerminal::Colours() const {
    switch (state_->depth) {
        case ColourDepth::Sixteen:
            return 16;
        case ColourDepth::Eight:
            return 8;
        case ColourDepth::Mono:
            break;
    }
    return 0;
}

void CursesTerminal::Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                             CursorShape cursor) {
    State& s = *state_;
    const auto count = static_cast<std::size_t>(s.size.columns * s.size.rows);
    // A frame made for another size is stale: the Resize event that follows brings the
    // right one.
    if (cells.size() != count || s.suspended) return;
    if (!(s.encoder.Size() == s.size)) s.encoder.SetSize(s.size);
    const bool shapeWasSent = s.encoder.ShapeSent();
    s.frame.clear();
    s.encoder.Encode(cells, cursorX, cursorY, cursor, s.frame);
    WriteAll(STDOUT_FILENO, s.frame);
    if (s.encoder.ShapeSent() && !shapeWasSent) s.GuardRestore();
}

std::optional<InputEvent> CursesTerminal::ReadInput(int timeoutMs) {
    State& s = *state_;
    if (s.resizeQueued) {
        s.resizeQueued = false;
        InputEvent e;
        e.kind = InputKind::Resize;
        return e;
    }
    return s.input.Read(timeoutMs, [this, &s](bool continued) {
        if (continued && !s.suspended) Reclaim();
        ScreenSize now;
        if (!WindowSize(STDOUT_FILENO, now) || now == Size()) return false;
        s.size = now;
        s.encoder.SetSize(now);
        s.GuardRestore();
        return true;
    });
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
    if (s.encoder.Size() == s.size)
        s.encoder.EncodeAgain(s.frame);
    else
        s.encoder.Forget();
    WriteAll(STDOUT_FILENO, s.frame);
    s.GuardRestore();
}

void CursesTerminal::Suspend() {
    State& s = *state_;
    if (s.suspended) return;
    WriteAll(STDOUT_FILENO, s.LeavingScreen());
    s.encoder.ShapeGiven();
    SetModes(s.shellModes);
    // Keys typed before the child ran count as waiting keys: they are discarded, as the
    // prompt and the user screen discard theirs.
    s.input.Discard();
    s.suspended = true;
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
    WriteAll(STDOUT_FILENO, RowsRequest(rows));
    state_->askedRows = rows;
}

void CursesTerminal::Beep() {
    const State& s = *state_;
    if (!s.suspended) WriteAll(STDOUT_FILENO, s.caps.bellSound.empty() ? "\a" : s.caps.bellSound);
}

}  // namespace platform
