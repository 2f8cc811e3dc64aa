// The program loop: one Present per action, double clicks and auto-repeat made from raw
// mouse input, terminal resizes, the command set reaching every view, the DOS shell.

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"
#include "tui/window.h"
#include "tui_fixture.h"

using namespace tui;
using platform::InputKind;

namespace {

// Logs the mouse events it receives.
class MouseLog : public View {
  public:
    explicit MouseLog(const Rect& r) : View(r) { eventMask |= evMouse; }
    void HandleEvent(Event& e) override {
        View::HandleEvent(e);
        if (e.what & evMouse) {
            kinds.push_back(e.what);
            doubles.push_back(e.mouse.doubleClick);
            if (e.what == evMouseDown) {
                // Follow the button like a tracking view does.
                while (MouseEvent(e, evMouseMove | evMouseAuto))
                    kinds.push_back(e.what);
                kinds.push_back(e.what);
            }
            ClearEvent(e);
        }
    }
    std::vector<EventKind> kinds;
    std::vector<bool> doubles;
};

// A selectable log that also takes keys and commands, and keeps where each mouse
// event was.
class KeyAndMouseLog : public View {
  public:
    explicit KeyAndMouseLog(const Rect& r) : View(r) {
        eventMask |= evMouse;
        options |= option::Selectable | option::FirstClick;
    }
    void HandleEvent(Event& e) override {
        if (e.what == evKeyDown || (e.what == evCommand && e.message.command == cmPasteText)) {
            kinds.push_back(e.what);
            ClearEvent(e);
            return;
        }
        View::HandleEvent(e);
        if (e.what & evMouse) {
            kinds.push_back(e.what);
            wheres.push_back(e.mouse.where);
            if (e.what == evMouseDown) {
                while (MouseEvent(e, evMouseMove | evMouseAuto)) {
                    kinds.push_back(e.what);
                    wheres.push_back(e.mouse.where);
                }
                kinds.push_back(e.what);
                wheres.push_back(e.mouse.where);
            }
            ClearEvent(e);
        }
    }
    std::vector<EventKind> kinds;
    std::vector<Point> wheres;
};

class ProgramTest : public tuitest::TuiTest {};

TEST_F(ProgramTest, OnePresentPerAction) {
    const int before = term.PresentCount();
    // Three keys queued at once are one action for the screen.
    Key(kbF6);
    Key(kbF6);
    Key(kbF6);
    Run();
    EXPECT_LE(term.PresentCount(), before + 1);
    // Nothing changed: nothing is presented.
    const int after = term.PresentCount();
    Run();
    EXPECT_EQ(term.PresentCount(), after);
    // A change is presented.
    app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 20, 8}, "x", 1));
    Run();
    EXPECT_EQ(term.PresentCount(), after + 1);
}

TEST_F(ProgramTest, ProcessPendingHandlesAllThatWaitsAndNeverWaits) {
    auto* log = app->GetDesktop()->Insert(std::make_unique<KeyAndMouseLog>(Rect{0, 0, 20, 5}));
    log->Select();
    // A click the status line swallows (no item there) does not end the pass: the key
    // behind it is handled too.
    term.PushMouse(InputKind::MouseDown, 70, 24);
    term.PushMouse(InputKind::MouseUp, 70, 24, 0);
    Key(kbCtrlA);
    // What the idle step posts is handled in the same pass: before the first event, and
    // once the events that waited are handled.
    bool posted = false, postedAfterKey = false;
    app->onIdle = [&] {
        if (!posted) app->PutEvent(Event::Message(evCommand, 300));
        posted = true;
        if (!postedAfterKey && !log->kinds.empty()) {
            app->PutEvent(Event::Message(evCommand, 301));
            postedAfterKey = true;
        }
    };
    Run();
    EXPECT_EQ(log->kinds, std::vector<EventKind>{evKeyDown});
    EXPECT_EQ(app->commands, (std::vector<Command>{300, 301}));
    app->onIdle = nullptr;
    // A button held outside a tracking loop does not repeat however long it is held:
    // only a loop that waits for input measures the time.
    class PressLog : public View {
      public:
        explicit PressLog(const Rect& r) : View(r) { eventMask |= evMouse; }
        void HandleEvent(Event& e) override {
            if (e.what & evMouse) kinds.push_back(e.what);
            View::HandleEvent(e);
        }
        std::vector<EventKind> kinds;
    };
    auto* presses = app->GetDesktop()->Insert(std::make_unique<PressLog>(Rect{30, 0, 50, 5}));
    term.PushMouse(InputKind::MouseDown, 35, 2);
    Run();
    now += 10 * Program::AutoRepeatDelayMs;
    Run();
    EXPECT_EQ(presses->kinds, std::vector<EventKind>{evMouseDown});
    app->GetDesktop()->Remove(presses);
    app->GetDesktop()->Remove(log);
}

TEST_F(ProgramTest, DoubleClicksNeedTheSameButtonPlaceAndTime) {
    struct Case {
        const char* name;
        int secondX;
        std::uint8_t secondButton;
        int delay;
        bool isDouble;
    } cases[] = {
        {"quick, same place", 5, platform::button::Left, 200, true},
        {"too slow", 5, platform::button::Left, Program::DoubleClickMs + 1, false},
        {"moved", 6, platform::button::Left, 100, false},
        {"other button", 5, platform::button::Right, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* log = app->GetDesktop()->Insert(std::make_unique<MouseLog>(Rect{0, 0, 20, 5}));
        now += 10000;
        term.PushMouse(InputKind::MouseDown, 5, 2);
        term.PushMouse(InputKind::MouseUp, 5, 2, 0);
        Run();
        now += c.delay;
        term.PushMouse(InputKind::MouseDown, c.secondX, 2, c.secondButton);
        term.PushMouse(InputKind::MouseUp, c.secondX, 2, 0);
        Run();
        ASSERT_EQ(log->doubles.size(), 2u);
        EXPECT_FALSE(log->doubles[0]);
        EXPECT_EQ(log->doubles[1], c.isDouble);
        app->GetDesktop()->Remove(log);
    }
    // A third quick click is a single click again.
    auto* log = app->GetDesktop()->Insert(std::make_unique<MouseLog>(Rect{0, 0, 20, 5}));
    now += 10000;
    for (int i = 0; i < 3; ++i) {
        term.PushMouse(InputKind::MouseDown, 5, 2);
        term.PushMouse(InputKind::MouseUp, 5, 2, 0);
        Run();
        now += 50;
    }
    EXPECT_EQ(log->doubles, (std::vector<bool>{false, true, false}));
    app->GetDesktop()->Remove(log);
}

TEST_F(ProgramTest, HeldButtonRepeatsAndMovesAreReported) {
    auto* log = app->GetDesktop()->Insert(std::make_unique<MouseLog>(Rect{0, 0, 20, 5}));
    // The clock advances 50 ms on each look; the button comes up after a while.
    int looks = 0;
    app->SetClock([&] {
        now += 50;
        if (++looks == 40) term.PushMouse(InputKind::MouseUp, 7, 2, 0);
        return now;
    });
    term.PushMouse(InputKind::MouseDown, 5, 2);
    term.PushMouse(InputKind::MouseMove, 7, 2);
    term.PushMouse(InputKind::MouseMove, 7, 2);  // no change: not reported
    term.ClearWaits();
    Run();
    // While the button is held, the loop waits for input only until the next repeat is
    // due: never for ever, never longer than the first delay.
    ASSERT_FALSE(term.Waits().empty());
    for (int wait : term.Waits()) {
        EXPECT_GE(wait, 0);
        EXPECT_LE(wait, Program::AutoRepeatDelayMs);
    }
    ASSERT_GE(log->kinds.size(), 4u);
    EXPECT_EQ(log->kinds[0], evMouseDown);
    EXPECT_EQ(log->kinds[1], evMouseMove);
    EXPECT_EQ(log->kinds[2], evMouseAuto);
    EXPECT_EQ(log->kinds.back(), evMouseUp);
    const auto autos = std::count(log->kinds.begin(), log->kinds.end(), evMouseAuto);
    // 40 looks of 50 ms = 2 s: the first repeat after 400 ms, then one every 100 ms.
    EXPECT_GE(autos, 10);
    EXPECT_LE(autos, 20);
}

TEST_F(ProgramTest, AReleaseThatNeverComesIsEndedByTheNextKeyOrPress) {
    // The tracking loop must end at the key or press as if the button had come up
    // where it was, and the key or press must then arrive in its own right.
    const struct {
        const char* name;
        platform::InputEvent next;
        std::vector<EventKind> kinds;
    } cases[] = {
        {"a key", {InputKind::Key, 0x1071, 0}, {evMouseDown, evMouseUp, evKeyDown}},
        {"another button",
         {InputKind::MouseDown, 0, 0, platform::button::Right, 9, 3},
         {evMouseDown, evMouseUp, evMouseDown, evMouseUp}},
        {"the same button again",
         {InputKind::MouseDown, 0, 0, platform::button::Left, 9, 3},
         {evMouseDown, evMouseUp, evMouseDown, evMouseUp}},
        {"a paste", {InputKind::Paste, 0, 0}, {evMouseDown, evMouseUp, evCommand}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* log = app->GetDesktop()->Insert(std::make_unique<KeyAndMouseLog>(Rect{0, 0, 20, 5}));
        now += 10000;
        term.PushMouse(InputKind::MouseDown, 5, 2);
        term.PushEvent(c.next);
        if (c.next.kind == InputKind::MouseDown) term.PushMouse(InputKind::MouseUp, 9, 3, 0);
        Run();
        EXPECT_EQ(log->kinds, c.kinds);
        ASSERT_GE(log->wheres.size(), 2u);
        EXPECT_EQ(log->wheres[1], (Point{5, 2}));  // released where it was held
        app->GetDesktop()->Remove(log);
    }
}

TEST_F(ProgramTest, APressFarPastTheScreenIsAtItsEdge) {
    auto* log = app->GetDesktop()->Insert(std::make_unique<KeyAndMouseLog>(Rect{0, 0, 80, 20}));
    term.PushMouse(InputKind::MouseDown, 99999, 3);
    term.PushMouse(InputKind::MouseUp, 99999, 3, 0);
    Run();
    EXPECT_EQ(log->kinds, (std::vector<EventKind>{evMouseDown, evMouseUp}));
    EXPECT_EQ(log->wheres, (std::vector<Point>{{79, 3}, {79, 3}}));
    app->GetDesktop()->Remove(log);
}

TEST_F(ProgramTest, TerminalResizeRelaysOutTheApplication) {
    Window* w = app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 40, 10}, "x", 1));
    Window* zoomed = app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 80, 23}, "z", 2));
    term.Resize({100, 40});
    Run();
    EXPECT_EQ(app->GetDesktop()->GetBounds(), (Rect{0, 1, 100, 39}));
    EXPECT_EQ(app->GetStatusLine()->GetBounds(), (Rect{0, 39, 100, 40}));
    EXPECT_EQ(app->GetMenuBar()->GetBounds(), (Rect{0, 0, 100, 1}));
    EXPECT_EQ(zoomed->GetBounds(), (Rect{0, 0, 100, 38}));
    EXPECT_EQ(w->GetBounds(), (Rect{0, 0, 50, 17}));  // in proportion
    // The new screen is drawn in full: the status line on the last row, the desktop
    // reaching the right edge.
    EXPECT_EQ(Text(0, 39, 12), " Alt-X Exit ");
    EXPECT_EQ(term.CharAt(99, 39 - 1), 0xD9);  // the resize corner
    // Smaller than the windows: they keep their minimum size.
    term.Resize({20, 8});
    Run();
    EXPECT_EQ(app->GetDesktop()->Size(), (Point{20, 6}));
    EXPECT_GE(w->Size().x, Window::MinSize.x);
    EXPECT_GE(w->Size().y, Window::MinSize.y);
}

TEST_F(ProgramTest, ADialogKeepsItsSizeWhenTheTerminalShrinksAndGrowsBack) {
    // Laid out for its controls, a dialog is never squeezed: a smaller terminal moves it
    // up and left as far as that keeps it on the screen, and a larger one leaves it be.
    auto d = std::make_unique<Dialog>(Rect{20, 6, 58, 17}, "Find");
    auto* b = d->Insert(std::make_unique<Button>(Rect{2, 8, 13, 10}, "O~K~", cmOK, 0));
    Window* dialog = app->InsertWindow(std::move(d));
    const struct {
        const char* name;
        platform::ScreenSize size;
        Rect bounds;
    } steps[] = {
        {"smaller than the dialog", {30, 8}, {0, 0, 38, 11}},
        {"back to the old size", {80, 25}, {0, 0, 38, 11}},
        {"narrower only", {50, 25}, {0, 0, 38, 11}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        term.Resize(s.size);
        Run();
        EXPECT_EQ(dialog->GetBounds(), s.bounds);
        EXPECT_EQ(b->GetBounds(), (Rect{2, 8, 13, 10}));
    }
    // On a screen that holds it, the frame's corners and the button are where they were
    // laid out, none drawn over another.
    EXPECT_EQ(term.CharAt(0, 1), 0xC9);
    EXPECT_EQ(term.CharAt(37, 11), 0xBC);
    EXPECT_NE(Row(1 + 8).substr(2, 11).find("OK"), std::string::npos);
    // A dialog that fits moves only as far as it must.
    Window* small = app->InsertWindow(std::make_unique<Dialog>(Rect{40, 10, 60, 16}, "S"));
    term.Resize({50, 15});
    Run();
    EXPECT_EQ(small->GetBounds(), (Rect{30, 7, 50, 13}));
}

TEST_F(ProgramTest, CommandSetChangesReachEveryView) {
    auto d = std::make_unique<Dialog>(Rect{0, 0, 30, 8}, "D");
    auto* b = d->Insert(std::make_unique<Button>(Rect{2, 2, 12, 4}, "~G~o", 200, 0));
    Window* dialog = app->InsertWindow(std::move(d));
    EXPECT_FALSE(b->GetState(state::Disabled));
    app->DisableCommand(200);
    EXPECT_FALSE(b->GetState(state::Disabled));  // the broadcast comes with the idle step
    Run();
    EXPECT_TRUE(b->GetState(state::Disabled));
    const std::uint8_t disabled = DefaultAppPalette[GrayDialogEntry + 13 - 2];
    EXPECT_EQ(term.AttrAt(1 + 2 + 3, 1 + 2), disabled);
    // A disabled button ignores its hot key.
    app->commands.clear();
    Key(kbAltG);
    Run();
    EXPECT_EQ(app->commands, std::vector<Command>{});
    app->EnableCommand(200);
    Key(kbAltG);
    Run();
    EXPECT_EQ(app->commands, std::vector<Command>{200});
    dialog->Close();
}

TEST_F(ProgramTest, DosShellSuspendsAndRedrawsEverything) {
    app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 30, 10}, "x", 1));
    Run();
    const std::vector<platform::ScreenCell> before = app->Screen();
    const int presents = term.PresentCount();
    app->PutEvent(Event::Message(evCommand, cmDosShell));
    Run();
    EXPECT_EQ(app->shellRuns, 1);
    EXPECT_EQ(term.SuspendCount(), 1);
    EXPECT_FALSE(term.Suspended());
    // Back with a full frame, although nothing changed in the picture.
    EXPECT_GT(term.PresentCount(), presents);
    EXPECT_EQ(app->Screen(), before);
    EXPECT_EQ(term.CharAt(0, 1), 0xC9);
}

TEST_F(ProgramTest, QuitEndsRunWhenEveryViewAgrees) {
    class Refuses : public Window {
      public:
        Refuses(int& asked) : Window(Rect{0, 0, 30, 10}, "x", 1), asked_(asked) {}
        bool Valid(Command c) override {
            if (c == cmQuit) ++asked_;
            return c != cmQuit || asked_ > 1;
        }
        int& asked_;
    };
    int asked = 0;
    app->InsertWindow(std::make_unique<Refuses>(asked));
    Key(kbAltX);  // refused: the loop goes on
    Key(kbAltX);  // accepted
    EXPECT_EQ(app->Run(), cmQuit);
    EXPECT_EQ(asked, 2);
}

}  // namespace
