#include "ide/desktools/ascii_chart_window.h"

#include <cstdio>
#include <memory>

#include "ide/commands/commands.h"
#include "tui/group.h"

namespace ide::desktools {

namespace {
// The frame takes one cell on each side, which leaves 32 columns and 10 rows for the two views.
constexpr tui::Rect WindowBounds{0, 0, 34, 12};
// Both views draw in the window's sixth colour (its scroller text).
constexpr std::uint8_t ChartColour = 6;
}  // namespace

std::string CharReportText(std::uint32_t code) {
    // Even a full 32-bit code fits: 10 decimal and 8 hexadecimal digits make 36 characters plus
    // the terminator.
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " Decimal: %3u Hex: %02X  ", static_cast<unsigned>(code),
                  static_cast<unsigned>(code));
    // Built around the character: a code of 0 is a character too.
    std::string line = "  Char: ";
    line.push_back(static_cast<char>(code & 0xFF));
    return line + numbers;
}

CharTable::CharTable(const tui::Rect& bounds) : tui::View(bounds) {
    options |= tui::option::Framed | tui::option::Selectable;
    eventMask = tui::evKeyDown | tui::evMouseDown | tui::evBroadcast | tui::evCommand;
    BlockCursor();
    ShowCursor();
}

void CharTable::Draw() {
    const std::uint8_t colour = MapColor(ChartColour);
    tui::DrawBuffer row(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        row.MoveChar(0, ' ', colour, size_.x);
        // Row 2, column 1 holds code 2 * 32 + 1 = 65, the letter A.
        for (int x = 0; x < CharTableColumns && x < size_.x; ++x)
            row.PutChar(x, static_cast<std::uint8_t>(y * CharTableColumns + x));
        WriteLine(0, y, size_.x, 1, row);
    }
}

void CharTable::MoveCursor(int x, int y) {
    // The cursor must move first, since Code() reads its position for the broadcast.
    SetCursor(x, y);
    MessageInt(Owner(), tui::evBroadcast, cmCharFocused, Code());
}

void CharTable::HandleEvent(tui::Event& event) {
    tui::View::HandleEvent(event);
    if (event.what == tui::evMouseDown) {
        do {
            if (MouseInView(event.mouse.where)) {
                const tui::Point p = MakeLocal(event.mouse.where);
                MoveCursor(p.x, p.y);
            }
        } while (MouseEvent(event, tui::evMouseMove));
        ClearEvent(event);
    } else if (event.what == tui::evKeyDown) {
        int x = cursor_.x;
        int y = cursor_.y;
        switch (event.key.keyCode) {
            case tui::kbHome:
                x = 0;
                y = 0;
                break;
            case tui::kbEnd:
                x = CharTableColumns - 1;
                y = CharTableRows - 1;
                break;
            case tui::kbUp:
                if (y > 0) --y;
                break;
            case tui::kbDown:
                if (y < CharTableRows - 1) ++y;
                break;
            case tui::kbLeft:
                if (x > 0) --x;
                break;
            case tui::kbRight:
                if (x < CharTableColumns - 1) ++x;
                break;
            default: {
                const auto code = static_cast<std::uint8_t>(event.key.CharCode());
                x = code % CharTableColumns;
                y = code / CharTableColumns;
                break;
            }
        }
        MoveCursor(x, y);
        ClearEvent(event);
    } else if (event.what == tui::evCommand && event.message.command == tui::cmPasteText) {
        // A terminal's paste counts as its characters typed, so the cursor ends on the
        // last of them: a character copied from elsewhere shows with its code.
        const auto* text = static_cast<const std::string*>(event.message.infoPtr);
        if (text != nullptr && !text->empty() && event.message.infoInt == 0) {
            const auto code = static_cast<std::uint8_t>(text->back());
            MoveCursor(code % CharTableColumns, code / CharTableColumns);
        }
        ClearEvent(event);
    }
}

CharReport::CharReport(const tui::Rect& bounds) : tui::View(bounds) {
    options |= tui::option::Framed;
    eventMask |= tui::evBroadcast;
}

void CharReport::Draw() {
    const std::uint8_t colour = MapColor(ChartColour);
    tui::DrawBuffer row(size_.x);
    row.MoveChar(0, ' ', colour, size_.x);
    row.MoveStr(0, CharReportText(code_), colour);
    WriteLine(0, 0, size_.x, 1, row);
}

void CharReport::HandleEvent(tui::Event& event) {
    tui::View::HandleEvent(event);
    if (event.what == tui::evBroadcast && event.message.command == cmCharFocused) {
        code_ = static_cast<std::uint32_t>(event.message.infoInt);
        DrawView();
    }
}

AsciiChartWindow::AsciiChartWindow()
    : tui::Window(WindowBounds, "ASCII Chart", tui::window::NoNumber) {
    flags = tui::window::Move | tui::window::Close;
    colors = tui::WindowColors::Gray;
    tui::Rect r = GetExtent();
    r.Grow(-1, -1);
    tui::Rect tableBounds = r;
    // The interior runs from (1, 1) to (33, 11): the table takes rows 1 to 8, the report row 10,
    // and row 9 stays free between them.
    tableBounds.b.y -= 2;
    tui::Rect reportBounds = r;
    reportBounds.a.y = reportBounds.b.y - 1;
    report_ = Insert(std::make_unique<CharReport>(reportBounds));
    table_ = Insert(std::make_unique<CharTable>(tableBounds));
    table_->Select();
}

}  // namespace ide::desktools
