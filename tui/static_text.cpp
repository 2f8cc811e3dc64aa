/*
 * Breaks a text into rows that fit a width and paints them as a view. Draw fetches the text
 * through GetText, so a subclass can supply its own, and lays it out again on each call. Layout is
 * static and reads no view state, so a caller can measure a text first.
 */
#include "tui/static_text.h"

namespace tui {

namespace {
constexpr std::uint8_t StaticTextPalette[] = {6};
constexpr char LineFeed = 10;
}  // namespace

StaticText::StaticText(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {
    // CalcBounds moves no edge without a grow bit, so the text keeps its place when the owner
    // resizes.
    growMode = 0;
}

Palette StaticText::GetPalette() const {
    return StaticTextPalette;
}

void StaticText::SetText(std::string text) {
    text_ = std::move(text);
    DrawView();
}

std::vector<std::string> StaticText::Layout(const std::string& input, int width) {
    std::vector<std::string> rows;
    if (width <= 0) return rows;
    std::string text;
    for (char c : input)
        if (c != LineFeed) text.push_back(c);
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool centre = false;
    while (i < n) {
        if (text[i] == CentreMark) {
            centre = true;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && text[j] != LineBreak && text[j] != CentreMark &&
               static_cast<int>(j - i) < width)
            ++j;
        std::size_t end = j;
        std::size_t next = j;
        if (j < n && text[j] == LineBreak) {
            next = j + 1;
        } else if (j < n && text[j] != CentreMark && static_cast<int>(j - i) == width &&
                   text[j] != ' ') {
            // Wrap at the last blank of the row, when there is one.
            std::size_t k = j;
            // With width 9, "one two three" stops at the h; k backs up to 8, giving the row "one
            // two", and the next row starts at the t. A word longer than the row leaves k at i and
            // is cut at the width.
            while (k > i && text[k - 1] != ' ')
                --k;
            if (k > i) {
                end = k - 1;
                next = k;
            }
        }
        std::string row = text.substr(i, end - i);
        while (!row.empty() && row.back() == ' ' && end != j)
            row.pop_back();
        if (centre && !row.empty()) {
            // A row of 5 in width 10 gets 2 blanks in front.
            const int pad = (width - static_cast<int>(row.size())) / 2;
            if (pad > 0) row.insert(0, static_cast<std::size_t>(pad), ' ');
        }
        rows.push_back(row);
        const bool broke = j < n && text[j] == LineBreak;
        i = next;
        if (broke) {
            centre = false;
        } else {
            // A wrapped row: the blanks at the break are not carried to the next row.
            while (i < n && text[i] == ' ')
                ++i;
        }
        // A break at the very end still opens one empty row.
        if (broke && i == n) rows.emplace_back();
    }
    return rows;
}

void StaticText::Draw() {
    const std::uint8_t color = MapColor(1);
    const std::vector<std::string> rows = Layout(GetText(), size_.x);
    DrawBuffer b(size_.x);
    for (int y = 0; y < size_.y; ++y) {
        // Rows past the end of the text are blanked too, which wipes what a longer text left.
        b.MoveChar(0, ' ', color, size_.x);
        if (y < static_cast<int>(rows.size()))
            b.MoveStr(0, rows[static_cast<std::size_t>(y)], color);
        WriteLine(0, y, size_.x, 1, b);
    }
}

}  // namespace tui
