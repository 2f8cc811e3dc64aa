// Menu bar and status line: opening with F10, Alt+letter and the mouse, moving through
// menus and sub-menus, accelerators, greyed items, hidden status keys.

#include <gtest/gtest.h>

#include "tui/menu_bar.h"
#include "tui/status_line.h"
#include "tui_fixture.h"

using namespace tui;

namespace {

constexpr Command cmA = 100, cmB = 101, cmC = 102, cmSub1 = 103, cmSub2 = 104, cmEditX = 110;

class MenuTest : public tuitest::TuiTest {
  protected:
    MenuTest() {
        std::vector<MenuItem> menus = {
            MenuItem::SubMenu("~F~ile",
                              {
                                  MenuItem::Item("~O~pen...", cmA, kbF3, "F3"),
                                  MenuItem::Item("~S~ave", cmB, kbF2, "F2"),
                                  MenuItem::Separator(),
                                  MenuItem::SubMenu("~E~nvironment",
                                                    {
                                                        MenuItem::Item("~P~references...", cmSub1),
                                                        MenuItem::Item("~E~ditor...", cmSub2),
                                                    }),
                                  MenuItem::Item("E~x~it", cmQuit, kbAltX, "Alt+X"),
                              }),
            MenuItem::SubMenu("~E~dit", {MenuItem::Item("~C~ut", cmEditX, kbShiftDel, "Shift+Del"),
                                         MenuItem::Item("C~l~ear", cmC)}),
        };
        app->SetMenuBar(std::make_unique<MenuBar>(Rect{0, 0, 80, 1}, std::move(menus)));
        Run();
        bar = app->GetMenuBar();
    }
    // Runs the queued keys; the menu returns when the input has run dry.
    std::vector<Command> Commands() {
        Run();
        return app->commands;
    }
    std::uint8_t Menu(int n) {
        return DefaultAppPalette[static_cast<std::size_t>(n)];
    }  // entry n+1

    MenuBar* bar = nullptr;
};

TEST_F(MenuTest, BarShowsItemsWithHotLettersInMenuColours) {
    EXPECT_EQ(Text(0, 0, 14), "  File  Edit  ");
    EXPECT_EQ(term.AttrAt(1, 0), Menu(1));  // normal: entry 2
    EXPECT_EQ(term.AttrAt(2, 0), Menu(3));  // hot letter F: entry 4
    EXPECT_EQ(term.AttrAt(3, 0), Menu(1));
}

TEST_F(MenuTest, KeyboardPathsChooseTheRightCommand) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        std::vector<Command> expected;
    } cases[] = {
        {"F10 Enter Enter", {kbF10, kbEnter, kbEnter}, {cmMenu, cmA}},
        {"F10 Down Down Enter", {kbF10, kbDown, kbDown, kbEnter}, {cmMenu, cmB}},
        {"Alt+F hot letter", {kbAltF, 's'}, {cmB}},
        {"Alt+E then Enter", {kbAltE, kbEnter}, {cmEditX}},
        {"Right wraps to the next menu", {kbAltF, kbRight, kbDown, kbEnter}, {cmC}},
        {"Left wraps around", {kbAltF, kbLeft, kbEnter}, {cmEditX}},
        {"Down skips the separator", {kbAltF, kbDown, kbDown, kbEnter, kbEnter}, {cmSub1}},
        {"Up wraps to the last item", {kbAltF, kbUp, kbEnter}, {cmQuit}},
        {"sub-menu by hot letter", {kbAltF, 'e', 'e'}, {cmSub2}},
        {"sub-menu by Right", {kbAltF, kbUp, kbUp, kbRight, kbEnter}, {cmSub1}},
        {"Esc leaves the sub-menu, then the menu", {kbAltF, 'e', kbEsc, kbEsc, kbEsc}, {}},
        {"Alt+letter switches menus", {kbAltF, kbAltE, kbDown, kbEnter}, {cmC}},
        {"accelerator", {kbF3}, {cmA}},
        {"accelerator while a menu is open", {kbAltE, kbF2}, {cmB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->commands.clear();
        for (KeyCode k : c.keys)
            Key(k);
        EXPECT_EQ(Commands(), c.expected);
        EXPECT_EQ(bar->Current(), -1);
        EXPECT_TRUE(bar->OpenBoxes().empty());
    }
}

TEST_F(MenuTest, DropDownShowsItemsKeyTextsAndGreyedItems) {
    app->DisableCommand(cmB);
    Run();
    std::vector<std::string> rows;
    std::vector<std::uint8_t> attrs;
    app->onIdle = [&] {
        if (!rows.empty() || bar->OpenBoxes().empty()) return;
        for (int y = 0; y < 9; ++y) {
            std::string r;
            for (int x = 0; x < 30; ++x)
                r.push_back(static_cast<char>(app->ScreenAt(x, y).ch));
            rows.push_back(r);
        }
        attrs = {app->ScreenAt(3, 2).attr, app->ScreenAt(3, 3).attr, app->ScreenAt(4, 3).attr,
                 app->ScreenAt(3, 4).attr, app->ScreenAt(1, 0).attr};
    };
    Key(kbAltF);
    Run();
    ASSERT_EQ(rows.size(), 9u);
    // The box sits under its title: frame, items, key texts, separator, sub-menu mark.
    // The widest line (name, two blanks, key text) sets the width: 15 inside the frame.
    EXPECT_EQ(rows[1].substr(1, 18), "\xDA" + std::string(15, '\xC4') + "\xBF\xB0");
    EXPECT_EQ(rows[2].substr(1, 17), "\xB3 Open...    F3 \xB3");
    EXPECT_EQ(rows[3].substr(1, 17), "\xB3 Save       F2 \xB3");
    EXPECT_EQ(rows[4].substr(1, 17), "\xC3" + std::string(15, '\xC4') + "\xB4");
    EXPECT_EQ(rows[5].substr(1, 17), "\xB3 Environment \x10 \xB3");
    EXPECT_EQ(rows[6].substr(1, 17), "\xB3 Exit    Alt+X \xB3");
    EXPECT_EQ(rows[7].substr(1, 17), "\xC0" + std::string(15, '\xC4') + "\xD9");
    EXPECT_EQ(attrs[0], Menu(6));  // selected hot letter "O": entry 7
    EXPECT_EQ(attrs[1], Menu(2));  // disabled "S": entry 3, no hot colour
    EXPECT_EQ(attrs[2], Menu(2));
    EXPECT_EQ(attrs[4], Menu(4));  // the open menu's title: selected, entry 5

    // A disabled item cannot be chosen, neither by Enter nor by its accelerator.
    app->onIdle = nullptr;
    app->commands.clear();
    Key(kbAltF);
    Key(kbDown);
    Key(kbEnter);
    Key(kbEsc);
    Key(kbF2);
    EXPECT_EQ(Commands(), std::vector<Command>{});
    // Enabled again: the next idle step broadcasts the change and the item works.
    app->EnableCommand(cmB);
    Key(kbF2);
    EXPECT_EQ(Commands(), std::vector<Command>{cmB});
}

// The terminal narrows while a box is open: the box moves to stay on the screen, as a
// box opened at that size would sit.
TEST_F(MenuTest, AnOpenBoxStaysOnTheScreenWhenTheTerminalNarrows) {
    bool resized = false;
    Rect before, after;
    app->onIdle = [&] {
        if (bar->OpenBoxes().empty()) return;
        if (!resized) {
            before = bar->OpenBoxes().back()->GetBounds();
            term.Resize({20, 25});
            resized = true;
        } else {
            after = bar->OpenBoxes().back()->GetBounds();
        }
    };
    Key(kbAltE);
    Run();
    ASSERT_TRUE(resized);
    ASSERT_GT(before.b.x, 20);  // the Edit box reaches past column 20
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_EQ(after.b.x, 20);
    EXPECT_EQ(after.a.y, before.a.y);
}

TEST_F(MenuTest, ABoxTallerThanTheScreenStaysBelowTheBarAndScrolls) {
    // Fifteen items on a screen of 12 rows: the box hangs from the bar, cut at the
    // bottom (rows 1..11, nine items inside its frame), and scrolls to its current item.
    term.Resize({40, 12});
    Run();
    std::vector<MenuItem> items;
    for (int i = 1; i <= 15; ++i)
        items.push_back(MenuItem::Item("Item " + std::to_string(i), Command(200 + i)));
    std::vector<MenuItem> menus = {MenuItem::SubMenu("~W~indow", std::move(items))};
    app->SetMenuBar(std::make_unique<MenuBar>(Rect{0, 0, 40, 1}, std::move(menus)));
    bar = app->GetMenuBar();
    Run();
    std::vector<Rect> boxes;
    std::vector<std::string> lastRows;
    app->onIdle = [&] {
        if (bar->OpenBoxes().empty()) return;
        boxes.push_back(bar->OpenBoxes().back()->GetBounds());
        lastRows.clear();
        for (int y : {1, 2, 10, 11}) {
            std::string row;
            for (int x = 0; x < 40; ++x)
                row.push_back(static_cast<char>(app->ScreenAt(x, y).ch));
            lastRows.push_back(row);
        }
    };
    const KeyCode altW = AltCodeOf('W');
    Key(altW);   // opens the box on its first item
    Key(kbEnd);  // the last item, scrolled into the box
    Run();       // the box is looked at when the keys have run out
    ASSERT_FALSE(boxes.empty());
    for (const Rect& r : boxes)
        EXPECT_EQ(r, (Rect{1, 1, 12, 12}));
    ASSERT_EQ(lastRows.size(), 4u);
    EXPECT_NE(lastRows[0].find('\x1E'), std::string::npos) << "an arrow tells of items above";
    EXPECT_NE(lastRows[1].find("Item 7"), std::string::npos) << lastRows[1];
    EXPECT_NE(lastRows[2].find("Item 15"), std::string::npos) << lastRows[2];
    EXPECT_EQ(lastRows[3].find('\x1F'), std::string::npos) << "nothing below the last";

    app->onIdle = nullptr;
    app->commands.clear();
    Key(altW);
    Key(kbEnd);
    Key(kbEnter);
    EXPECT_EQ(Commands(), std::vector<Command>{215});
    // A click on a row of the scrolled box chooses the item shown there.
    app->commands.clear();
    Key(altW);
    Key(kbEnd);
    term.PushMouse(platform::InputKind::MouseDown, 3, 3);
    term.PushMouse(platform::InputKind::MouseUp, 3, 3, 0);
    EXPECT_EQ(Commands(), std::vector<Command>{208});
}

TEST_F(MenuTest, MouseOpensAndChooses) {
    using platform::InputKind;
    // Click on "Edit" (columns 7..12), release: the box stays open; click on "Clear".
    term.PushMouse(InputKind::MouseDown, 8, 0);
    term.PushMouse(InputKind::MouseUp, 8, 0, 0);
    term.PushMouse(InputKind::MouseDown, 10, 3);
    term.PushMouse(InputKind::MouseUp, 10, 3, 0);
    EXPECT_EQ(Commands(), std::vector<Command>{cmC});
    // Drag from "File" down to "Save" and release there.
    app->commands.clear();
    term.PushMouse(InputKind::MouseDown, 2, 0);
    term.PushMouse(InputKind::MouseMove, 3, 2);
    term.PushMouse(InputKind::MouseMove, 3, 3);
    term.PushMouse(InputKind::MouseUp, 3, 3, 0);
    EXPECT_EQ(Commands(), std::vector<Command>{cmB});
    // A second press on the open menu's title closes it.
    app->commands.clear();
    term.PushMouse(InputKind::MouseDown, 2, 0);
    term.PushMouse(InputKind::MouseUp, 2, 0, 0);
    term.PushMouse(InputKind::MouseDown, 2, 0);
    term.PushMouse(InputKind::MouseUp, 2, 0, 0);
    Key('o');  // the hot letter of "Open" would choose it if the menu were still open
    EXPECT_EQ(Commands(), std::vector<Command>{});
    EXPECT_TRUE(bar->OpenBoxes().empty());
    // A click outside closes the menu without a command.
    app->commands.clear();
    term.PushMouse(InputKind::MouseDown, 2, 0);
    term.PushMouse(InputKind::MouseUp, 2, 0, 0);
    term.PushMouse(InputKind::MouseDown, 60, 12);
    term.PushMouse(InputKind::MouseUp, 60, 12, 0);
    EXPECT_EQ(Commands(), std::vector<Command>{});
    EXPECT_TRUE(bar->OpenBoxes().empty());
    EXPECT_EQ(Text(0, 1, 3), "\xB0\xB0\xB0");  // the box is gone from the screen
}

TEST_F(MenuTest, StatusLineItemsAndHiddenKeys) {
    EXPECT_EQ(Text(0, 24, 12), " Alt-X Exit ");
    EXPECT_EQ(term.AttrAt(1, 24), Menu(3));  // "Alt-X" in the hot colour
    EXPECT_EQ(term.AttrAt(7, 24), Menu(1));
    const struct {
        KeyCode key;
        Command command;
    } keys[] = {{kbAltX, cmQuit},     {kbAltF3, cmClose}, {kbF5, cmZoom},
                {kbCtrlF5, cmResize}, {kbF6, cmNext},     {kbShiftF6, cmPrev}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.command);
        app->commands.clear();
        Key(k.key);
        EXPECT_EQ(Commands(), std::vector<Command>{k.command});
    }
    // A click on the visible item; a disabled command greys it and does nothing.
    app->commands.clear();
    term.PushMouse(platform::InputKind::MouseDown, 3, 24);
    term.PushMouse(platform::InputKind::MouseUp, 3, 24, 0);
    EXPECT_EQ(Commands(), std::vector<Command>{cmQuit});
    app->DisableCommand(cmQuit);
    app->commands.clear();
    Key(kbAltX);
    EXPECT_EQ(Commands(), std::vector<Command>{});
    EXPECT_EQ(term.AttrAt(1, 24), Menu(2));
}

}  // namespace
