// The question boxes: their shape, and Yes, No and Esc by key.

#include "ide/settings/warning_box.h"

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/static_text.h"
#include "tui_fixture.h"

namespace ide {
namespace {

// Adds nothing to the shared fixture; it gives these tests their own name. As with the dialogs,
// keys are queued before the box is run.
class WarningBoxTest : public tuitest::TuiTest {};

// Builds each box without running it and checks its frame, text and buttons.
TEST_F(WarningBoxTest, Shapes) {
    // What differs between the boxes. The height of 5, the empty title, the gray colours and the
    // missing close box are common to them and are checked in the loop.
    struct Case {
        WarningKind kind;
        int width;
        const char* text;
        tui::Rect textBounds;
        bool yesDefault;
        std::uint16_t help;
    };
    const Case cases[] = {
        {WarningKind::FileMissing, 27, "File not found.", {6, 2, 25, 3}, false, 57351},
        {WarningKind::DirectoryMissing,
         45,
         "Directory not found. Create it? (Y/n)",
         {4, 2, 42, 3},
         true,
         57352},
        {WarningKind::CreationFailed,
         39,
         "Unable to create directory.",
         {6, 2, 34, 3},
         true,
         57353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto box = MakeWarningBox(c.kind);
        EXPECT_EQ(box->Size(), (tui::Point{c.width, 5}));
        EXPECT_EQ(box->Title(80), "");
        EXPECT_EQ(box->dialogColors, tui::DialogColors::Gray);
        EXPECT_EQ(box->flags & tui::window::Close, 0);
        EXPECT_EQ(box->helpCtx, c.help);
        std::vector<const tui::Button*> buttons;
        // Stays null if the box has no text, which the assertion after the loop turns into a clear
        // failure instead of a crash.
        const tui::StaticText* text = nullptr;
        for (const auto& child : box->Children()) {
            if (auto* b = dynamic_cast<const tui::Button*>(child.get())) buttons.push_back(b);
            if (auto* t = dynamic_cast<const tui::StaticText*>(child.get())) text = t;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(text->GetBounds(), c.textBounds);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->Title(), "~Y~es");
        EXPECT_EQ(buttons[0]->GetCommand(), tui::cmYes);
        EXPECT_EQ(buttons[1]->Title(), "~N~o");
        EXPECT_EQ(buttons[1]->GetCommand(), tui::cmNo);
        // The buttons take up no room on the screen, but they must be there: they turn the keys
        // into cmYes and cmNo.
        for (const auto* b : buttons)
            EXPECT_TRUE(b->GetBounds().Empty());
        EXPECT_EQ(buttons[0]->IsDefault(), c.yesDefault);
        EXPECT_FALSE(buttons[1]->IsDefault());
    }
}

// Letters work in either case and with Alt, while Esc gives cmCancel, which callers can tell from
// No.
TEST_F(WarningBoxTest, AnswersByKey) {
    struct Case {
        const char* name;
        tui::KeyCode key;
        tui::Command expected;
    };
    const Case cases[] = {
        {"y", 'y', tui::cmYes},
        {"Y", 'Y', tui::cmYes},
        {"Alt+Y", tui::AltCodeOf('y'), tui::cmYes},
        {"n", 'n', tui::cmNo},
        {"Alt+N", tui::AltCodeOf('n'), tui::cmNo},
        {"Esc", tui::kbEsc, tui::cmCancel},
    };
    for (WarningKind kind : {WarningKind::FileMissing, WarningKind::DirectoryMissing}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // One key per run: each box must close on it, leaving nothing queued for the next.
            Key(c.key);
            EXPECT_EQ(WarningBox(kind), c.expected);
        }
    }
    // Enter presses the default "~Y~es" of the directory box.
    Key(tui::kbEnter);
    // Enter is tried on this box only, because the Yes of the file box is not the default button.
    EXPECT_EQ(WarningBox(WarningKind::DirectoryMissing), tui::cmYes);
}

TEST_F(WarningBoxTest, TheTextShowsAndTheButtonsDoNot) {
    Run();
    WarningBox(WarningKind::DirectoryMissing);  // the input runs dry: it shows, then cancels
    bool found = false;
    // Goes through all 25 rows, so the test does not depend on where the box is placed.
    for (int y = 0; y < 25; ++y) {
        const std::string row = term.RowText(y);
        if (row.find("Directory not found. Create it? (Y/n)") != std::string::npos) found = true;
        // The question itself contains only "(Y/n)", so "Yes" on any row could not come from it.
        EXPECT_EQ(row.find("Yes"), std::string::npos);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ide
