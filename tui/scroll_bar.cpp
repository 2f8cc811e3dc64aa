/*
 * Draws a scroll bar and turns wheel, arrow, page and thumb input into new values. SetParams keeps
 * the value in range, redraws and tells the owner by broadcast when the value changes. ThumbPos
 * maps the value to a cell for both Draw and PartAt, so what is drawn and what is hit agree, and
 * dragging applies the inverse mapping. HandleEvent keeps control during a press, looping until
 * MouseEvent reports the end.
 */
#include "tui/scroll_bar.h"

#include <algorithm>

#include "tui/group.h"

namespace tui {

namespace {
// Page area, arrows, thumb (= window or dialog entries 4, 5, 5).
constexpr std::uint8_t ScrollBarPalette[] = {4, 5, 5};
constexpr std::uint8_t PageChar = 0xB1;
constexpr std::uint8_t ThumbChar = 0xFE;
}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
    // A vertical bar stays at the right edge and stretches in height; a horizontal one stays at
    // the bottom and stretches in width.
    growMode =
        Vertical() ? (grow::LoX | grow::HiX | grow::HiY) : (grow::LoY | grow::HiX | grow::HiY);
    eventMask |= evMouseWheel;
}

Palette ScrollBar::GetPalette() const {
    return ScrollBarPalette;
}

void ScrollBar::SetParams(int value, int minValue, int maxValue, int pageStep, int arrowStep) {
    // Raised first, as std::clamp needs ordered bounds: 0 to -1, as from an empty list, becomes 0
    // to 0.
    maxValue = std::max(maxValue, minValue);
    value = std::clamp(value, minValue, maxValue);
    const bool changed = value != value_;
    const bool redraw = changed || minValue != minValue_ || maxValue != maxValue_;
    // Everything is stored before the redraw and the broadcast, so both see the new values.
    value_ = value;
    minValue_ = minValue;
    maxValue_ = maxValue;
    pageStep_ = pageStep;
    arrowStep_ = arrowStep;
    if (redraw) DrawView();
    if (changed) ScrollDraw();
}

void ScrollBar::ScrollDraw() {
    Message(Owner(), evBroadcast, cmScrollBarChanged, this);
}

int ScrollBar::ThumbPos() const {
    // Two arrows and the thumb itself take three cells. With length 13 and range 0 to 100, room is
    // 10: value 50 rounds to cell 6, and 100 to cell 11, just before the arrow.
    const int room = Length() - 3;
    if (room <= 0 || maxValue_ <= minValue_) return 1;
    const long long range = static_cast<long long>(maxValue_) - minValue_;
    return static_cast<int>(((static_cast<long long>(value_) - minValue_) * room + range / 2) /
                            range) +
           1;
}

void ScrollBar::Draw() {
    const int len = Length();
    if (len <= 0) return;
    DrawBuffer b(len);
    const std::uint8_t page = MapColor(1);
    const std::uint8_t arrows = MapColor(2);
    const std::uint8_t thumb = MapColor(3);
    b.MoveChar(0, PageChar, page, len);
    b.MoveChar(0, Vertical() ? 0x1E : 0x11, arrows, 1);
    if (len > 1) b.MoveChar(len - 1, Vertical() ? 0x1F : 0x10, arrows, 1);
    if (len > 2) b.MoveChar(ThumbPos(), ThumbChar, thumb, 1);
    if (Vertical()) {
        // The buffer holds one row, so a vertical bar is written cell by cell.
        for (int y = 0; y < len; ++y)
            WriteBuf(0, y, 1, 1, b.Data() + y);
    } else {
        WriteLine(0, 0, len, 1, b);
    }
}

ScrollBar::Part ScrollBar::PartAt(Point p) const {
    if (!GetExtent().Contains(p)) return Part::None;
    const int at = Vertical() ? p.y : p.x;
    if (at == 0) return Part::ArrowLow;
    if (at == Length() - 1) return Part::ArrowHigh;
    const int thumb = ThumbPos();
    if (at == thumb) return Part::Thumb;
    return at < thumb ? Part::PageLow : Part::PageHigh;
}

void ScrollBar::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseWheel) {
        // A horizontal bar leaves the wheel event uncleared for other views.
        if (Vertical() && MouseInView(event.mouse.where)) {
            SetValue(value_ + event.mouse.wheel * 3 * arrowStep_);
            ClearEvent(event);
        }
        return;
    }
    if (event.what != evMouseDown) return;
    Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    const Part part = PartAt(MakeLocal(event.mouse.where));
    if (part == Part::Thumb) {
        const int room = Length() - 3;
        do {
            const Point p = MakeLocal(event.mouse.where);
            // Dragging past either end gives the minimum or maximum. With length 13 and range 0 to
            // 100, cell 6 gives (5 * 100 + 5) / 10 = 50.
            const int at = std::clamp(Vertical() ? p.y : p.x, 1, std::max(1, Length() - 2));
            if (room > 0) {
                const long long range = static_cast<long long>(maxValue_) - minValue_;
                SetValue(minValue_ + static_cast<int>(((at - 1) * range + room / 2) / room));
            }
        } while (MouseEvent(event, evMouseMove));
    } else if (part != Part::None) {
        // Steps at once and again while the button stays down over the same part.
        do {
            // Stepping pauses while the pointer is off the part, and paging stops once the thumb
            // arrives under it.
            if (PartAt(MakeLocal(event.mouse.where)) == part) {
                switch (part) {
                    case Part::ArrowLow:
                        SetValue(value_ - arrowStep_);
                        break;
                    case Part::ArrowHigh:
                        SetValue(value_ + arrowStep_);
                        break;
                    case Part::PageLow:
                        SetValue(value_ - pageStep_);
                        break;
                    case Part::PageHigh:
                        SetValue(value_ + pageStep_);
                        break;
                    default:
                        break;
                }
            }
        } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
}

}  // namespace tui
