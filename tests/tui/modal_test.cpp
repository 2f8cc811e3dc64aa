// Modal execution: dialogs end with the command that closed them, Valid can keep them
// open, data records go in and come back, message boxes lay out their text and buttons.

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/message_box.h"
#include "tui/static_text.h"
#include "tui_fixture.h"

using namespace tui;

namespace {

class ModalTest : public tuitest::TuiTest {};

std::unique_ptr<Dialog> OkCancelDialog() {
    auto d = std::make_unique<Dialog>(Rect{10, 5, 50, 15}, "Test");
    d->Insert(std::make_unique<Button>(Rect{3, 6, 13, 8}, "O~K~", cmOK, buttonflag::Default));
    d->Insert(
        std::make_unique<Button>(Rect{15, 6, 25, 8}, "~C~ancel", cmCancel, buttonflag::Normal));
    d->Insert(std::make_unique<Button>(Rect{27, 6, 37, 8}, "~Y~es", cmYes, buttonflag::Normal));
    return d;
}

TEST_F(ModalTest, ClosingCommandIsReturned) {
    struct Case {
        const char* name;
        std::vector<std::pair<KeyCode, std::uint8_t>> keys;
        Command expected;
    } cases[] = {
        {"Esc", {{kbEsc, 0}}, cmCancel},
        {"Enter presses the default button", {{kbEnter, 0}}, cmOK},
        {"Alt+hot letter", {{kbAltY, 0}}, cmYes},
        {"focused button with Space", {{kbTab, 0}, {kbSpace, 0}}, cmCancel},
        {"Enter on a focused non-default button", {{kbTab, 0}, {kbTab, 0}, {kbEnter, 0}}, cmYes},
        {"plain hot letter in post-process", {{'k', 0}}, cmOK},
        {"close command of the status line", {{kbAltF3, 0}}, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [k, s] : c.keys)
            Key(k, s);
        auto d = OkCancelDialog();
        d->FocusFirst();
        EXPECT_EQ(app->ExecuteDialog(std::move(d)), c.expected);
        EXPECT_FALSE(term.HasPendingInput());
    }
}

TEST_F(ModalTest, ButtonsWithoutPreAndPostProcessReactOnlyWhenFocused) {
    auto d = std::make_unique<Dialog>(Rect{10, 5, 50, 15}, "Test");
    auto* target = d->Insert(std::make_unique<Button>(Rect{1, 1, 10, 3}, "~X~", cmNo, 0));
    auto* ok =
        d->Insert(std::make_unique<Button>(Rect{3, 6, 13, 8}, "O~K~", cmOK, buttonflag::Default));
    ok->options &= static_cast<std::uint16_t>(~(option::PreProcess | option::PostProcess));
    target->Focus();
    Key(kbAltK);  // not the focused button's: ignored
    Key(kbEsc);
    EXPECT_EQ(app->GetDesktop()->ExecView(*d), cmCancel);
    Key(kbTab);
    Key(kbAltK);
    EXPECT_EQ(app->GetDesktop()->ExecView(*d), cmOK);
}

TEST_F(ModalTest, ValidCanRefuseToClose) {
    class Stubborn : public View {
      public:
        explicit Stubborn(int& r) : View(Rect{1, 1, 2, 2}), refusals(r) {}
        bool Valid(Command c) override {
            if (c == cmOK && refusals > 0) {
                --refusals;
                return false;
            }
            return true;
        }
        int& refusals;
    };
    int refusals = 2;
    auto d = OkCancelDialog();
    d->Insert(std::make_unique<Stubborn>(refusals));
    d->FocusFirst();
    Key(kbEnter);
    Key(kbEnter);
    Key(kbEnter);
    EXPECT_EQ(app->ExecuteDialog(std::move(d)), cmOK);
    EXPECT_EQ(refusals, 0);                // asked three times: refused twice, then agreed
    EXPECT_FALSE(term.HasPendingInput());  // and all three Enters were used for it
    // Cancel is never refused by a dialog.
    refusals = 5;
    auto d2 = OkCancelDialog();
    d2->Insert(std::make_unique<Stubborn>(refusals));
    Key(kbEsc);
    EXPECT_EQ(app->ExecuteDialog(std::move(d2)), cmCancel);
    EXPECT_EQ(refusals, 5);
}

TEST_F(ModalTest, ExecuteDialogCopiesDataInAndBackOutUnlessCancelled) {
    class Word : public View {
      public:
        Word() : View(Rect{1, 1, 2, 2}) { options |= option::Selectable; }
        std::size_t DataSize() const override { return 2; }
        void GetData(std::span<std::uint8_t> r) override {
            r[0] = static_cast<std::uint8_t>(value & 0xFF);
            r[1] = static_cast<std::uint8_t>(value >> 8);
        }
        void SetData(std::span<const std::uint8_t> r) override {
            value = static_cast<std::uint16_t>(r[0] | r[1] << 8);
        }
        void HandleEvent(Event& e) override {
            View::HandleEvent(e);
            if (e.what == evKeyDown && e.key.keyCode == kbUp) {
                ++value;
                ClearEvent(e);
            }
        }
        std::uint16_t value = 0;
    };
    for (const auto& [closing, expected] : {std::pair{kbEnter, 0x1235}, std::pair{kbEsc, 0x1234}}) {
        SCOPED_TRACE(closing);
        std::uint8_t record[2] = {0x34, 0x12};
        auto d = OkCancelDialog();
        d->Insert(std::make_unique<Word>());
        Key(kbUp);
        Key(closing);
        app->ExecuteDialog(std::move(d), record);
        EXPECT_EQ(record[0] | record[1] << 8, expected);
    }
}

TEST_F(ModalTest, ModalDialogTakesTheFocusAndGivesItBack) {
    Window* w = app->InsertWindow(std::make_unique<Window>(Rect{0, 0, 40, 10}, "W", 1));
    EXPECT_TRUE(w->GetState(state::Active));
    class Probe : public Button {
      public:
        using Button::Button;
        void HandleEvent(Event& e) override {
            if (e.what == evKeyDown && e.key.keyCode == kbF2 && window) {
                windowWasActive = window->GetState(state::Active);
                dialogFocused = Owner()->GetState(state::Focused);
            }
            Button::HandleEvent(e);
        }
        Window* window = nullptr;
        bool windowWasActive = true;
        bool dialogFocused = false;
    };
    auto d = OkCancelDialog();
    auto* probe = d->Insert(std::make_unique<Probe>(Rect{1, 1, 8, 3}, "P", cmOK, 0));
    probe->window = w;
    Key(kbF2);
    Key(kbEsc);
    Dialog* raw = d.get();
    EXPECT_EQ(app->GetDesktop()->ExecView(*raw), cmCancel);
    EXPECT_FALSE(probe->windowWasActive);
    EXPECT_TRUE(probe->dialogFocused);
    EXPECT_TRUE(w->GetState(state::Active));
    EXPECT_EQ(raw->Owner(), nullptr);
}

TEST_F(ModalTest, StaticTextBreaksCentresAndWraps) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"line break", "one\rtwo", 10, {"one", "two"}},
        {"centred line",
         "\x03"
         "abc",
         9,
         {"   abc"}},
        {"centre lasts to the break",
         "\x03"
         "ab\rcd",
         8,
         {"   ab", "cd"}},
        {"empty centred first line", "\x03\r\x03Too many\r", 12, {"", "  Too many", ""}},
        {"wrap at a blank", "alpha beta gamma", 11, {"alpha beta", "gamma"}},
        {"word longer than the row", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"line feed not shown", "a\r\nb", 5, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StaticText::Layout(c.text, c.width), c.rows);
    }
}

TEST_F(ModalTest, MessageBoxLayout) {
    // The screen is read in the idle step while the box waits for input; when the input
    // has run dry the box ends with cmCancel.
    std::vector<std::string> rows;
    std::vector<std::uint8_t> attrs;
    app->onIdle = [&] {
        if (!rows.empty()) return;
        for (int y = 0; y < 25; ++y) {
            std::string r;
            for (int x = 0; x < 80; ++x)
                r.push_back(static_cast<char>(app->ScreenAt(x, y).ch));
            rows.push_back(r);
        }
        attrs.push_back(app->ScreenAt(23, 10).attr);  // static text
        attrs.push_back(app->ScreenAt(32, 14).attr);  // default button face
    };
    const Command result =
        MessageBox("\x03Hello there\r\x03second", mf::Error | mf::OKButton | mf::CancelButton);
    EXPECT_EQ(result, cmCancel);
    // The fixture keeps the same picture; the screen after the box closed has no box.
    EXPECT_EQ(app->ModalRow(10).substr(35, 11), "Hello there");
    Run();
    EXPECT_EQ(Text(35, 10, 11).find("Hello"), std::string::npos);
    ASSERT_EQ(rows.size(), 25u);
    // 40 x 9, centred on the 80 x 23 desktop: screen columns 20..59, rows 8..16.
    EXPECT_EQ(static_cast<std::uint8_t>(rows[8][20]), 0xC9);
    EXPECT_EQ(static_cast<std::uint8_t>(rows[8][59]), 0xBB);
    EXPECT_EQ(static_cast<std::uint8_t>(rows[16][20]), 0xC8);
    EXPECT_EQ(rows[8].substr(36, 7), " Error ");
    // The text from column 3, row 2 of the box, 35 wide, each line centred.
    EXPECT_EQ(rows[10].substr(23, 35), std::string(12, ' ') + "Hello there" + std::string(12, ' '));
    EXPECT_EQ(rows[11].substr(23, 35), std::string(14, ' ') + "second" + std::string(15, ' '));
    // Two buttons of 10 columns with 2 between them, centred, on row 6 of the box.
    EXPECT_EQ(rows[14].substr(29, 10), "   OK    \xDC");
    EXPECT_EQ(rows[14].substr(41, 10), " Cancel  \xDC");
    // Dialog index n is application entry GrayDialogEntry + n - 1.
    const auto entry = [](int n) { return DefaultAppPalette[static_cast<std::size_t>(n - 1)]; };
    EXPECT_EQ(attrs[0], entry(GrayDialogEntry + 6 - 1));   // static text
    EXPECT_EQ(attrs[1], entry(GrayDialogEntry + 12 - 1));  // the focused button

    // A line longer than 35 columns makes the box wider, so that it stands as written:
    // the range error of a number line, its two lines centred in a box of 43 columns.
    app->modalScreen.clear();
    MessageBox("\x03\"Line number:\"\r\x03Value not within range 1 to 2147483647",
               mf::Error | mf::OKButton);
    EXPECT_EQ(app->ModalRow(10).substr(18, 43),
              "\xBA" + std::string(14, ' ') + "\"Line number:\"" + std::string(13, ' ') + "\xBA");
    EXPECT_EQ(app->ModalRow(11).substr(18, 43),
              "\xBA  Value not within range 1 to 2147483647 \xBA");
    EXPECT_EQ(static_cast<std::uint8_t>(app->ModalRow(13)[18]), 0xBA) << "two rows of text";
    // A file name longer than the screen is wide: the widest box, and taller, the
    // name kept whole over its rows.
    const std::string name(150, 'n');
    app->modalScreen.clear();
    MessageBox("Error reading file " + name + ".", mf::Error | mf::OKButton);
    std::string shown;
    for (int y = 0; y < 25; ++y)
        shown += app->ModalRow(y).substr(3, 75);
    EXPECT_NE(shown.find(std::string(75, 'n')), std::string::npos);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'n'), 150 + 1);  // + "reading"'s n

    // The buttons return their commands; the first one is the default.
    const struct {
        std::uint16_t flags;
        KeyCode key;
        Command expected;
    } presses[] = {{mf::YesNoCancel, kbEnter, cmYes},
                   {mf::YesNoCancel, kbAltN, cmNo},
                   {mf::YesNoCancel, kbEsc, cmCancel},
                   {mf::OKButton, kbEnter, cmOK}};
    app->onIdle = nullptr;
    for (const auto& p : presses) {
        Key(p.key);
        EXPECT_EQ(MessageBox("Question", mf::Confirmation | p.flags), p.expected);
    }
}

}  // namespace

namespace {

TEST_F(ModalTest, BroadcastAndUnselectableButtons) {
    // A broadcast button tells its owner, with itself as the info; an unselectable button
    // presses on a click without taking the focus.
    class Owner : public Dialog {
      public:
        Owner() : Dialog(Rect{10, 5, 50, 15}, "B") {}
        void HandleEvent(Event& e) override {
            if (e.what == evBroadcast && e.message.command == 300) {
                from = static_cast<View*>(e.message.infoPtr);
                ClearEvent(e);
            }
            Dialog::HandleEvent(e);
        }
        View* from = nullptr;
    };
    auto d = std::make_unique<Owner>();
    auto* focused =
        d->Insert(std::make_unique<Button>(Rect{2, 5, 12, 7}, "O~K~", cmOK, buttonflag::Default));
    auto* b =
        d->Insert(std::make_unique<Button>(Rect{2, 2, 9, 4}, "~7~", 300, buttonflag::Broadcast));
    b->options &= static_cast<std::uint16_t>(~option::Selectable);
    focused->Focus();
    // The dialog's top-left is screen (10, 6); the button face starts at (12, 8).
    term.PushMouse(platform::InputKind::MouseDown, 13, 8);
    term.PushMouse(platform::InputKind::MouseUp, 13, 8, 0);
    Owner* raw = d.get();
    EXPECT_EQ(app->GetDesktop()->ExecView(*raw), cmCancel);  // ended by the dry input
    EXPECT_EQ(raw->from, b);
    EXPECT_EQ(raw->Current(), focused);
    // Its hot key works from the post-process phase as well.
    raw->from = nullptr;
    Key('7');
    EXPECT_EQ(app->GetDesktop()->ExecView(*raw), cmCancel);
    EXPECT_EQ(raw->from, b);
}

}  // namespace
