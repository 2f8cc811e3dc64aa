#pragma once
// The ASCII chart: all 256 characters of the screen's character set in a 32 x 8 table,
// and below it the character under the table's cursor with its decimal and hexadecimal
// code.  The table tells the report line by a broadcast through their window.

#include <cstdint>
#include <string>

#include "tui/window.h"

namespace ide::desktools {

inline constexpr int CharTableColumns = 32;
inline constexpr int CharTableRows = 8;

// The report line for a character code: "  Char: A Decimal:  65 Hex: 41  ", 32 characters
// (the code's low byte is the character shown).
std::string CharReportText(std::uint32_t code);

// The table: a block cursor that always stands on a character, moved by keys, mouse and
// a terminal paste.
class CharTable : public tui::View {
  public:
    explicit CharTable(const tui::Rect& bounds);

    void Draw() override;
    void HandleEvent(tui::Event& event) override;

    // The code under the cursor: 32 * row + column.
    int Code() const { return cursor_.y * CharTableColumns + cursor_.x; }

  private:
    // Moves the cursor and tells the window's other views about the character.
    void MoveCursor(int x, int y);
};

// The report line: the code last announced, 0 until the table's cursor first moves.
class CharReport : public tui::View {
  public:
    explicit CharReport(const tui::Rect& bounds);

    void Draw() override;
    void HandleEvent(tui::Event& event) override;

    std::uint32_t Code() const { return code_; }

  private:
    std::uint32_t code_ = 0;
};

class AsciiChartWindow : public tui::Window {
  public:
    AsciiChartWindow();
    CharTable* Table() const { return table_; }
    CharReport* Report() const { return report_; }

  private:
    CharTable* table_ = nullptr;
    CharReport* report_ = nullptr;
};

}  // namespace ide::desktools
