// Random keys and clicks through the headless terminal; after each one the view's cells
// must show what a plain rendering of the text gives: only the rows that changed are
// redrawn, so a missed redraw shows up here.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor_view_fixture.h"
#include "tui/keys.h"

namespace ide::editor {
namespace {

using namespace tui;
using testing::EditorViewTest;

struct Cell {
    char ch;
    bool selected;
};

// The rows of the view as the text, the scroll offsets and the selection say.
std::vector<std::vector<Cell>> Render(const std::string& text, int scrollLine, int scrollColumn,
                                      int selStart, int selEnd, int width, int height) {
    std::vector<std::vector<Cell>> rows;
    std::vector<Cell> line;
    auto sel = [&](int o) { return o >= selStart && o < selEnd; };
    std::vector<std::vector<Cell>> lines;
    for (int o = 0; o <= static_cast<int>(text.size()); ++o) {
        if (o == static_cast<int>(text.size())) {
            line.resize(std::max<std::size_t>(line.size(), 300), {' ', false});
            lines.push_back(line);
            break;
        }
        const char c = text[static_cast<std::size_t>(o)];
        if (c == '\r') {
            line.resize(std::max<std::size_t>(line.size(), 300), {' ', sel(o)});
            lines.push_back(line);
            line.clear();
            if (o + 1 < static_cast<int>(text.size()) && text[o + 1] == '\n') ++o;
        } else if (c == '\t') {
            do
                line.push_back({' ', sel(o)});
            while (line.size() % 8 != 0);
        } else {
            line.push_back({c, sel(o)});
        }
    }
    for (int y = 0; y < height; ++y) {
        std::vector<Cell> row(static_cast<std::size_t>(width), {' ', false});
        const int l = scrollLine + y;
        if (l < static_cast<int>(lines.size())) {
            for (int x = 0; x < width; ++x) {
                const std::size_t c = static_cast<std::size_t>(scrollColumn + x);
                if (c < lines[l].size()) row[static_cast<std::size_t>(x)] = lines[l][c];
            }
        }
        rows.push_back(row);
    }
    return rows;
}

class EditorScreenRandomTest : public EditorViewTest {
  protected:
    // afterKey: a key brings the cursor into view; a click on a short line of a view
    // scrolled to the right may leave it left of the view, as the mouse does not scroll.
    void CheckScreen(int step, bool afterKey) {
        const auto rows = Render(Text(), editor->ScrollLine(), editor->ScrollColumn(),
                                 editor->SelectionStart(), editor->SelectionEnd(), Width, Height);
        const std::uint8_t selected = editor->MapColor(2);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const tui::Point p = Screen(x, y);
                const Cell want = rows[y][x];
                ASSERT_EQ(term.CharAt(p.x, p.y), static_cast<std::uint8_t>(want.ch))
                    << "step " << step << " cell " << x << "," << y;
                ASSERT_EQ(term.AttrAt(p.x, p.y) == selected, want.selected)
                    << "step " << step << " cell " << x << "," << y;
            }
        }
        // The cursor is in view (within the horizontal range) and where the screen shows it.
        ASSERT_GE(editor->CursorLine(), editor->ScrollLine());
        ASSERT_LT(editor->CursorLine(), editor->ScrollLine() + Height);
        if (afterKey) {
            ASSERT_EQ(term.CursorX(), Screen(editor->CursorColumn() - editor->ScrollColumn(), 0).x)
                << "step " << step << " column " << editor->CursorColumn() << " scroll "
                << editor->ScrollColumn() << " text " << ::testing::PrintToString(Text());
            ASSERT_EQ(term.CursorY(), Screen(0, editor->CursorLine() - editor->ScrollLine()).y);
        }
        ASSERT_TRUE(editor->CheckInvariants());
    }
};

TEST_F(EditorScreenRandomTest, RandomKeysAndClicksKeepTheScreenRight) {
    const char* env = std::getenv("EDITOR_SEED");
    const unsigned seed = env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 7u;
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    editor->SetAutoIndent(true);
    const KeyCode keys[] = {'a',   'b',        ' ',        kbTab,      kbEnter,    kbBack,
                            kbDel, kbLeft,     kbRight,    kbUp,       kbDown,     kbHome,
                            kbEnd, kbPgUp,     kbPgDn,     kbCtrlY,    kbCtrlU,    kbCtrlT,
                            kbIns, kbCtrlPgUp, kbCtrlPgDn, kbCtrlLeft, kbCtrlRight};
    for (int step = 0; step < 1500; ++step) {
        const bool click = pick(0, 9) == 0;
        if (click) {
            now += 1000;  // never a double click by accident
            Click(pick(0, Width - 1), pick(0, Height - 1),
                  pick(0, 1) ? platform::shift::LeftShift : 0);
        } else {
            const KeyCode key = keys[pick(0, std::size(keys) - 1)];
            const bool shift = key >= 0x100 && pick(0, 2) == 0;
            // A burst of typing now and then, so lines grow past the view's width.
            const int times = key == 'a' ? pick(1, 30) : 1;
            for (int i = 0; i < times; ++i)
                Key(key, shift ? platform::shift::LeftShift : 0);
        }
        Run();
        CheckScreen(step, !click);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "reproduce with EDITOR_SEED=" << seed;
            return;
        }
    }
}

}  // namespace
}  // namespace ide::editor
