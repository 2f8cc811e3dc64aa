/*
 * Holds the shared behaviour of check boxes and radio buttons: layout in columns, drawing, input
 * and the 16-bit record. sel_ is the item under the cursor and value_ the data; a derived class
 * defines what Press does to value_ and how Mark reads it. Input sets sel_ first, then calls Press
 * or MovedTo and redraws, so an override of Press needs to change only value_.
 */
#include "tui/cluster.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/hot_letter.h"

namespace tui {

namespace {
// normal, selected, hot letter, selected hot letter, disabled: dialog entries
constexpr std::uint8_t ClusterPalette[] = {16, 17, 18, 18, 31};
}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
    options |= option::Selectable | option::FirstClick | option::PreProcess | option::PostProcess;
    state_ |= state::Cursor;
    // Column 2 is the blank between the brackets of the icon, where the mark goes.
    SetCursor(2, 0);
}

Palette Cluster::GetPalette() const {
    return ClusterPalette;
}

void Cluster::SetValue(std::uint16_t value) {
    value_ = value;
    DrawView();
}

// Low byte first: a value of 0x0105 is written as 05 01. A record under two bytes is left alone.
void Cluster::GetData(std::span<std::uint8_t> record) {
    if (record.size() < 2) return;
    record[0] = static_cast<std::uint8_t>(value_ & 0xFF);
    record[1] = static_cast<std::uint8_t>(value_ >> 8);
}

void Cluster::SetData(std::span<const std::uint8_t> record) {
    if (record.size() < 2) return;
    SetValue(static_cast<std::uint16_t>(record[0] | (record[1] << 8)));
}

// Moves the cursor to the chosen button as well. A value beyond the last button is kept in value_,
// but no button is marked and sel_ stays where it was.
void RadioButtons::SetData(std::span<const std::uint8_t> record) {
    Cluster::SetData(record);
    if (value_ < items_.size()) sel_ = value_;
    SetCursor(ItemPos(sel_).x + 2, ItemPos(sel_).y);
}

void Cluster::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    if (flag == state::Selected) DrawView();
}

// Every column is as wide as the longest item plus 6: five cells for the icon and one as a gap.
int Cluster::ColumnWidth() const {
    int width = 0;
    for (const auto& item : items_)
        width = std::max(width, CStrLen(item) + 6);
    return width;
}

// Fills columns from top to bottom. With 3 rows and columns 14 wide, item 4 lies at x 14, y 1.
Point Cluster::ItemPos(int item) const {
    const int rows = std::max(size_.y, 1);
    return {(item / rows) * ColumnWidth(), item % rows};
}

// The reverse of ItemPos: with the same sizes, x 15 and y 1 give (15 / 14) * 3 + 1 = 4. Returns -1
// for a point that hits no item.
int Cluster::FindItem(Point local) const {
    const int rows = std::max(size_.y, 1);
    const int width = std::max(ColumnWidth(), 1);
    const int item = (local.x / width) * rows + local.y;
    return local.x >= 0 && local.y >= 0 && item < ItemCount() ? item : -1;
}

void Cluster::DrawBox(std::string_view icon, char marker) {
    const std::uint8_t normal = MapColor(1);
    const std::uint8_t selected = MapColor(2);
    const std::uint8_t hot = MapColor(3);
    const std::uint8_t selHot = MapColor(4);
    const bool focused = GetState(state::Focused);
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer b(size_.x);
        b.MoveChar(0, ' ', normal, size_.x);
        for (int item = 0; item < ItemCount(); ++item) {
            const Point p = ItemPos(item);
            if (p.y != y) continue;
            const bool cur = focused && item == sel_;
            const std::uint8_t color = cur ? selected : normal;
            b.MoveStr(p.x, icon, color);
            if (Mark(item)) b.PutChar(p.x + 2, static_cast<std::uint8_t>(marker));
            // The low byte colours the text, the high byte the hot letter.
            b.MoveCStr(p.x + static_cast<int>(icon.size()), items_[static_cast<std::size_t>(item)],
                       static_cast<ColorPair>(color | ((cur ? selHot : hot) << 8)));
        }
        WriteLine(0, y, size_.x, 1, b);
    }
    const Point p = ItemPos(sel_);
    SetCursor(p.x + 2, p.y);
}

void Cluster::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        const int item = FindItem(MakeLocal(event.mouse.where));
        if (item >= 0) {
            sel_ = item;
            Press(item);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const bool focused = GetState(state::Focused);
    // The PreProcess and PostProcess options bring in keys meant for other views too; the phase
    // tells these passes apart. Without an owner the key counts as the cluster's own.
    const Phase phase = Owner() ? Owner()->CurrentPhase() : Phase::Focused;
    if (focused && phase == Phase::Focused) {
        int moveTo = -1;
        switch (event.key.keyCode) {
            case kbUp:
                // Up and Down wrap around at the ends, while Left and Right jump one column and
                // stop at the first or last item. With 3 rows and 5 items, Right from item 2 aims
                // at 5 and lands on 4.
                moveTo = sel_ > 0 ? sel_ - 1 : ItemCount() - 1;
                break;
            case kbDown:
                moveTo = sel_ + 1 < ItemCount() ? sel_ + 1 : 0;
                break;
            case kbRight:
                moveTo = std::min(sel_ + std::max(size_.y, 1), ItemCount() - 1);
                break;
            case kbLeft:
                moveTo = std::max(sel_ - std::max(size_.y, 1), 0);
                break;
            default:
                break;
        }
        // An empty cluster fails this test, so sel_ never becomes an index from a move without
        // items.
        if (moveTo >= 0 && ItemCount() > 0) {
            sel_ = moveTo;
            MovedTo(sel_);
            DrawView();
            ClearEvent(event);
            return;
        }
        if (event.key.keyCode == kbSpace || event.key.CharCode() == ' ') {
            Press(sel_);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
    for (int item = 0; item < ItemCount(); ++item) {
        // The plain letter counts while this cluster has the focus, or after the focused
        // view left it alone (post-process).
        const bool plain = focused || phase == Phase::PostProcess;
        if (IsHotKey(event, HotLetter(items_[static_cast<std::size_t>(item)]), plain)) {
            // If the focus can't be moved here, nothing is pressed and the event stays uncleared.
            if (!Focus()) return;
            sel_ = item;
            Press(item);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
}

void CheckBoxes::Press(int item) {
    // Flips the item's bit alone: item 3 toggles 8, so a value of 1 becomes 9 and then 1 again.
    value_ ^= static_cast<std::uint16_t>(1u << item);
}

void RadioButtons::Press(int item) {
    value_ = static_cast<std::uint16_t>(item);
}

}  // namespace tui
