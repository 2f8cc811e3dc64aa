// What a frame costs on a terminal: the bytes CursesTerminal writes and the time Present
// takes for a full redraw, a menu highlight moving one item and one typed character,
// measured on a pseudo terminal of 80 x 25, and a window of text moved one line; and
// how fast typed input is decoded.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/curses_terminal.h"
#include "platform/input_decoder.h"
#include "tests/platform/pty_screen.h"

namespace {

using platform::ScreenCell;

constexpr int Columns = 80;
constexpr int Rows = 25;

void Text(std::vector<ScreenCell>& cells, int x, int y, std::string_view text, std::uint8_t attr) {
    for (char c : text)
        cells[static_cast<std::size_t>(y * Columns + x++)] = {static_cast<std::uint8_t>(c), attr};
}

// A desktop with a menu bar, an open menu and a status line, in the IDE's colours.
std::vector<ScreenCell> DesktopFrame(int highlighted) {
    std::vector<ScreenCell> cells(Columns * Rows, {0xB0, 0x1B});
    for (int x = 0; x < Columns; ++x) {
        cells[static_cast<std::size_t>(x)] = {' ', 0x70};
        cells[static_cast<std::size_t>((Rows - 1) * Columns + x)] = {' ', 0x70};
    }
    Text(cells, 2, 0, "File  Edit  Search  Run  Debug  Make  Project  Tools  Options", 0x70);
    const char* items[] = {" New         ", " Open...  F3 ", " Save     F2 ",
                           " Save as...  ", " Save all    ", " Exit  Alt+X "};
    for (int i = 0; i < 6; ++i)
        Text(cells, 1, 2 + i, items[i], static_cast<std::uint8_t>(i == highlighted ? 0x20 : 0x70));
    Text(cells, 1, Rows - 1, "Alt-X Exit", 0x70);
    return cells;
}

struct Session {
    platform::PtyScreen pty{Columns, Rows};
    std::unique_ptr<platform::CursesTerminal> terminal;
    Session() {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        terminal = platform::CursesTerminal::Open().ValueOr(nullptr);
        pty.TakeOutput();
    }
    ~Session() {
        terminal.reset();
        pty.Close();
    }
};

// Alternates between two frames; reports the bytes written per Present.
void PresentPair(benchmark::State& state, const std::vector<ScreenCell>& a,
                 const std::vector<ScreenCell>& b) {
    Session session;
    if (!session.terminal) {
        state.SkipWithError("no terminal");
        return;
    }
    session.terminal->Present(a, 0, 0, platform::CursorShape::Hidden);
    session.pty.TakeOutput();
    std::size_t bytes = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        session.terminal->Present(frames % 2 ? a : b, 0, 0, platform::CursorShape::Hidden);
        ++frames;
        if (frames <= 8) {  // the bytes of a frame do not change; a few samples do
            state.PauseTiming();
            bytes += session.pty.TakeOutput().size();
            state.ResumeTiming();
        }
    }
    session.pty.TakeOutput();
    state.counters["bytes_per_frame"] =
        static_cast<double>(bytes) / static_cast<double>(std::min<std::int64_t>(frames, 8));
}

void BM_FullRedraw(benchmark::State& state) {
    // Every cell changes: the desktop, then a screen of another glyph and colour.
    PresentPair(state, DesktopFrame(1), std::vector<ScreenCell>(Columns * Rows, {0xB1, 0x1E}));
}
BENCHMARK(BM_FullRedraw)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_MenuHighlightMovesOneItem(benchmark::State& state) {
    PresentPair(state, DesktopFrame(1), DesktopFrame(2));
}
BENCHMARK(BM_MenuHighlightMovesOneItem)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_OneCharacterTyped(benchmark::State& state) {
    auto a = DesktopFrame(1);
    auto b = a;
    b[10 * Columns + 30] = {'x', 0x1E};
    PresentPair(state, a, b);
}
BENCHMARK(BM_OneCharacterTyped)->Iterations(50)->Unit(benchmark::kMicrosecond);

// An editor window of text moved one line (the cursor Down at the window's bottom edge,
// and back up): the frame where rows are found that moved.
std::vector<ScreenCell> TextFrame(int top) {
    std::vector<ScreenCell> cells = DesktopFrame(-1);
    for (int y = 1; y < Rows - 1; ++y) {
        for (int x = 0; x < Columns; ++x)
            cells[static_cast<std::size_t>(y * Columns + x)] = {' ', 0x1E};
        cells[static_cast<std::size_t>(y * Columns)] = {0xBA, 0x1F};
        cells[static_cast<std::size_t>(y * Columns + Columns - 1)] = {0xB1, 0x31};
        const int line = top + y;
        Text(cells, 1, y,
             "        lda #$" + std::to_string(line % 100) + "   ; line " + std::to_string(line),
             0x1E);
    }
    cells[static_cast<std::size_t>((1 + top % 20) * Columns + Columns - 1)] = {0xFE, 0x31};
    return cells;
}

void BM_OneLineScrolled(benchmark::State& state) {
    PresentPair(state, TextFrame(10), TextFrame(11));
}
BENCHMARK(BM_OneLineScrolled)->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_DecodeTypedInput(benchmark::State& state) {
    // Text, cursor keys with modifiers, F-keys, Alt+letters and mouse drags.
    std::string input;
    for (int i = 0; i < 100; ++i)
        input += "mov ax,bx\r\033[1;2C\033[1;5D\033OP\033[15;5~\033x\033[<32;40;12M\xc3\xa9";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(input.data()),
                                              input.size());
    for (auto _ : state) {
        platform::InputDecoder decoder;
        decoder.Feed(bytes);
        int events = 0;
        while (decoder.Next(false))
            ++events;
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_DecodeTypedInput);

}  // namespace

BENCHMARK_MAIN();
