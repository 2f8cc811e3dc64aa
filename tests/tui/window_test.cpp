// Window management: size/move with keys and mouse, size limits, zoom, tile, cascade,
// next/previous, Alt+number, close.

#include <gtest/gtest.h>

#include <functional>

#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/frame.h"
#include "tui/window.h"
#include "tui_fixture.h"

using namespace tui;
using platform::InputKind;

namespace {

class WindowTest : public tuitest::TuiTest {
  protected:
    Window* Open(const Rect& r, int number, const char* title = "W") {
        auto w = std::make_unique<Window>(r, title, number);
        w->options |= option::Tileable;
        return app->InsertWindow(std::move(w));
    }
    Desktop* Desk() { return app->GetDesktop(); }
};

TEST_F(WindowTest, SizeMoveWithTheKeyboard) {
    Window* w = Open({10, 5, 40, 15}, 1);
    struct Step {
        const char* name;
        KeyCode key;
        std::uint8_t shift;
        Rect after;
    } steps[] = {
        {"right moves", kbRight, 0, {11, 5, 41, 15}},
        {"down moves", kbDown, 0, {11, 6, 41, 16}},
        {"shift+right grows", kbRight, platform::shift::LeftShift, {11, 6, 42, 16}},
        {"shift+up shrinks", kbUp, platform::shift::RightShift, {11, 6, 42, 15}},
        {"home to the left edge", kbHome, 0, {0, 6, 31, 15}},
        {"left stops at the edge minus the width", kbLeft, 0, {-1, 6, 30, 15}},
        {"up keeps the title row on the desktop", kbPgUp, 0, {-1, 0, 30, 9}},
        {"up again stays", kbUp, 0, {-1, 0, 30, 9}},
    };
    Key(kbCtrlF5);  // the status line's Size/Move key
    for (const Step& s : steps)
        Key(s.key, s.shift);
    Key(kbEnter);
    // Run step by step through a view that reads the bounds on every key of the loop.
    Run();
    EXPECT_EQ(w->GetBounds(), steps[std::size(steps) - 1].after);
    EXPECT_FALSE(w->GetState(state::Dragging));

    // Each step on its own, from a fresh window.
    for (std::size_t n = 1; n <= std::size(steps); ++n) {
        SCOPED_TRACE(steps[n - 1].name);
        w->Locate({10, 5, 40, 15});
        Key(kbCtrlF5);
        for (std::size_t i = 0; i < n; ++i)
            Key(steps[i].key, steps[i].shift);
        Key(kbEnter);
        Run();
        EXPECT_EQ(w->GetBounds(), steps[n - 1].after);
    }

    // Esc puts the window back where it was.
    w->Locate({10, 5, 40, 15});
    Key(kbCtrlF5);
    Key(kbRight);
    Key(kbDown, platform::shift::LeftShift);
    Key(kbEsc);
    Run();
    EXPECT_EQ(w->GetBounds(), (Rect{10, 5, 40, 15}));
}

TEST_F(WindowTest, MinimumSizeHolds) {
    Window* w = Open({10, 5, 40, 15}, 1);
    Key(kbCtrlF5);
    for (int i = 0; i < 40; ++i)
        Key(kbLeft, platform::shift::LeftShift);
    for (int i = 0; i < 20; ++i)
        Key(kbUp, platform::shift::LeftShift);
    Key(kbEnter);
    Run();
    EXPECT_EQ(w->Size(), Window::MinSize);
    // A window with a larger minimum (as an editor window sets its own).
    class Wide : public Window {
      public:
        using Window::Window;
        void SizeLimits(Point& min, Point& max) override {
            Window::SizeLimits(min, max);
            min.x = 23;
        }
    };
    auto* wide =
        static_cast<Wide*>(app->InsertWindow(std::make_unique<Wide>(Rect{0, 0, 30, 8}, "", 2)));
    wide->Locate({0, 0, 5, 3});
    EXPECT_EQ(wide->Size(), (Point{23, 6}));
}

// A box built smaller than the minimum window size (a five-row warning box) keeps the
// size it was built with when it is moved or the terminal changes size; only resizing
// it brings the minimum in.
TEST_F(WindowTest, ASmallBoxKeepsItsSizeWhenMovedOrTheScreenChanges) {
    const Rect built{20, 5, 47, 10};  // 27 x 5, at screen rows 6..10
    struct Way {
        const char* name;
        std::function<void()> act;
        Point moved;  // the box's origin afterwards
    } ways[] = {
        {"the terminal grows and shrinks again",
         [&] {
             term.Resize({100, 30});
             Run();
             term.Resize({80, 25});
             Run();
         },
         built.a},
        {"dragged by its title",
         [&] {
             term.PushMouse(InputKind::MouseDown, 30, 6);
             term.PushMouse(InputKind::MouseMove, 33, 8);
             term.PushMouse(InputKind::MouseUp, 33, 8, 0);
             Run();
         },
         {23, 7}},
        {"moved with Ctrl+F5 and the arrows",
         [&] {
             Key(kbCtrlF5);
             Key(kbRight);
             Key(kbDown);
             Key(kbEnter);
             Run();
         },
         {21, 6}},
        {"moved by the program", [&] { Desk()->Current()->MoveTo(2, 3); }, {2, 3}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto box = std::make_unique<Dialog>(built, "");
        Window* w = app->InsertWindow(std::move(box));
        ASSERT_NE(w, nullptr);
        way.act();
        EXPECT_EQ(w->GetBounds(), (Rect{way.moved, way.moved + built.Size()}));
        w->Close();
        Run();
    }
    // Growing it by one column with the keyboard is a resize: now the minimum holds.
    Window* w = app->InsertWindow(std::make_unique<Dialog>(built, ""));
    w->flags |= window::Grow;
    Key(kbCtrlF5);
    Key(kbRight, platform::shift::LeftShift);
    Key(kbEnter);
    Run();
    EXPECT_EQ(w->Size(), (Point{28, Window::MinSize.y}));
}

TEST_F(WindowTest, MouseDragMovesAndTheCornerResizes) {
    Window* w = Open({10, 5, 40, 15}, 1);
    // Screen row = desktop row + 1.  Title row at screen y 6; grab column 20.
    term.PushMouse(InputKind::MouseDown, 20, 6);
    term.PushMouse(InputKind::MouseMove, 25, 8);
    term.PushMouse(InputKind::MouseMove, 30, 10);
    term.PushMouse(InputKind::MouseUp, 30, 10, 0);
    Run();
    EXPECT_EQ(w->GetBounds(), (Rect{20, 9, 50, 19}));
    // The lower right corner (screen 49, 19) resizes.
    term.PushMouse(InputKind::MouseDown, 49, 19);
    term.PushMouse(InputKind::MouseMove, 44, 16);
    term.PushMouse(InputKind::MouseUp, 44, 16, 0);
    Run();
    EXPECT_EQ(w->GetBounds(), (Rect{20, 9, 45, 16}));
    // The window is drawn at its new place and the old place shows the desktop again.
    EXPECT_EQ(term.CharAt(20, 10), 0xC9);
    EXPECT_EQ(term.CharAt(10, 6), Desktop::DefaultPattern);
}

TEST_F(WindowTest, AnInactiveWindowIsSelectedAndDraggedByOnePress) {
    Window* back = Open({0, 0, 30, 10}, 1);
    Window* front = Open({40, 0, 70, 10}, 2);
    // Press on the back window's title row (screen row 1) where its close icon would be:
    // it is selected and moved, not closed.
    term.PushMouse(InputKind::MouseDown, 3, 1);
    term.PushMouse(InputKind::MouseMove, 8, 4);
    term.PushMouse(InputKind::MouseUp, 8, 4, 0);
    Run();
    EXPECT_EQ(Desk()->Current(), back);
    EXPECT_EQ(back->GetBounds(), (Rect{5, 3, 35, 13}));
    EXPECT_FALSE(front->GetState(state::Active));
}

TEST_F(WindowTest, ZoomTogglesBetweenTheDesktopAndTheOldBounds) {
    Window* w = Open({10, 5, 40, 15}, 1);
    Key(kbF5);
    Run();
    EXPECT_EQ(w->GetBounds(), Desk()->GetExtent());
    EXPECT_EQ(term.CharAt(Desk()->Size().x - 4, 1), 0x12);  // the zoom icon shows "restore"
    Key(kbF5);
    Run();
    EXPECT_EQ(w->GetBounds(), (Rect{10, 5, 40, 15}));
    // A double click on the title row zooms too.
    term.PushMouse(InputKind::MouseDown, 20, 6);
    term.PushMouse(InputKind::MouseUp, 20, 6, 0);
    now += 100;
    term.PushMouse(InputKind::MouseDown, 20, 6);
    term.PushMouse(InputKind::MouseUp, 20, 6, 0);
    Run();
    EXPECT_EQ(w->GetBounds(), Desk()->GetExtent());
}

TEST_F(WindowTest, TileAndCascade) {
    // Desktop: 80 x 23.
    struct Case {
        int count;
        std::vector<Rect> tiled;  // front window first
    } cases[] = {
        {1, {{0, 0, 80, 23}}},
        {2, {{0, 0, 80, 11}, {0, 11, 80, 23}}},
        {3, {{0, 0, 40, 11}, {0, 11, 40, 23}, {40, 0, 80, 23}}},
        {4, {{0, 0, 40, 11}, {0, 11, 40, 23}, {40, 0, 80, 11}, {40, 11, 80, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Window*> windows;
        for (int i = 0; i < c.count; ++i)
            windows.insert(windows.begin(), Open({i, i, 20 + i, 8 + i}, i + 1));
        app->PutEvent(Event::Message(evCommand, cmTile));
        Run();
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(windows[static_cast<std::size_t>(i)]->GetBounds(),
                      c.tiled[static_cast<std::size_t>(i)]);
        app->PutEvent(Event::Message(evCommand, cmCascade));
        Run();
        // The back-most window at the top left, each window in front one step further.
        for (int i = 0; i < c.count; ++i) {
            const int step = c.count - 1 - i;
            EXPECT_EQ(windows[static_cast<std::size_t>(i)]->GetBounds(),
                      (Rect{step, step, 80, 23}));
        }
        for (Window* w : windows)
            w->Close();
        Run();
    }
    // Windows that are not tileable, or hidden, stay where they are.
    Window* fixed = app->InsertWindow(std::make_unique<Window>(Rect{5, 5, 25, 12}, "fixed", 0));
    Window* hidden = Open({1, 1, 30, 10}, 0);
    hidden->Hide();
    Window* tiled = Open({2, 2, 22, 9}, 1);
    app->Tile();
    EXPECT_EQ(fixed->GetBounds(), (Rect{5, 5, 25, 12}));
    EXPECT_EQ(hidden->GetBounds(), (Rect{1, 1, 30, 10}));
    EXPECT_EQ(tiled->GetBounds(), Desk()->GetExtent());
}

TEST_F(WindowTest, TilingManyWindowsStaysOnTheScreen) {
    // More windows than tiles of the minimum size (16 x 6) fit: no tile is narrower or
    // lower than that (than the desktop, where it is lower), none starts off the desktop
    // or reaches past its right edge, nor past its bottom where a window of the minimum
    // height fits, and there are no more columns than fit side by side.
    const struct {
        int count;
        Point desktop;
    } cases[] = {{28, {80, 23}}, {9, {40, 10}}, {5, {20, 23}}, {3, {80, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " on " + std::to_string(c.desktop.x) + "x" +
                     std::to_string(c.desktop.y));
        term.Resize({c.desktop.x, c.desktop.y + 2});
        Run();
        ASSERT_EQ(Desk()->Size(), c.desktop);
        std::vector<Window*> windows;
        for (int i = 0; i < c.count; ++i)
            windows.push_back(Open({0, 0, 16, 6}, i + 1));
        app->Tile();
        int columnsSeen = 0, lastX = -1;
        for (Window* w : windows) {
            const Rect b = w->GetBounds();
            EXPECT_GE(b.Width(), Window::MinSize.x);
            EXPECT_GE(b.Height(), std::min(Window::MinSize.y, c.desktop.y));
            EXPECT_GE(b.a.x, 0);
            EXPECT_GE(b.a.y, 0);
            EXPECT_LE(b.b.x, c.desktop.x);
            if (c.desktop.y >= Window::MinSize.y) {
                EXPECT_LE(b.b.y, c.desktop.y);
            }
            if (b.a.x != lastX) {
                ++columnsSeen;
                lastX = b.a.x;
            }
        }
        EXPECT_LE(columnsSeen * Window::MinSize.x, c.desktop.x);
        for (Window* w : windows)
            w->Close();
        Run();
    }
}

TEST_F(WindowTest, NextPreviousAndNumbersSelectWindows) {
    Window* w1 = Open({0, 0, 30, 10}, 1);
    Window* w2 = Open({5, 2, 35, 12}, 2);
    Window* w3 = Open({10, 4, 40, 14}, 3);
    EXPECT_EQ(Desk()->Current(), w3);
    const struct {
        KeyCode key;
        std::uint8_t shift;
        Window* expected;
    } steps[] = {{kbF6, 0, w2},      {kbF6, 0, w1},   {kbF6, 0, w3},   {kbShiftF6, 0, w1},
                 {kbShiftF6, 0, w2}, {kbAlt3, 0, w3}, {kbAlt1, 0, w1}, {kbAlt9, 0, w1}};
    for (const auto& s : steps) {
        Key(s.key, s.shift);
        Run();
        EXPECT_EQ(Desk()->Current(), s.expected);
        EXPECT_EQ(Desk()->Children().back().get(), s.expected);  // and in front
        EXPECT_TRUE(s.expected->GetState(state::Active));
    }
    // The number in the frame: right of the title row, left of the zoom icon.
    EXPECT_EQ(term.CharAt(30 - 7, 1), '1');
}

TEST_F(WindowTest, NextAndPreviousAskOnlyViewsThatValidateOnLeaving) {
    // Like an editor with unsaved text: it answers every question but the first with
    // a question of its own (counted here) and a refusal.
    class Asking : public View {
      public:
        Asking(const Rect& r, int& a) : View(r), asked(a) { options |= option::Selectable; }
        bool Valid(Command c) override {
            if (c == cmValid) return true;
            ++asked;
            return false;
        }
        int& asked;
    };
    int asked = 0;
    Window* w1 = Open({0, 0, 30, 10}, 1);
    Window* w2 = Open({5, 2, 35, 12}, 2);
    auto* inner = w2->Insert(std::make_unique<Asking>(Rect{1, 1, 29, 9}, asked));
    inner->Select();
    const struct {
        const char* name;
        KeyCode key;
        Window* expected;
    } steps[] = {{"F6 leaves the asking window", kbF6, w1},
                 {"Shift+F6 comes back", kbShiftF6, w2},
                 {"Shift+F6 leaves it again", kbShiftF6, w1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Key(s.key);
        Run();
        EXPECT_EQ(Desk()->Current(), s.expected);
        EXPECT_EQ(asked, 0);
    }
    // A view that asks for it is asked, and its refusal keeps the window in front.
    Key(kbShiftF6);
    Run();
    ASSERT_EQ(Desk()->Current(), w2);
    inner->options |= option::Validate;
    w2->options |= option::Validate;
    Key(kbF6);
    Run();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Desk()->Current(), w2);
}

TEST_F(WindowTest, ACutTitleLeavesABlankBeforeTheNumber) {
    // Narrow windows, as Tile makes them: the title is cut so that the blank after it,
    // the number and the zoom icon each keep their own cells, in the active frame (the
    // number left of the zoom icon) and in the inactive one (the number in the corner).
    for (const int width : {23, 24, 26, 31}) {
        SCOPED_TRACE(width);
        Window* back = Open({0, 0, width, 6}, 1, "/home/ada/src/a-long-file-name.asm");
        Window* front = Open({40, 0, 40 + width, 6}, 2, "/home/ada/src/a-long-file-name.asm");
        Run();
        for (Window* w : {front, back}) {
            const Point corner = w->MakeGlobal({0, 0});
            const std::string top = Text(corner.x, corner.y, width);
            const bool active = w == front;
            const std::size_t number = static_cast<std::size_t>(active ? width - 7 : width - 3);
            SCOPED_TRACE(active ? "active" : "inactive");
            EXPECT_EQ(top[number], active ? '2' : '1');
            EXPECT_EQ(top[number - 1], active ? ' ' : '\xC4');
            EXPECT_NE(top.find(" /home"), std::string::npos);
        }
        app->GetDesktop()->Remove(front).reset();
        app->GetDesktop()->Remove(back).reset();
    }
}

TEST_F(WindowTest, CloseAsksValidAndFreesTheWindowAfterTheEvent) {
    class Guarded : public Window {
      public:
        Guarded(bool& a, bool& d) : Window(Rect{0, 0, 30, 10}, "G", 1), allow(a), destroyed(d) {}
        ~Guarded() override { destroyed = true; }
        bool Valid(Command c) override { return c != cmClose || allow; }
        bool& allow;
        bool& destroyed;
    };
    bool allow = false, destroyed = false;
    Window* w = app->InsertWindow(std::make_unique<Guarded>(allow, destroyed));
    Key(kbAltF3);
    Run();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Desk()->Current(), w);
    allow = true;
    // The close icon: press and release over "[■]" at columns 2..4 of the title row.
    term.PushMouse(InputKind::MouseDown, 3, 1);
    term.PushMouse(InputKind::MouseUp, 3, 1, 0);
    Run();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Desk()->Current(), nullptr);
    EXPECT_EQ(term.CharAt(0, 1), Desktop::DefaultPattern);
}

// The running loop frees a window closed by one event before it waits for the next: a
// long session does not keep every window it closed.
TEST_F(WindowTest, TheRunningLoopFreesAClosedWindowBeforeItWaits) {
    class Counted : public Window {
      public:
        explicit Counted(bool& d) : Window(Rect{0, 0, 30, 10}, "C", 1), destroyed(d) {}
        ~Counted() override { destroyed = true; }
        bool& destroyed;
    };
    bool destroyed = false;
    app->InsertWindow(std::make_unique<Counted>(destroyed));
    bool freedWhenIdle = false;
    app->onIdle = [&] { freedWhenIdle = destroyed; };
    Key(kbAltF3);
    app->Run();  // ends when the input runs dry
    app->onIdle = nullptr;
    EXPECT_TRUE(freedWhenIdle);
}

TEST_F(WindowTest, InsertWindowRefusesAnInvalidWindow) {
    class Broken : public Window {
      public:
        using Window::Window;
        bool Valid(Command c) override { return c != cmValid; }
    };
    EXPECT_EQ(app->InsertWindow(std::make_unique<Broken>(Rect{0, 0, 20, 8}, "", 0)), nullptr);
    EXPECT_EQ(Desk()->Children().size(), 1u);  // the background only
}

}  // namespace

namespace {

TEST_F(WindowTest, OnlyTheSelectedWindowIsActive) {
    auto hidden = std::make_unique<Window>(Rect{0, 0, 30, 10}, "hidden", 0);
    hidden->Hide();
    Window* h = app->InsertWindow(std::move(hidden));
    EXPECT_FALSE(h->GetState(state::Active));
    EXPECT_FALSE(h->GetFrame()->GetState(state::Active));
    Window* a = Open({0, 0, 30, 10}, 1);
    Window* b = Open({5, 2, 35, 12}, 2);
    EXPECT_FALSE(a->GetState(state::Active));
    EXPECT_TRUE(b->GetState(state::Active));
    EXPECT_FALSE(h->GetState(state::Active));
    h->Show();
    h->Select();
    EXPECT_TRUE(h->GetState(state::Active));
    EXPECT_FALSE(b->GetState(state::Active));
}

TEST_F(WindowTest, HidingTheSelectedWindowSelectsTheNextOne) {
    Window* back = Open({0, 0, 30, 10}, 1);
    Window* front = Open({5, 2, 35, 12}, 2);
    front->Hide();
    EXPECT_EQ(Desk()->Current(), back);
    EXPECT_TRUE(back->GetState(state::Active));
    EXPECT_FALSE(front->GetState(state::Active));
    // Next skips the hidden window; Alt+2 does not find it.
    Key(kbF6);
    Key(kbAlt2);
    Run();
    EXPECT_EQ(Desk()->Current(), back);
    front->Show();
    front->Select();
    EXPECT_EQ(Desk()->Current(), front);
}

}  // namespace
