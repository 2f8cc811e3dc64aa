// Scroll bars: parts under the mouse, thumb position, the change broadcast, the wheel.

#include <gtest/gtest.h>

#include "tui/scroll_bar.h"
#include "tui/window.h"
#include "tui_fixture.h"

using namespace tui;
using platform::InputKind;

namespace {

// A window that counts the scroll bar's broadcasts.
class Listener : public Window {
  public:
    Listener() : Window(Rect{0, 0, 30, 12}, "L", 1) {}
    void HandleEvent(Event& e) override {
        if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) {
            changes.push_back(static_cast<ScrollBar*>(e.message.infoPtr)->Value());
        }
        Window::HandleEvent(e);
    }
    std::vector<int> changes;
};

class ScrollBarTest : public tuitest::TuiTest {
  protected:
    ScrollBarTest() {
        win = static_cast<Listener*>(app->InsertWindow(std::make_unique<Listener>()));
        bar = win->StandardScrollBar(true);  // column 29, rows 1..10 of the window
        bar->SetParams(0, 0, 100, 10, 1);
        win->changes.clear();
        Run();
    }
    void Click(int y) {
        // Screen row = window row + 1 (the menu bar).
        term.PushMouse(InputKind::MouseDown, 29, y + 1);
        term.PushMouse(InputKind::MouseUp, 29, y + 1, 0);
        Run();
    }
    Listener* win;
    ScrollBar* bar;
};

TEST_F(ScrollBarTest, ClicksStepByArrowAndPage) {
    Click(10);  // down arrow
    EXPECT_EQ(bar->Value(), 1);
    Click(9);  // page area below the thumb
    EXPECT_EQ(bar->Value(), 11);
    Click(1);  // up arrow
    EXPECT_EQ(bar->Value(), 10);
    EXPECT_EQ(win->changes, (std::vector<int>{1, 11, 10}));
    // The range clamps; an unchanged value sends nothing.
    bar->SetValue(1000);
    EXPECT_EQ(bar->Value(), 100);
    win->changes.clear();
    bar->SetValue(100);
    EXPECT_TRUE(win->changes.empty());
}

TEST_F(ScrollBarTest, ThumbFollowsTheValueAndCanBeDragged) {
    // Ten rows: arrows at 0 and 9, the thumb on 1 .. 8.
    EXPECT_EQ(bar->ThumbPos(), 1);
    bar->SetValue(100);
    EXPECT_EQ(bar->ThumbPos(), 8);
    bar->SetValue(50);
    EXPECT_EQ(bar->ThumbPos(), 5);
    Run();
    EXPECT_EQ(term.CharAt(29, 1 + 1 + 5), 0xFE);
    // Drag the thumb from row 5 to the top.
    term.PushMouse(InputKind::MouseDown, 29, 1 + 1 + 5);
    term.PushMouse(InputKind::MouseMove, 29, 1 + 1 + 1);
    term.PushMouse(InputKind::MouseUp, 29, 1 + 1 + 1, 0);
    Run();
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(ScrollBarTest, WheelOverTheWindowScrolls) {
    term.PushEvent({InputKind::MouseWheel, 0, 0, 0, 10, 5, 1});
    Run();
    EXPECT_EQ(bar->Value(), 3);
    term.PushEvent({InputKind::MouseWheel, 0, 0, 0, 10, 5, -1});
    term.PushEvent({InputKind::MouseWheel, 0, 0, 0, 10, 5, -1});
    Run();
    EXPECT_EQ(bar->Value(), 0);
}

}  // namespace
