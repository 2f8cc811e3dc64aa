// The colour dialog edits a copy of the palette; OK hands it back, and with it the
// program's views change colour.

#include "tui/color_dialog.h"

#include <gtest/gtest.h>

#include <array>

#include "tui/desktop.h"
#include "tui_fixture.h"

using namespace tui;

namespace {

// A program whose palette is a plain array the test can change.
class PaletteApp : public tuitest::TestApp {
  public:
    using TestApp::TestApp;
    Palette GetPalette() const override { return {colors.data(), colors.size()}; }
    std::array<std::uint8_t, 127> colors = DefaultAppPalette;
};

class ColorDialogTest : public ::testing::Test {
  protected:
    ColorDialogTest() : term({80, 25}) {
        app = std::make_unique<PaletteApp>(term);
        app->SetEndWhenInputExhausted(true);
        app->SetClock([this] { return now; });
        app->Init();
        app->ProcessPending();
    }
    static std::vector<ColorGroup> Groups() {
        return {{"Desktop", DesktopColorItems()},     {"Menus", MenuColorItems()},
                {"GrayDialog", DialogColorItems(32)}, {"BlueDialog", DialogColorItems(64)},
                {"CyanDialog", DialogColorItems(96)}, {"GrayWindow", WindowColorItems(24)},
                {"BlueWindow", WindowColorItems(8)},  {"CyanWindow", WindowColorItems(16)}};
    }
    platform::HeadlessTerminal term;
    std::int64_t now = 1000;
    std::unique_ptr<PaletteApp> app;
};

TEST_F(ColorDialogTest, ItemListsNameTheirPaletteEntries) {
    EXPECT_EQ(DesktopColorItems().front().index, 1);
    EXPECT_EQ(MenuColorItems().size(), 6u);
    EXPECT_EQ(MenuColorItems().back().index, 7);
    const auto dialog = DialogColorItems(96);
    EXPECT_EQ(dialog.front().index, 96);
    for (const auto& item : dialog) {
        EXPECT_GE(item.index, 96);
        EXPECT_LE(item.index, 127);
    }
    EXPECT_EQ(WindowColorItems(8).back().index, 14);
}

TEST_F(ColorDialogTest, ChangingTheDesktopColourShowsOnScreen) {
    // The desktop background is entry 1 (1B: light cyan on blue).
    EXPECT_EQ(term.AttrAt(40, 12), 0x1B);
    auto dialog = std::make_unique<ColorDialog>(Groups(), 127);
    // The group list has the focus on "Desktop"; Tab twice to the foreground selector
    // (past the item list), Right once: foreground 0x0B -> 0x0C.  Then the background
    // selector with Alt+B, Down: background 1 -> 5.  Enter is OK.
    app->Flush();
    term.PushKey(kbTab);
    term.PushKey(kbTab);
    term.PushKey(kbRight);
    term.PushKey(AltCodeOf('b'));
    term.PushKey(kbDown);
    term.PushKey(kbEnter);
    std::array<std::uint8_t, 127> edited = app->colors;
    const Command result = app->ExecuteDialog(std::move(dialog), edited);
    ASSERT_EQ(result, cmOK);
    EXPECT_EQ(edited[0], 0x5C);
    for (std::size_t i = 1; i < edited.size(); ++i)
        ASSERT_EQ(edited[i], app->colors[i]) << i;

    app->colors = edited;
    app->RedrawAll();
    app->Flush();
    EXPECT_EQ(term.AttrAt(40, 12), 0x5C);
}

TEST_F(ColorDialogTest, CancelLeavesThePaletteAlone) {
    auto dialog = std::make_unique<ColorDialog>(Groups(), 127);
    term.PushKey(kbTab);
    term.PushKey(kbTab);
    term.PushKey(kbRight);
    term.PushKey(kbEsc);
    std::array<std::uint8_t, 127> edited = app->colors;
    EXPECT_EQ(app->ExecuteDialog(std::move(dialog), edited), cmCancel);
    EXPECT_EQ(edited, app->colors);
}

TEST_F(ColorDialogTest, ClickingAColourChoosesIt) {
    auto* dialog = app->GetDesktop()->Insert(std::make_unique<ColorDialog>(Groups(), 127));
    std::array<std::uint8_t, 127> colors = DefaultAppPalette;
    dialog->SetData(colors);
    dialog->Focus();
    app->ProcessPending();
    // Foreground colour 6 is the third cell of the second row of the selector at (45,3);
    // background colour 2 the third cell of the first row of the one at (45,9).
    for (const Point cell : {Point{45 + 2 * 3 + 1, 3 + 1}, Point{45 + 2 * 3 + 1, 9}}) {
        const Point p = dialog->MakeGlobal(cell);
        term.PushMouse(platform::InputKind::MouseDown, p.x, p.y);
        term.PushMouse(platform::InputKind::MouseUp, p.x, p.y, 0);
    }
    app->ProcessPending();
    std::array<std::uint8_t, 127> edited{};
    dialog->GetData(edited);
    EXPECT_EQ(edited[0], 0x26);  // the desktop, the item focused at the start
}

TEST_F(ColorDialogTest, ChoosingAnotherGroupAndItemShowsItsColours) {
    // Left open on the desktop (not modal), so the screen can be read while it shows.
    auto* dialog = app->GetDesktop()->Insert(std::make_unique<ColorDialog>(Groups(), 127));
    std::array<std::uint8_t, 127> colors = DefaultAppPalette;
    colors[104 - 1] = 0x4E;  // entry 104: cyan dialog, "Label shortcut"
    dialog->SetData(colors);
    dialog->Focus();
    term.PushKey(kbDown);  // Menus
    term.PushKey(kbDown);  // GrayDialog
    term.PushKey(kbDown);  // BlueDialog
    term.PushKey(kbDown);  // CyanDialog
    term.PushKey(kbTab);   // items
    for (int i = 0; i < 7; ++i)
        term.PushKey(kbDown);  // the 8th item: Label shortcut
    app->ProcessPending();
    EXPECT_EQ(dialog->CurrentIndex(), 104);
    // The sample shows the item's attribute.
    bool sampleFound = false;
    for (int y = 0; y < 25; ++y) {
        const auto x = term.RowText(y).find("Text Text Text");
        if (x != std::string::npos) {
            EXPECT_EQ(term.AttrAt(static_cast<int>(x), y), 0x4E);
            sampleFound = true;
        }
    }
    EXPECT_TRUE(sampleFound);
}

}  // namespace
