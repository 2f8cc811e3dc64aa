#include "platform/curses_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "pty_screen.h"
#include "vterm_screen.h"
#include "write_count.h"

namespace platform {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? old : "", old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

  private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

bool Contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

// Every parameter of the SGR sequences (ESC [ ... m) in output.
std::set<int> SgrParameters(const std::string& output) {
    std::set<int> params;
    for (auto at = output.find("\033["); at != std::string::npos;
         at = output.find("\033[", at + 1)) {
        std::size_t end = at + 2;
        while (end < output.size() &&
               (std::isdigit(static_cast<unsigned char>(output[end])) || output[end] == ';'))
            ++end;
        if (end >= output.size() || output[end] != 'm') continue;
        const std::string list = output.substr(at + 2, end - at - 2);
        int value = 0;
        for (char c : list + ";") {
            if (c == ';') {
                params.insert(value);
                value = 0;
            } else {
                value = value * 10 + (c - '0');
            }
        }
    }
    return params;
}

bool AnyIn(const std::set<int>& params, int from, int to) {
    auto it = params.lower_bound(from);
    return it != params.end() && *it <= to;
}

std::vector<ScreenCell> Desktop() {
    return std::vector<ScreenCell>(80 * 25, {0xB0, 0x1B});
}

// While the pseudo terminal has standard output, a failing check would print into it;
// so each test records what happened and checks it after Close.

TEST(CursesTerminal, PresentSendsOnlyWhatChangedAndSuspendTurnsTheModesOff) {
    Environment env;
    env.Set("TERM", "xterm-256color");
    env.Set("NO_COLOR", nullptr);
    PtyScreen pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto result = CursesTerminal::Open();
    const std::string error = result ? "" : result.Error().Text();
    auto terminal = std::move(result).ValueOr(nullptr);
    const bool opened = terminal != nullptr;
    std::string start, full, same, oneCell, column, suspend, resume, close;
    int colours = 0;
    ScreenSize size;
    if (opened) {
        colours = terminal->Colours();
        size = terminal->Size();
        start = pty.TakeOutput();
        auto cells = Desktop();
        terminal->Present(cells, 0, 0, CursorShape::Hidden);
        full = pty.TakeOutput();
        terminal->Present(cells, 0, 0, CursorShape::Hidden);
        same = pty.TakeOutput();
        cells[5 * 80 + 10] = {0x01, 0x4E};
        terminal->Present(cells, 0, 0, CursorShape::Hidden);
        oneCell = pty.TakeOutput();
        for (int y = 8; y < 12; ++y)
            cells[static_cast<std::size_t>(y * 80 + 20 - y % 2)] = {'#', 0x1E};
        terminal->Present(cells, 0, 0, CursorShape::Hidden);
        column = pty.TakeOutput();
        terminal->Resume();  // not suspended: nothing happens
        terminal->Suspend();
        suspend = pty.TakeOutput();
        terminal->Resume();
        resume = pty.TakeOutput();
        terminal.reset();
        close = pty.TakeOutput();
    }
    pty.Close();
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(colours, 16);
    EXPECT_EQ(size, (ScreenSize{80, 25}));

    // Alternate screen, keypad transmit, Alt as ESC prefix, button-motion SGR mouse.
    for (std::string_view mode :
         {"\033[?1049h", "\033[?1h", "\033[?1036h", "\033[?1002h", "\033[?1006h", "\033[?2004h"})
        EXPECT_TRUE(Contains(start, mode)) << "mode " << mode.substr(1);

    // The desktop: every cell a light shade, light cyan (ANSI 14) on blue (ANSI 4); then
    // one yellow smiley on red.  A terminal emulator shows exactly that.
    auto cells = Desktop();
    VtermScreen screen(80, 25);
    screen.Feed(start + full);
    EXPECT_EQ(screen.Difference(cells, 80, ColourDepth::Sixteen), "");
    EXPECT_LT(same.size(), 8u) << "an unchanged frame costs nothing";
    cells[5 * 80 + 10] = {0x01, 0x4E};
    screen.Feed(oneCell);
    EXPECT_EQ(screen.Difference(cells, 80, ColourDepth::Sixteen), "");
    EXPECT_TRUE(Contains(oneCell, "\u263A"));
    EXPECT_FALSE(Contains(oneCell, "\u2591"));
    EXPECT_LT(oneCell.size(), 60u);
    // Cells one below the other: the cursor moves down by line feeds, which the terminal
    // does not turn into a new line.
    for (int y = 8; y < 12; ++y)
        cells[static_cast<std::size_t>(y * 80 + 20 - y % 2)] = {'#', 0x1E};
    screen.Feed(column);
    EXPECT_EQ(screen.Difference(cells, 80, ColourDepth::Sixteen), "");
    EXPECT_TRUE(Contains(column, "\n"));

    for (std::string_view mode : {"\033[?1049l", "\033[?1l", "\033[?7h", "\033[?1036l",
                                  "\033[?1002l", "\033[?1006l", "\033[?2004l", "\033[?25h"})
        EXPECT_TRUE(Contains(suspend, mode)) << "suspend " << mode.substr(1);
    EXPECT_TRUE(Contains(resume, "\033[?1049h"));
    EXPECT_TRUE(Contains(resume, "\033[?1002h"));
    // A full redraw after resume: on a terminal that shows something else, the frame.
    VtermScreen other(80, 25);
    other.Feed(std::string(80 * 25, '#') + resume);
    EXPECT_EQ(other.Difference(cells, 80, ColourDepth::Sixteen), "") << "full redraw after resume";
    EXPECT_TRUE(Contains(close, "\033[?1049l"));
    EXPECT_TRUE(Contains(close, "\033[?1002l"));
    EXPECT_TRUE(Contains(close, "\033[?7h")) << "the shell gets its automatic margins back";
    EXPECT_FALSE(Contains(close, " q")) << "the cursor shape was never changed";
}

// One action, one terminal update: a frame, its cursor and its cursor shape go out in a
// single write, and so do the modes with the repainted screen after a child program.
TEST(CursesTerminal, EachUpdateIsOneWrite) {
    Environment env;
    env.Set("TERM", "xterm-256color");
    env.Set("NO_COLOR", nullptr);
    PtyScreen pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    struct Step {
        explicit Step(const char* n) : name(n) {}
        const char* name;
        int writes = -1;
        std::string bytes;
    };
    Step open{"open"}, first{"first frame"}, same{"same frame"}, cursor{"cell and cursor"},
        suspend{"suspend"}, resume{"resume"}, close{"close"};
    auto measure = [&pty](Step& step, auto action) {
        const int before = StdoutWrites();
        action();
        step.writes = StdoutWrites() - before;
        step.bytes = pty.TakeOutput();
    };
    auto cells = Desktop();
    std::unique_ptr<CursesTerminal> terminal;
    measure(open, [&] { terminal = CursesTerminal::Open().ValueOr(nullptr); });
    const bool opened = terminal != nullptr;
    if (opened) {
        measure(first, [&] { terminal->Present(cells, 0, 0, CursorShape::Hidden); });
        measure(same, [&] { terminal->Present(cells, 0, 0, CursorShape::Hidden); });
        cells[3 * 80 + 7] = {'A', 0x70};
        measure(cursor, [&] { terminal->Present(cells, 8, 3, CursorShape::Underline); });
        measure(suspend, [&] { terminal->Suspend(); });
        measure(resume, [&] { terminal->Resume(); });
        measure(close, [&] { terminal.reset(); });
    }
    pty.Close();
    ASSERT_TRUE(opened);
    for (const Step* step : {&open, &first, &cursor, &suspend, &resume, &close}) {
        SCOPED_TRACE(step->name);
        EXPECT_EQ(step->writes, 1);
        EXPECT_FALSE(step->bytes.empty());
    }
    EXPECT_EQ(same.writes, 0);
    EXPECT_TRUE(same.bytes.empty());
    EXPECT_TRUE(Contains(cursor.bytes, "\033[3 q"));
    VtermScreen other(80, 25);
    other.Feed(std::string(80 * 25, '#') + resume.bytes);
    EXPECT_EQ(other.Difference(cells, 80, ColourDepth::Sixteen), "") << "full redraw after resume";
    EXPECT_TRUE(Contains(resume.bytes, "\033[?1049h"));

    // The first frame writes every cell; clearing the screen before it is waste (without
    // background-colour erase a clear is a screenful of blanks).
    for (const Step* step : {&open, &first}) {
        SCOPED_TRACE(step->name);
        EXPECT_FALSE(Contains(step->bytes, "\033[2J"));
        EXPECT_FALSE(Contains(step->bytes, std::string(80, ' ')));
    }
    EXPECT_LT(open.bytes.size() + first.bytes.size(), 80u * 25u * 3u + 400u);
}

// Terminals of old: padding in their strings is not sent, and where writing the last
// cell would scroll the screen (automatic margins without xterm's delayed wrap) its glyph
// is inserted from the left instead.
TEST(CursesTerminal, PaddingAndTheLastCell) {
    struct Case {
        const char* term;
        ColourDepth depth;
    };
    const Case cases[] = {{"vt100", ColourDepth::Mono}, {"ansi", ColourDepth::Eight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Environment env;
        env.Set("TERM", c.term);
        PtyScreen pty(80, 25);
        ASSERT_TRUE(pty.Ok());
        auto terminal = CursesTerminal::Open().ValueOr(nullptr);
        const bool opened = terminal != nullptr;
        std::string frame, close;
        if (opened) {
            const auto cells = Desktop();
            terminal->Present(cells, 5, 6, CursorShape::Block);
            frame = pty.TakeOutput();
            terminal.reset();
            close = pty.TakeOutput();
        }
        pty.Close();
        ASSERT_TRUE(opened);
        VtermScreen screen(80, 25);
        screen.Feed(frame);
        EXPECT_EQ(screen.Difference(Desktop(), 80, c.depth), "");
        EXPECT_FALSE(Contains(frame + close, "$<"));
        if (std::string_view(c.term) == "ansi") {
            // The last glyph at column 79, then one blank inserted there and its glyph.
            EXPECT_TRUE(Contains(frame, "\033[1@\u2591"));
            EXPECT_FALSE(Contains(frame, "\033[25;80H")) << "nothing written at the last cell";
        }
        EXPECT_TRUE(Contains(frame, "\033[7;6H")) << "the cursor placed";
    }
}

TEST(CursesTerminal, CursorShapesAndTheTerminalsShapeAfterwards) {
    Environment env;
    env.Set("TERM", "xterm-256color");  // its terminfo has DECSCUSR (Ss, Se = ESC [ 2 SP q)
    PtyScreen pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto terminal = CursesTerminal::Open().ValueOr(nullptr);
    const bool opened = terminal != nullptr;
    std::string underline, block, hidden, again, close;
    if (opened) {
        const auto cells = Desktop();
        pty.TakeOutput();
        terminal->Present(cells, 5, 6, CursorShape::Underline);
        underline = pty.TakeOutput();
        terminal->Present(cells, 5, 6, CursorShape::Block);
        block = pty.TakeOutput();
        terminal->Present(cells, 5, 6, CursorShape::Hidden);
        hidden = pty.TakeOutput();
        terminal->Present(cells, 5, 6, CursorShape::Hidden);
        again = pty.TakeOutput();
        terminal.reset();
        close = pty.TakeOutput();
    }
    pty.Close();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Contains(underline, "\033[3 q")) << "blinking underline";
    EXPECT_TRUE(Contains(underline, "\033[7;6H")) << "cursor placed";
    EXPECT_TRUE(Contains(block, "\033[1 q")) << "blinking block";
    EXPECT_TRUE(Contains(hidden, "\033[?25l"));
    EXPECT_TRUE(again.empty()) << "nothing changed, nothing sent";
    EXPECT_TRUE(Contains(close, "\033[2 q")) << "the terminal's cursor shape back";
    EXPECT_TRUE(Contains(close, "\033[?25h")) << "cursor visible again";
}

TEST(CursesTerminal, ReadInputDecodesKeysMouseAndResize) {
    Environment env;
    env.Set("TERM", "xterm-256color");
    env.Set("VORN_ESCDELAY", nullptr);
    PtyScreen pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto terminal = CursesTerminal::Open().ValueOr(nullptr);
    const bool opened = terminal != nullptr;
    std::optional<InputEvent> ctrlLeft, pendingEsc, esc, altX, click, resize, nothing;
    ScreenSize after;
    if (opened) {
        pty.Type("\033[1;5D");
        ctrlLeft = terminal->ReadInput(1000);
        pty.Type("\033");
        pendingEsc = terminal->ReadInput(0);  // the Esc delay has not passed yet
        esc = terminal->ReadInput(1000);
        pty.Type("\033x");
        altX = terminal->ReadInput(1000);
        pty.Type("\033[<0;3;4M");
        click = terminal->ReadInput(1000);
        winsize ws{};
        ws.ws_col = 100;
        ws.ws_row = 37;
        ::ioctl(STDOUT_FILENO, TIOCSWINSZ, &ws);
        ::kill(::getpid(), SIGWINCH);
        resize = terminal->ReadInput(1000);
        after = terminal->Size();
        nothing = terminal->ReadInput(30);
        terminal.reset();
    }
    pty.Close();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(ctrlLeft);
    EXPECT_EQ(ctrlLeft->keyCode, 0x7300);
    EXPECT_EQ(ctrlLeft->shiftState, shift::Ctrl);
    EXPECT_FALSE(pendingEsc);
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->keyCode, 0x011B);
    ASSERT_TRUE(altX);
    EXPECT_EQ(altX->keyCode, 0x2D00);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->kind, InputKind::MouseDown);
    EXPECT_EQ(click->x, 2);
    EXPECT_EQ(click->y, 3);
    ASSERT_TRUE(resize);
    EXPECT_EQ(resize->kind, InputKind::Resize);
    EXPECT_EQ(after, (ScreenSize{100, 37}));
    EXPECT_FALSE(nothing);
}

TEST(CursesTerminal, MonochromeAndEightColours) {
    struct Case {
        const char* term;
        const char* noColor;
        int colours;
        ColourDepth depth;
    };
    const Case cases[] = {{"xterm-256color", "1", 0, ColourDepth::Mono},
                          {"xterm", nullptr, 8, ColourDepth::Eight},
                          {"linux", nullptr, 8, ColourDepth::Eight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Environment env;
        env.Set("TERM", c.term);
        env.Set("NO_COLOR", c.noColor);
        PtyScreen pty(80, 25);
        ASSERT_TRUE(pty.Ok());
        auto terminal = CursesTerminal::Open().ValueOr(nullptr);
        const bool opened = terminal != nullptr;
        int colours = -1;
        std::string frame;
        if (opened) {
            colours = terminal->Colours();
            pty.TakeOutput();
            // Black on light gray, and a yellow (bright) character.
            std::vector<ScreenCell> cells(80 * 25, {'x', 0x70});
            cells[0] = {'Y', 0x0E};
            terminal->Present(cells, 0, 0, CursorShape::Hidden);
            frame = pty.TakeOutput();
            terminal.reset();
        }
        pty.Close();
        ASSERT_TRUE(opened);
        EXPECT_EQ(colours, c.colours);
        // Bold is switched off again after the bright cell: the emulator shows each cell
        // as it is, the one after the bright one included.
        std::vector<ScreenCell> cells(80 * 25, {'x', 0x70});
        cells[0] = {'Y', 0x0E};
        VtermScreen screen(80, 25);
        screen.Feed(frame);
        EXPECT_EQ(screen.Difference(cells, 80, c.depth), "");
        const std::set<int> sgr = SgrParameters(frame);
        if (c.colours == 0) {
            EXPECT_TRUE(sgr.count(7)) << "reverse video";
            EXPECT_TRUE(sgr.count(1)) << "bold for bright";
            EXPECT_FALSE(AnyIn(sgr, 30, 37)) << "no foreground colours";
            EXPECT_FALSE(AnyIn(sgr, 40, 47)) << "no background colours";
        } else {
            EXPECT_TRUE(sgr.count(1)) << "bold for bright";
            EXPECT_TRUE(sgr.count(33)) << "yellow as brown";
            EXPECT_TRUE(sgr.count(47)) << "light gray background";
            EXPECT_FALSE(AnyIn(sgr, 90, 107)) << "no bright colours on 8";
        }
    }
}

// At the end the shell gets its own screen back; a terminal without an alternate screen
// (vt100, the Linux console) is cleared instead, with the cursor at the top left, so the
// prompt does not land on the IDE's status line.
TEST(CursesTerminal, ClosingLeavesTheShellAScreen) {
    struct Case {
        const char* term;
        bool alternateScreen;
    };
    const Case cases[] = {{"vt100", false}, {"linux", false}, {"xterm-256color", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Environment env;
        env.Set("TERM", c.term);
        PtyScreen pty(80, 25);
        ASSERT_TRUE(pty.Ok());
        auto terminal = CursesTerminal::Open().ValueOr(nullptr);
        const bool opened = terminal != nullptr;
        std::string start, frame, close;
        if (opened) {
            start = pty.TakeOutput();
            terminal->Present(Desktop(), 5, 6, CursorShape::Underline);
            frame = pty.TakeOutput();
            terminal.reset();
            close = pty.TakeOutput();
        }
        pty.Close();
        ASSERT_TRUE(opened);
        VtermScreen screen(80, 25);
        screen.Feed(start + frame + close);
        // The emulator's screen is blank in the default colours, as it was before, with
        // the cursor where it was: at the top left.
        const std::vector<ScreenCell> blank(80 * 25, {' ', 0x07});
        EXPECT_EQ(screen.Difference(blank, 80, ColourDepth::Mono), "");
        EXPECT_EQ(screen.Cursor(), std::make_pair(0, 0));
        EXPECT_EQ(Contains(close, "\033[?1049l"), c.alternateScreen);
    }
}

// The 43/50-line switch resizes a terminal that allows it; at the end the shell gets the
// rows it had, but only while the terminal still has the rows vorn asked for.
TEST(CursesTerminal, TheEndGivesBackTheRowsItAskedAway) {
    struct Case {
        const char* what;
        int terminalRows;  // what the terminal has after the request, 0: no request
        const char* closeHas;
    };
    const Case cases[] = {
        {"took 50 rows", 50, "\033[8;25t"},
        {"refused", 25, nullptr},
        {"resized by the user afterwards", 40, nullptr},
        {"never asked", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment env;
        env.Set("TERM", "xterm-256color");
        PtyScreen pty(80, 25);
        ASSERT_TRUE(pty.Ok());
        auto terminal = CursesTerminal::Open().ValueOr(nullptr);
        const bool opened = terminal != nullptr;
        std::string asked, close;
        ScreenSize during;
        if (opened) {
            pty.TakeOutput();
            if (c.terminalRows != 0) {
                terminal->RequestRows(50);
                asked = pty.TakeOutput();
                if (c.terminalRows != 25) {
                    winsize ws{};
                    ws.ws_col = 80;
                    ws.ws_row = static_cast<unsigned short>(c.terminalRows);
                    ::ioctl(STDOUT_FILENO, TIOCSWINSZ, &ws);
                    ::kill(::getpid(), SIGWINCH);
                    terminal->ReadInput(1000);
                }
            }
            during = terminal->Size();
            terminal.reset();
            close = pty.TakeOutput();
        }
        pty.Close();
        ASSERT_TRUE(opened);
        if (c.terminalRows != 0) {
            EXPECT_TRUE(Contains(asked, "\033[8;50t"));
            EXPECT_EQ(during.rows, c.terminalRows);
        }
        if (c.closeHas)
            EXPECT_TRUE(Contains(close, c.closeHas));
        else
            EXPECT_FALSE(Contains(close, "\033[8;"));
    }
}

TEST(CursesTerminal, OnlyOneAtATime) {
    Environment env;
    env.Set("TERM", "xterm-256color");
    PtyScreen pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto first = CursesTerminal::Open().ValueOr(nullptr);
    auto second = CursesTerminal::Open();
    const std::string error = second ? "" : second.Error().Text();
    const bool firstOpened = first != nullptr, secondOpened = static_cast<bool>(second);
    first.reset();
    auto third =
        CursesTerminal::Open().ValueOr(nullptr);  // the first is closed: a new one may open
    const bool thirdOpened = third != nullptr;
    third.reset();
    pty.Close();
    EXPECT_TRUE(firstOpened);
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(error, "the terminal is already open");
    EXPECT_TRUE(thirdOpened);
}

// Each refusal comes back as the error value whose line vorn prints ("vorn: ..."), and
// leaves the terminal free for the next Open.
TEST(CursesTerminal, ARefusalSaysWhyInItsOwnWords) {
    struct Case {
        const char* term;
        bool inputIsTerminal;
        const char* text;
    };
    const Case cases[] = {
        {"xterm-256color", false, "standard input and output must be a terminal"},
        {"no-such-terminal", true, "unknown terminal type \"no-such-terminal\""},
        {"dumb", true, "the terminal \"dumb\" cannot place the cursor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Environment env;
        env.Set("TERM", c.term);
        PtyScreen pty(80, 25);
        ASSERT_TRUE(pty.Ok());
        const int savedIn = ::dup(STDIN_FILENO);
        if (!c.inputIsTerminal) {
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, STDIN_FILENO);
            ::close(null);
        }
        auto refused = CursesTerminal::Open();
        const bool opened = static_cast<bool>(refused);
        const std::string text = opened ? "" : refused.Error().Text();
        ::dup2(savedIn, STDIN_FILENO);
        ::close(savedIn);
        env.Set("TERM", "xterm-256color");
        const bool nextOpened = static_cast<bool>(CursesTerminal::Open());
        pty.Close();
        EXPECT_FALSE(opened);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(nextOpened);
    }
}

}  // namespace
}  // namespace platform
