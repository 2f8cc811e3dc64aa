// List boxes: keys and the mouse move the focus, the scroll bar follows and leads.

#include "tui/list_viewer.h"

#include <gtest/gtest.h>

#include "dialog_host.h"
#include "tui/scroll_bar.h"

using namespace tui;

namespace {

class ListBoxTest : public tuitest::DialogTest {
  protected:
    static constexpr int TypeAheadPause = static_cast<int>(ListViewer::TypeAheadPauseMs);
    void SetUp() override {
        // The bar comes first because the list takes its pointer. It fills column 22, just right
        // of the list's columns 2 to 21, and both cover rows 2 to 6, so five items show.
        bar = dialog->Insert(std::make_unique<ScrollBar>(Rect(22, 2, 23, 7)));
        list = dialog->Insert(std::make_unique<ListBox>(Rect(2, 2, 22, 7), bar));
        std::vector<std::string> items;
        for (int i = 0; i < 20; ++i)
            items.push_back("item " + std::to_string(i));
        list->NewList(items);
        Start();
    }
    // Borrowed pointers: the dialog received both views as unique_ptr.
    ScrollBar* bar = nullptr;
    ListBox* list = nullptr;
};

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll) {
    Key(kbDown);
    Key(kbDown);
    Run();
    EXPECT_EQ(list->Focused(), 2);
    Key(kbPgDn);
    Run();
    // A page is the five visible rows: 2 + 5 = 7. The list scrolls only until item 7 is on its
    // last row, so the top is 7 - 4 = 3.
    EXPECT_EQ(list->Focused(), 7);
    EXPECT_EQ(list->TopItem(), 3);
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_NE(Row(At(0, 2 + 4).y).find("item 7"), std::string::npos);
    Key(kbCtrlPgDn);
    Run();
    EXPECT_EQ(list->Focused(), 19);
    Key(kbCtrlPgUp);
    Key(kbUp);  // stays at the top
    Run();
    EXPECT_EQ(list->Focused(), 0);
    EXPECT_EQ(list->TopItem(), 0);
}

TEST_F(ListBoxTest, MouseAndScrollBar) {
    Click(5, 4);  // third visible row
    EXPECT_EQ(list->Focused(), 2);
    // The scroll bar's lower arrow moves the focus one down.
    Click(22, 6);
    EXPECT_EQ(list->Focused(), 3);
    const Point p = At(5, 4);
    term.PushEvent({platform::InputKind::MouseWheel, 0, 0, 0, p.x, p.y, 1});
    Run();
    // One wheel step moves the focus three items, 3 + 3 = 6.
    EXPECT_EQ(list->Focused(), 6);
}

TEST_F(ListBoxTest, ADoubleClickChoosesAnItemAndSpaceDoesNot) {
    int chosen = -1;
    // An invisible view that listens for the broadcast. The sender travels in infoPtr, so the item
    // is read from the list while the message is being handled.
    struct Watch : View {
        explicit Watch(int& c) : View(Rect(0, 0, 0, 0)), chosen(c) {}
        void HandleEvent(Event& e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected)
                chosen = static_cast<ListViewer*>(e.message.infoPtr)->Focused();
        }
        int& chosen;
    };
    dialog->Insert(std::make_unique<Watch>(chosen));
    list->Focus();
    Click(5, 3, true);
    EXPECT_EQ(chosen, 1);
    Key(kbDown);
    Key(kbSpace);
    Run();
    EXPECT_EQ(list->Focused(), 2);
    // The focus is on item 2 by now, so a broadcast sent by Space would have changed the 1 left by
    // the double click.
    EXPECT_EQ(chosen, 1) << "Space chose the focused item";
}

TEST_F(ListBoxTest, TypingMovesTheFocusToTheFirstItemBeginningWithIt) {
    // Each key is (character or key code, milliseconds since the one before).
    struct Press {
        KeyCode key;
        int pause;
    };
    // The 100 ms gaps lie within the pause, so "b", "R" search for "bR" and find Bravo.asm. One
    // millisecond over the pause, "r" stands alone and finds readme.txt.
    const struct {
        const char* name;
        std::vector<Press> keys;
        int focused;
    } cases[] = {
        {"one letter, either case", {{'b', 0}}, 1},
        {"letters typed together", {{'b', 0}, {'R', 100}}, 2},
        {"a letter that goes on no name starts anew", {{'b', 0}, {'z', 100}}, 6},
        {"Space is a character of the name", {{'m', 0}, {'y', 100}, {' ', 100}}, 4},
        {"nothing begins so: the focus stays", {{'x', 0}}, 0},
        {"a pause starts anew", {{'b', 0}, {'r', TypeAheadPause + 1}}, 5},
        {"another key starts anew", {{'b', 0}, {kbDown, 100}, {'r', 100}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list puts the focus back on item 0; the row expecting 0 relies on this, as the row
        // before it ends on 4.
        list->NewList({"Alpha.asm", "beta.asm", "Bravo.asm", "main.asm", "my file.asm",
                       "readme.txt", "Zulu/"});
        now += 10 * TypeAheadPause;  // nothing typed before
        for (const Press& p : c.keys) {
            now += p.pause;
            Key(p.key);
            // Each key is handled before the clock moves on; queued together, they would all be
            // seen at the last time.
            Run();
        }
        EXPECT_EQ(list->Focused(), c.focused);
    }
}

}  // namespace
