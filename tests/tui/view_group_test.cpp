// Views and groups: clipping to what is exposed, palettes, focus chain and event phases.

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/frame.h"
#include "tui/window.h"
#include "tui_fixture.h"

using namespace tui;

namespace {

// Fills itself with one character in palette index 1.
class Fill : public View {
  public:
    Fill(const Rect& r, char c) : View(r), ch(c) {}
    void Draw() override {
        DrawBuffer b(size_.x);
        b.MoveChar(0, static_cast<std::uint8_t>(ch), MapColor(1), size_.x);
        WriteLine(0, 0, size_.x, size_.y, b);
    }
    char ch;
};

// Records the events it sees, in a shared log.
class Recorder : public View {
  public:
    Recorder(const Rect& r, std::string n, std::vector<std::string>& l, bool consume = false)
        : View(r), name(std::move(n)), log(l), consumes(consume) {
        options |= option::Selectable;
    }
    void HandleEvent(Event& event) override {
        View::HandleEvent(event);
        if (event.what == evKeyDown) {
            log.push_back(name);
            if (consumes) ClearEvent(event);
        }
    }
    std::string name;
    std::vector<std::string>& log;
    bool consumes;
};

class ViewTest : public tuitest::TuiTest {};

TEST_F(ViewTest, DrawingIsClippedToTheExposedParts) {
    Desktop* desk = app->GetDesktop();
    auto* back = desk->Insert(std::make_unique<Fill>(Rect{0, 0, 10, 3}, 'B'));
    desk->Insert(std::make_unique<Fill>(Rect{4, 1, 8, 2}, 'F'));
    // The back view draws again: the front view's cells must stay.
    back->DrawView();
    Run();
    EXPECT_EQ(Text(0, 1, 10), "BBBBBBBBBB");
    EXPECT_EQ(Text(0, 2, 10), "BBBBFFFFBB");
    EXPECT_EQ(Text(0, 3, 10), "BBBBBBBBBB");
    // Writing beyond a view's own bounds never reaches the screen.
    back->WriteStr(8, 0, "XXXXXX", 1);
    Run();
    EXPECT_EQ(Text(8, 1, 4), "XX\xB0\xB0");
    // Hidden: what was behind shows again.
    back->Hide();
    Run();
    EXPECT_EQ(Text(0, 1, 4), "\xB0\xB0\xB0\xB0");
}

TEST_F(ViewTest, OwnersClipTheirSubviews) {
    auto win = std::make_unique<Window>(Rect{10, 5, 30, 12}, "W", 1);
    auto* inner = win->Insert(std::make_unique<Fill>(Rect{15, 2, 40, 4}, 'i'));
    app->InsertWindow(std::move(win));
    inner->DrawView();
    Run();
    // The window spans columns 10..29; its row 2 is screen row 1 + 5 + 2.
    EXPECT_EQ(Text(25, 8, 5), "iiiii");
    EXPECT_NE(term.CharAt(30, 8), 'i');
    EXPECT_NE(term.CharAt(25, 10), 'i');
    // The rest of the interior is the frame's: blanks, not the desktop behind.
    EXPECT_EQ(Text(11, 10, 14), std::string(14, ' '));
}

TEST_F(ViewTest, ShadowDarkensWhatLiesBehind) {
    app->InsertWindow(std::make_unique<Window>(Rect{10, 5, 30, 12}, "W", 1));
    Run();
    // Right of the window from its second row, and below it shifted by two.
    EXPECT_EQ(term.AttrAt(30, 7), 0x08);
    EXPECT_EQ(term.AttrAt(31, 7), 0x08);
    EXPECT_EQ(term.AttrAt(30, 6), DefaultAppPalette[0]);
    EXPECT_EQ(term.AttrAt(12, 13), 0x08);
    EXPECT_EQ(term.AttrAt(11, 13), DefaultAppPalette[0]);
    EXPECT_EQ(term.CharAt(12, 13), Desktop::DefaultPattern);
}

TEST_F(ViewTest, AWindowShownAgainDrawsItsShadow) {
    // Hidden windows are shown again (the clipboard window); the shadow falls outside
    // the window, on the desktop.
    Window* w = app->InsertWindow(std::make_unique<Window>(Rect{10, 5, 30, 12}, "W", 1));
    w->Hide();
    Run();
    ASSERT_EQ(term.AttrAt(30, 7), DefaultAppPalette[0]);
    w->Show();
    Run();
    EXPECT_EQ(term.AttrAt(30, 7), 0x08);
    EXPECT_EQ(term.AttrAt(31, 11), 0x08);
    EXPECT_EQ(term.AttrAt(12, 13), 0x08);
}

TEST_F(ViewTest, PaletteIndicesMapThroughOwnersToTheApplication) {
    struct Case {
        const char* name;
        WindowColors colors;
        int entry;  // application entry of the active frame
    } cases[] = {{"blue", WindowColors::Blue, 9},
                 {"cyan", WindowColors::Cyan, 17},
                 {"gray", WindowColors::Gray, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<Window>(Rect{0, 0, 20, 6}, "T", 0);
        w->colors = c.colors;
        Window* win = app->InsertWindow(std::move(w));
        Run();
        EXPECT_EQ(win->GetFrame()->MapColor(3), DefaultAppPalette[c.entry - 1]);
        EXPECT_EQ(term.AttrAt(0, 1), DefaultAppPalette[c.entry - 1]);  // top-left corner
        EXPECT_EQ(term.CharAt(0, 1), 0xC9);                            // double line: active
        win->Close();
        Run();
    }
    // Dialog groups: a button's default face (its index 2 = dialog entry 11).
    struct DCase {
        const char* name;
        DialogColors colors;
        int first;
    } dcases[] = {{"gray", DialogColors::Gray, GrayDialogEntry},
                  {"blue", DialogColors::Blue, BlueDialogEntry},
                  {"cyan", DialogColors::Cyan, CyanDialogEntry}};
    for (const DCase& c : dcases) {
        SCOPED_TRACE(c.name);
        auto d = std::make_unique<Dialog>(Rect{0, 0, 30, 8}, "D");
        d->dialogColors = c.colors;
        auto* b = d->Insert(
            std::make_unique<Button>(Rect{2, 2, 12, 4}, "O~K~", cmOK, buttonflag::Default));
        Window* inserted = app->InsertWindow(std::move(d));
        // Button index 2 = dialog entry 11 = application entry first + 10.
        EXPECT_EQ(b->MapColor(2), DefaultAppPalette[c.first + 10 - 1]);
        inserted->Close();
        Run();
    }
    // An index beyond a palette shows the error attribute.
    Window w(Rect{0, 0, 20, 6}, "T", 0);
    EXPECT_EQ(w.GetFrame()->MapColor(9), ErrorAttribute);
}

TEST_F(ViewTest, TabAndShiftTabFollowInsertionOrderAndSkipUnselectable) {
    std::vector<std::string> log;
    auto w = std::make_unique<Window>(Rect{0, 0, 40, 10}, "W", 1);
    auto* a = w->Insert(std::make_unique<Recorder>(Rect{1, 1, 5, 2}, "a", log));
    auto* b = w->Insert(std::make_unique<Recorder>(Rect{1, 2, 5, 3}, "b", log));
    auto* skip = w->Insert(std::make_unique<Recorder>(Rect{1, 3, 5, 4}, "x", log));
    skip->options &= static_cast<std::uint16_t>(~option::Selectable);
    auto* c = w->Insert(std::make_unique<Recorder>(Rect{1, 4, 5, 5}, "c", log));
    Window* win = app->InsertWindow(std::move(w));
    EXPECT_EQ(win->Current(), c);  // the last inserted selectable view
    a->Focus();
    EXPECT_TRUE(a->GetState(state::Focused));
    const struct {
        KeyCode key;
        View* expected;
    } steps[] = {{kbTab, b}, {kbTab, c}, {kbTab, a}, {kbShiftTab, c}, {kbShiftTab, b}};
    for (const auto& s : steps) {
        Key(s.key);
        Run();
        EXPECT_EQ(win->Current(), s.expected);
        EXPECT_TRUE(s.expected->GetState(state::Focused));
    }
    EXPECT_FALSE(a->GetState(state::Focused));
}

TEST_F(ViewTest, FocusedEventsPassPreFocusedAndPostPhasesInOrder) {
    std::vector<std::string> log;
    auto w = std::make_unique<Window>(Rect{0, 0, 40, 10}, "W", 1);
    auto* post = w->Insert(std::make_unique<Recorder>(Rect{1, 1, 5, 2}, "post", log));
    post->options |= option::PostProcess;
    auto* pre = w->Insert(std::make_unique<Recorder>(Rect{1, 2, 5, 3}, "pre", log));
    pre->options |= option::PreProcess;
    auto* focused = w->Insert(std::make_unique<Recorder>(Rect{1, 3, 5, 4}, "focused", log));
    w->Insert(std::make_unique<Recorder>(Rect{1, 4, 5, 5}, "other", log))->options = 0;
    app->InsertWindow(std::move(w));
    focused->Focus();
    Key('q');
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));

    // A view that consumes the key ends the journey.
    log.clear();
    focused->consumes = true;
    Key('q');
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused"}));
    log.clear();
    pre->consumes = true;
    Key('q');
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"pre"}));
}

TEST_F(ViewTest, ClickSelectsTheWindowUnderTheMouse) {
    Window* w1 = app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 30, 10}, "one", 1));
    Window* w2 = app->InsertWindow(std::make_unique<Window>(Rect{40, 0, 70, 10}, "two", 2));
    EXPECT_EQ(app->GetDesktop()->Current(), w2);
    term.PushMouse(platform::InputKind::MouseDown, 5, 5);
    term.PushMouse(platform::InputKind::MouseUp, 5, 5, 0);
    Run();
    EXPECT_EQ(app->GetDesktop()->Current(), w1);
    EXPECT_TRUE(w1->GetState(state::Active));
    EXPECT_FALSE(w2->GetState(state::Active));
    EXPECT_EQ(term.CharAt(0, 1), 0xC9);   // active: double frame
    EXPECT_EQ(term.CharAt(40, 1), 0xDA);  // passive: single frame
}

TEST_F(ViewTest, DataRecordFollowsInsertionOrder) {
    // Controls with records of 1, 2 and 4 bytes; the dialog's record is their concatenation.
    class Bytes : public View {
      public:
        Bytes(std::size_t n, std::uint8_t seed) : View(Rect{0, 0, 1, 1}), data(n, seed) {}
        std::size_t DataSize() const override { return data.size(); }
        void GetData(std::span<std::uint8_t> r) override {
            std::copy(data.begin(), data.end(), r.begin());
        }
        void SetData(std::span<const std::uint8_t> r) override { data.assign(r.begin(), r.end()); }
        std::vector<std::uint8_t> data;
    };
    Dialog d(Rect{0, 0, 20, 6}, "D");
    auto* one = d.Insert(std::make_unique<Bytes>(1, 1));
    auto* two = d.Insert(std::make_unique<Bytes>(2, 2));
    auto* four = d.Insert(std::make_unique<Bytes>(4, 4));
    ASSERT_EQ(d.DataSize(), 7u);
    std::vector<std::uint8_t> record(7);
    d.GetData(record);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{1, 2, 2, 4, 4, 4, 4}));
    const std::vector<std::uint8_t> in{9, 8, 7, 6, 5, 4, 3};
    d.SetData(in);
    EXPECT_EQ(one->data, (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(two->data, (std::vector<std::uint8_t>{8, 7}));
    EXPECT_EQ(four->data, (std::vector<std::uint8_t>{6, 5, 4, 3}));
}

}  // namespace
