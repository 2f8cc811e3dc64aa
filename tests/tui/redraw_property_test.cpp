// Property: whatever the sequence of window operations, the screen that the views keep
// up to date by their partial redraws equals a redraw of everything from scratch.  This
// catches stale cells: a shadow or frame left behind, a covered part drawn over.

#include <gtest/gtest.h>

#include <random>

#include "tui/desktop.h"
#include "tui/scroll_bar.h"
#include "tui/window.h"
#include "tui_fixture.h"

using namespace tui;
using platform::InputKind;

namespace {

// Runs 400 random window operations against one application and, after each, compares the
// incrementally maintained screen with a full redraw. Every step queues input or changes windows
// directly, lets Run process what is pending, copies the screen, then calls FreshScreen, which
// overwrites it. The next step therefore starts from the full redraw, so a mismatch belongs to the
// step that reports it.
class RedrawTest : public tuitest::TuiTest {
  protected:
    // Fills the screen with a mark no view draws, redraws everything, and returns it.
    std::vector<ScreenCell> FreshScreen() {
        const ScreenCell mark{'#', 0x5D};
        const Point s = app->ScreenSize();
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                app->WriteToScreen(x, y, &mark, 1, false);
        app->RedrawAll();
        return app->Screen();
    }
};

TEST_F(RedrawTest, PartialRedrawsMatchAFullRedraw) {
    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 rng(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int number = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        auto windows = app->GetDesktop()->TileableWindows();
        // With no window to act on, the step must insert one: cases 6 and 7 index into the list.
        const int op = windows.empty() ? 0 : pick(0, 9);
        switch (op) {
            case 0: {
                const int x = pick(0, 60), y = pick(0, 15);
                ++number;
                // Windows may reach past the desktop, which exercises clipping: x = 60 with width
                // 40 ends at column 100 of 80.
                auto w = std::make_unique<Window>(Rect{x, y, x + pick(16, 40), y + pick(6, 12)},
                                                  "W" + std::to_string(number), number % 10);
                w->options |= option::Tileable;
                if (pick(0, 1)) w->StandardScrollBar(true)->SetParams(pick(0, 50), 0, 50, 5, 1);
                app->InsertWindow(std::move(w));
                break;
            }
            case 1:
                Key(kbCtrlF5);
                for (int i = pick(1, 5); i > 0; --i)
                    Key(std::array{kbLeft, kbRight, kbUp,
                                   kbDown}[static_cast<std::size_t>(pick(0, 3))],
                        pick(0, 1) ? platform::shift::LeftShift : 0);
                // Three times in four Enter keeps the new bounds; otherwise Esc restores the old
                // ones.
                Key(pick(0, 3) ? kbEnter : kbEsc);
                break;
            case 2:
                Key(kbF5);
                break;
            case 3:
                Key(pick(0, 1) ? kbF6 : kbShiftF6);
                break;
            case 4:
                Key(kbAltF3);
                break;
            case 5:
                app->PutEvent(Event::Message(evCommand, pick(0, 1) ? cmTile : cmCascade));
                break;
            case 6: {
                // Drag a title row with the mouse.
                View* w = windows.front();
                // The range stays between the close and zoom icons, so the press starts a drag; a
                // 16-column window gives columns 5 to 10.
                const Point at = w->MakeGlobal({pick(5, w->Size().x - 6), 0});
                term.PushMouse(InputKind::MouseDown, at.x, at.y);
                term.PushMouse(InputKind::MouseMove, at.x + pick(-10, 10), at.y + pick(-5, 5));
                term.PushMouse(InputKind::MouseUp, at.x + pick(-10, 10), at.y + pick(-5, 5), 0);
                break;
            }
            case 7:
                windows[static_cast<std::size_t>(pick(0, static_cast<int>(windows.size()) - 1))]
                    ->Hide();
                break;
            case 8:
                for (View* w : windows)
                    w->Show();
                break;
            case 9:
                term.Resize({pick(40, 120), pick(12, 40)});
                break;
        }
        Run();
        // This must be a copy taken before FreshScreen paints its marks over the screen.
        const std::vector<ScreenCell> kept = app->Screen();
        ASSERT_EQ(kept, FreshScreen());
    }
}

}  // namespace
