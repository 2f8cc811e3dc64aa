// The ASCII chart on a desktop: layout and colours, all 256 characters, the keys and
// their edges, the mouse with drag, and the report line.

#include "ide/desktools/ascii_chart_window.h"

#include <gtest/gtest.h>

#include "tui/desktop.h"
#include "tui/palette.h"
#include "tui_fixture.h"

namespace ide::desktools {
namespace {

using platform::InputKind;

class AsciiChartTest : public tuitest::TuiTest {
  protected:
    AsciiChartWindow* Open() {
        chart =
            static_cast<AsciiChartWindow*>(app->InsertWindow(std::make_unique<AsciiChartWindow>()));
        Run();
        return chart;
    }
    tui::Point Cursor() const { return chart->Table()->CursorPos(); }
    // The report line on screen.
    std::string ReportRow() {
        const tui::Point p = chart->Report()->MakeGlobal({0, 0});
        return Text(p.x, p.y, 32);
    }
    // Screen position of a cell of the table.
    tui::Point CellAt(int x, int y) const { return chart->Table()->MakeGlobal({x, y}); }

    AsciiChartWindow* chart = nullptr;
};

TEST(CharReportText, ThirtyTwoCharacters) {
    EXPECT_EQ(CharReportText('A'), "  Char: A Decimal:  65 Hex: 41  ");
    EXPECT_EQ(CharReportText(7), std::string("  Char: \x07 Decimal:   7 Hex: 07  "));
    EXPECT_EQ(CharReportText(255), "  Char: \xff Decimal: 255 Hex: FF  ");
    const std::string zero = CharReportText(0);
    EXPECT_EQ(zero.size(), 32u);
    EXPECT_EQ(zero, std::string("  Char: ") + '\0' + " Decimal:   0 Hex: 00  ");
}

TEST_F(AsciiChartTest, LayoutColoursAndAllCharacters) {
    Open();
    EXPECT_EQ(chart->GetBounds(), tui::Rect(0, 0, 34, 12));
    EXPECT_EQ(chart->Title(80), "ASCII Chart");
    EXPECT_EQ(chart->flags, tui::window::Move | tui::window::Close);
    EXPECT_EQ(chart->Table()->GetBounds(), tui::Rect(1, 1, 33, 9));
    EXPECT_EQ(chart->Report()->GetBounds(), tui::Rect(1, 10, 33, 11));
    EXPECT_TRUE(chart->Table()->GetState(tui::state::Focused));
    EXPECT_TRUE(chart->Table()->GetState(tui::state::BlockCursor | tui::state::Cursor));

    // The gray window's sixth colour (application palette entries count from 1).
    const std::uint8_t colour = tui::DefaultAppPalette[tui::GrayWindowEntry + 5 - 1];
    for (int code = 0; code < 256; ++code) {
        const tui::Point p = CellAt(code % 32, code / 32);
        EXPECT_EQ(term.CharAt(p.x, p.y), code);
        EXPECT_EQ(term.AttrAt(p.x, p.y), colour) << code;
    }
    // A new chart reports code 0 until its cursor moves.
    EXPECT_EQ(chart->Report()->Code(), 0u);
    EXPECT_EQ(ReportRow(), CharReportText(0));
    const tui::Point r = chart->Report()->MakeGlobal({0, 0});
    EXPECT_EQ(term.AttrAt(r.x + 2, r.y), colour);
}

TEST_F(AsciiChartTest, KeysMoveTheCursorAndTheReportFollows) {
    Open();
    struct Step {
        tui::KeyCode key;
        tui::Point after;
    } steps[] = {
        {'A', {1, 2}},           {tui::kbLeft, {0, 2}},   {tui::kbLeft, {0, 2}},  // the left edge
        {tui::kbUp, {0, 1}},     {tui::kbUp, {0, 0}},     {tui::kbUp, {0, 0}},
        {tui::kbEnd, {31, 7}},   {tui::kbRight, {31, 7}},  // the right edge
        {tui::kbDown, {31, 7}},                            // the bottom edge
        {tui::kbHome, {0, 0}},   {tui::kbDown, {0, 1}},   {tui::kbRight, {1, 1}},
        {0xE1, {1, 7}},                                  // "ß" in code page 437
        {tui::kbEnter, {13, 0}}, {tui::kbEsc, {27, 0}},  // keys with a character
        {tui::kbF1, {0, 0}},                             // a key without one
    };
    for (const Step& s : steps) {
        Key(s.key);
        Run();
        EXPECT_EQ(Cursor(), s.after) << std::hex << s.key;
        const int code = s.after.y * 32 + s.after.x;
        EXPECT_EQ(chart->Report()->Code(), std::uint32_t(code)) << std::hex << s.key;
        EXPECT_EQ(ReportRow(), CharReportText(std::uint32_t(code)));
    }
    // Esc moved the cursor and left the window open.
    EXPECT_EQ(app->GetDesktop()->Current(), chart);
    Key('A');
    Run();
    EXPECT_EQ(ReportRow(), "  Char: A Decimal:  65 Hex: 41  ");
}

TEST_F(AsciiChartTest, MouseClickAndDrag) {
    Open();
    tui::Point p = CellAt(5, 3);
    term.PushMouse(InputKind::MouseDown, p.x, p.y);
    term.PushMouse(InputKind::MouseUp, p.x, p.y, 0);
    Run();
    EXPECT_EQ(Cursor(), tui::Point(5, 3));
    EXPECT_EQ(chart->Report()->Code(), 101u);

    // A drag follows the mouse while it is inside the table, and stays put outside it.
    p = CellAt(10, 1);
    const tui::Point q = CellAt(20, 6);
    const tui::Point outside = chart->Report()->MakeGlobal({3, 0});
    term.PushMouse(InputKind::MouseDown, p.x, p.y);
    term.PushMouse(InputKind::MouseMove, q.x, q.y);
    term.PushMouse(InputKind::MouseMove, outside.x, outside.y);
    term.PushMouse(InputKind::MouseUp, outside.x, outside.y, 0);
    Run();
    EXPECT_EQ(Cursor(), tui::Point(20, 6));
    EXPECT_EQ(ReportRow(), CharReportText(6 * 32 + 20));
}

TEST_F(AsciiChartTest, APasteMovesTheCursorToItsLastCharacter) {
    Open();
    auto paste = [this](std::string text, bool cutOff) {
        term.PushPaste(std::move(text), cutOff);
        Run();
    };
    paste("a\x82", false);  // "aé", in the screen's character set
    EXPECT_EQ(Cursor(), tui::Point(2, 4));
    EXPECT_EQ(ReportRow(), CharReportText(0x82));
    paste("Z", true);  // cut short by the size limit: dropped
    EXPECT_EQ(Cursor(), tui::Point(2, 4));
    EXPECT_EQ(app->GetDesktop()->Current(), chart);
}

TEST_F(AsciiChartTest, TwoChartsReportTheirOwnCharacters) {
    Open();
    AsciiChartWindow* first = chart;
    Key('x');
    Run();
    Open();
    Key('y');
    Run();
    EXPECT_EQ(first->Report()->Code(), std::uint32_t('x'));
    EXPECT_EQ(chart->Report()->Code(), std::uint32_t('y'));
}

}  // namespace
}  // namespace ide::desktools
