// What a keystroke costs in the editor: typing and Backspace at the start, middle and end
// of a long text, cursor movement by a line and by a page, and a full redraw.

#include <benchmark/benchmark.h>

#include <string>

#include "ide/commands/commands.h"
#include "ide/editor/editor_core.h"
#include "ide/editor/text_editor.h"
#include "platform/headless_terminal.h"
#include "tui/application.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace ide::editor {
namespace {

// A source text of about length bytes in lines of 40 characters.
std::string SourceText(int length) {
    std::string text;
    const std::string line = "        mov     ax, [bx+si+1234h] ; note\r\n";
    while (static_cast<int>(text.size()) + static_cast<int>(line.size()) <= length)
        text += line;
    text.append(static_cast<std::size_t>(length) - text.size(), 'x');
    return text;
}

struct Editor : EditorCore {
    int ViewWidth() const override { return 80; }
    int ViewHeight() const override { return 23; }
};

void Load(EditorCore& e, const std::string& text) {
    e.LoadText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Typing 60,000 characters one by one into an empty text, then Backspace over them all.
// Argument 0: source lines of 40 characters (Enter after each); 1: one single line, where
// every keystroke measures the line to find the cursor's column.
void BM_Type60000ThenBackspace(benchmark::State& state) {
    const bool oneLine = state.range(0) == 1;
    for (auto _ : state) {
        Editor e;
        int typed = 0;
        while (typed < 60000) {
            if (!oneLine && typed % 42 == 40) {
                e.RunCommand(ecEnter, 0);
                typed += 2;
            } else {
                e.TypeCharacter(typed % 8 == 7 ? ' ' : 'a');
                ++typed;
            }
        }
        while (e.TextLength() > 0)
            e.RunCommand(ecBackspace, 0);
        benchmark::DoNotOptimize(e.TextLength());
    }
    state.SetItemsProcessed(state.iterations() * 120000);
    state.SetLabel(oneLine ? "one line; items: keystrokes" : "40-column lines; items: keystrokes");
}
BENCHMARK(BM_Type60000ThenBackspace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One keystroke at a place in a text of the given length; typing 1,000 characters and
// taking them back with Backspace, so the text keeps its length.
void BM_KeystrokeAt(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const int where = static_cast<int>(state.range(1));  // 0 start, 1 middle, 2 end
    Editor e;
    Load(e, SourceText(length));
    const int offset = where == 0 ? 0 : where == 1 ? length / 2 : length;
    e.MoveCursor(e.LineStartOf(offset), 0);
    int typed = 0;
    bool typing = true;
    for (auto _ : state) {
        if (typing) {
            e.TypeCharacter('a');
            typing = ++typed < 1000;
        } else {
            e.RunCommand(ecBackspace, 0);
            typing = --typed == 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeystrokeAt)
    ->ArgNames({"length", "where"})
    ->ArgsProduct({{1000, 60000}, {0, 1, 2}})
    ->Unit(benchmark::kNanosecond);

// Moving the cursor down and up by one line or by a page through a 60,000-byte text.
void BM_MoveBy(benchmark::State& state) {
    const std::uint16_t down = state.range(0) == 0 ? ecDown : ecPageDown;
    const std::uint16_t up = state.range(0) == 0 ? ecUp : ecPageUp;
    Editor e;
    Load(e, SourceText(60000));
    e.MoveCursor(30000, 0);
    int steps = 0;
    bool goingDown = true;
    for (auto _ : state) {
        e.RunCommand(goingDown ? down : up, 0);
        e.KeepCursorVisible(ScrollMode::Minimal);
        if (++steps == 40) {
            steps = 0;
            goingDown = !goingDown;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "line" : "page");
}
BENCHMARK(BM_MoveBy)->Arg(0)->Arg(1);

// Formatting the 25 rows of an 80-column view in the middle of a 60,000-byte text.
void BM_FormatView80x25(benchmark::State& state) {
    Editor e;
    Load(e, SourceText(60000));
    e.MoveCursor(30000, 0);
    std::vector<platform::ScreenCell> cells(80);
    for (auto _ : state) {
        int p = e.LineStartOf(30000);
        for (int row = 0; row < 25; ++row) {
            e.FormatRow(cells, p, 80, 0x1E, 0x71);
            p = e.NextLineOf(p);
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_FormatView80x25);

// The editor in a window of an 80 x 25 headless screen, as the IDE shows it.
struct Screen {
    Screen() : term({80, 25}), app(term) {
        app.Init();
        auto win = std::make_unique<tui::Window>(tui::Rect{0, 0, 80, 23}, "bench", 1);
        tui::ScrollBar* h = win->StandardScrollBar(false);
        tui::ScrollBar* v = win->StandardScrollBar(true);
        editor =
            win->Insert(std::make_unique<TextEditor>(tui::Rect{1, 1, 79, 22}, h, v, nullptr, 0));
        app.InsertWindow(std::move(win));
        app.ProcessPending();
    }
    void Key(tui::KeyCode code) {
        tui::Event event = tui::Event::KeyDown(code);
        editor->HandleEvent(event);
    }
    platform::HeadlessTerminal term;
    tui::Application app;
    TextEditor* editor = nullptr;
};

// A keystroke as the view receives it: key map, edit, one-row redraw, scroll bars and
// command states; typing 1,000 characters, then Backspace over them, at a place in a
// 60,000-byte text.
void BM_ViewKeystrokeAt(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    Screen s;
    const std::string text = SourceText(60000);
    s.editor->LoadText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    const int offset = where == 0 ? 0 : where == 1 ? 30000 : 60000;
    s.editor->MoveCursor(s.editor->LineStartOf(offset), 0);
    s.editor->KeepCursorVisible(ScrollMode::Centre);
    int typed = 0;
    bool typing = true;
    for (auto _ : state) {
        if (typing) {
            s.Key('a');
            typing = ++typed < 1000;
        } else {
            s.Key(tui::kbBack);
            typing = --typed == 0;
        }
    }
    state.SetLabel(where == 0 ? "start" : where == 1 ? "middle" : "end");
}
BENCHMARK(BM_ViewKeystrokeAt)->Arg(0)->Arg(1)->Arg(2);

// One line and one page down and up through the view, with its redraws.
void BM_ViewMoveBy(benchmark::State& state) {
    const tui::KeyCode down = state.range(0) == 0 ? tui::kbDown : tui::kbPgDn;
    const tui::KeyCode up = state.range(0) == 0 ? tui::kbUp : tui::kbPgUp;
    Screen s;
    const std::string text = SourceText(60000);
    s.editor->LoadText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    s.editor->MoveCursor(30000, 0);
    int steps = 0;
    bool goingDown = true;
    for (auto _ : state) {
        s.Key(goingDown ? down : up);
        if (++steps == 40) {
            steps = 0;
            goingDown = !goingDown;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "line" : "page");
}
BENCHMARK(BM_ViewMoveBy)->Arg(0)->Arg(1);

// One full redraw of an 80 x 25 editor view in the middle of a 60,000-byte text.
void BM_ViewRedraw80x25(benchmark::State& state) {
    Screen s;
    s.editor->ChangeBounds({0, 0, 80, 25});
    const std::string text = SourceText(60000);
    s.editor->LoadText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    s.editor->MoveCursor(30000, 0);
    s.editor->KeepCursorVisible(ScrollMode::Centre);
    for (auto _ : state)
        s.editor->Draw();
}
BENCHMARK(BM_ViewRedraw80x25);

}  // namespace
}  // namespace ide::editor
