// The whole IDE on terminals from one cell up: every size draws (clipped) without a
// crash, windows opened there are usable, and growing back restores the layout that
// was, a zoomed window zoomed again.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ide/commands/commands.h"
#include "ide/editor/editor_globals.h"
#include "ide/shell/settings_part.h"
#include "ide/shell/window_registry.h"
#include "tests/ide/editor/windows_fixture.h"
#include "tests/ide/shell/editing_hooks.h"
#include "tests/ide/shell/ide_test_app.h"
#include "tests/support/ide_globals.h"
#include "tui/desktop.h"
#include "tui/keys.h"

namespace tui {
// Rects in failure messages.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.a.x << "," << r.a.y << ")-(" << r.b.x << "," << r.b.y << ")";
}
}  // namespace tui

namespace ide {
namespace {

using editor::EditorWindow;

class TinyScreenTest : public idetest::IdeTest {
  protected:
    void SetUp() override {
        IdeTest::SetUp();
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        dir.Write("a.asm", "org 100h\r\nlda #1\r\n");
    }
    void TearDown() override {
        app.reset();
        testsupport::ResetIdeGlobals();
        std::filesystem::current_path(here_);
    }
    // The bounds of every view of the application, depth first.
    static void Layout(const tui::View& view, std::vector<tui::Rect>& out) {
        out.push_back(view.GetBounds());
        if (const auto* group = dynamic_cast<const tui::Group*>(&view))
            for (const auto& child : group->Children())
                Layout(*child, out);
    }
    std::vector<tui::Rect> Layout() const {
        std::vector<tui::Rect> out;
        Layout(*app, out);
        return out;
    }

    editor::testing::Scratch dir;

  private:
    std::filesystem::path here_;
};

TEST_F(TinyScreenTest, EverySizeDrawsAndGrowingBackRestoresTheLayout) {
    Start(idetest::EditingHooks());
    Key(tui::kbF3);
    Type(dir.File("a.asm"));
    Key(tui::kbEnter);
    Type("; typed ");
    Key(tui::kbF5);  // zoomed
    Run();
    SendCommand(cmNew);
    Run();
    Type("draft");
    Key(tui::kbCtrlF5);  // moved and made smaller: a layout of its own
    Key(tui::kbRight);
    Key(tui::kbUp, platform::shift::LeftShift);
    Key(tui::kbLeft, platform::shift::LeftShift);
    Key(tui::kbEnter);
    Run();
    const auto windows = EditorWindows();
    ASSERT_EQ(windows.size(), 3u);  // the clipboard, a.asm, the new one
    ASSERT_TRUE(windows[1]->IsZoomed());
    ASSERT_FALSE(windows[2]->IsZoomed());
    const std::vector<tui::Rect> layout = Layout();

    for (int columns = 1; columns <= 24; ++columns) {
        for (int rows = 1; rows <= 12; ++rows) {
            SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
            term.Resize({columns, rows});
            Run();
            // The program follows the terminal: its screen and its own bounds are the
            // terminal's size.
            ASSERT_EQ(app->ScreenSize(), (tui::Point{columns, rows}));
            ASSERT_EQ(app->Size(), (tui::Point{columns, rows}));
        }
    }
    // Grown back in steps, as a user drags a terminal's corner.
    for (const platform::ScreenSize size : {platform::ScreenSize{1, 25}, {40, 3}, {80, 25}}) {
        term.Resize(size);
        Run();
    }
    EXPECT_TRUE(windows[1]->IsZoomed());
    EXPECT_EQ(Layout(), layout);

    // A window opened on a one-column terminal works when the terminal grows.
    term.Resize({1, 25});
    Run();
    SendCommand(cmNew);
    Run();
    Type("x");
    Run();
    term.Resize({80, 25});
    Run();
    const auto after = EditorWindows();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[3]->fileEditor->Text(), (std::vector<std::uint8_t>{'x'}));
    EXPECT_GE(after[3]->fileEditor->Size().x, 1);
    EXPECT_GE(after[3]->fileEditor->Size().y, 1);
}

}  // namespace
}  // namespace ide
