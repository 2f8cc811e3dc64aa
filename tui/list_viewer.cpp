/*
 * Shows a scrolling list of range_ items, with focused_ as the chosen one and topItem_ as the
 * first row in view. Keys, mouse, wheel, scroll bar and typed letters all end in FocusItem, which
 * limits the item, scrolls it into view, sets the bar and redraws. Derived classes supply the text
 * through GetText, as ListBox does from its strings, and call SetRange whenever the number of
 * items changes.
 */
#include "tui/list_viewer.h"

#include <algorithm>
#include <string_view>

#include "common/text.h"
#include "tui/group.h"
#include "tui/program.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {
// active, inactive, focused, selected, divider: dialog entries
constexpr std::uint8_t ListViewerPalette[] = {26, 26, 27, 28, 29};
}  // namespace

ListViewer::ListViewer(const Rect& bounds, ScrollBar* vScrollBar)
    : View(bounds), vScrollBar_(vScrollBar) {
    options |= option::Selectable | option::FirstClick;
    eventMask |= evBroadcast | evMouseWheel;
}

Palette ListViewer::GetPalette() const {
    return ListViewerPalette;
}

void ListViewer::SetRange(int range) {
    typed_.clear();  // a new list: typing finds anew
    range_ = std::max(range, 0);
    focused_ = std::clamp(focused_, 0, std::max(range_ - 1, 0));
    topItem_ = std::clamp(topItem_, 0, std::max(range_ - 1, 0));
    FocusItem(focused_);
}

void ListViewer::UpdateScrollBar() {
    if (!vScrollBar_) return;
    const int page = std::max(size_.y, 1);
    // The bar runs over item numbers, 0 to range_ - 1, so its value can be used directly as an
    // item.
    vScrollBar_->SetParams(focused_, 0, std::max(range_ - 1, 0), page - 1, 1);
}

void ListViewer::FocusItem(int item) {
    const int old = focused_;
    focused_ = std::clamp(item, 0, std::max(range_ - 1, 0));
    const int page = std::max(size_.y, 1);
    if (focused_ < topItem_) topItem_ = focused_;
    // Scrolls just far enough: with 5 rows from the top, item 7 makes 3 the first row.
    if (focused_ >= topItem_ + page) topItem_ = focused_ - page + 1;
    // Leaves no blank rows at the end of a long list; for a list shorter than the page the
    // difference is negative and the top becomes 0.
    topItem_ = std::max(0, std::min(topItem_, range_ - page));
    UpdateScrollBar();
    DrawView();
    // Comes last, when focus, top row and bar agree, and only for a real change.
    if (old != focused_) FocusChanged();
}

void ListViewer::ChangeBounds(const Rect& bounds) {
    View::ChangeBounds(bounds);
    // A new height changes the page, so the top row and the bar are worked out again.
    FocusItem(focused_);
}

void ListViewer::SelectItem(int item) {
    (void)item;
    // The message carries the viewer and not the item; a receiver reads Focused(), so the item
    // must be focused before this call.
    if (Owner()) Message(Owner(), evBroadcast, cmListItemSelected, this);
}

void ListViewer::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    if (flag & (state::Selected | state::Active | state::Focused)) DrawView();
}

void ListViewer::Draw() {
    const bool focusedView = GetState(state::Focused);
    const std::uint8_t normal = MapColor(focusedView ? 1 : 2);
    const std::uint8_t focusColor = MapColor(3);
    const std::uint8_t selectedColor = MapColor(4);
    for (int y = 0; y < size_.y; ++y) {
        const int item = topItem_ + y;
        DrawBuffer b(size_.x);
        std::uint8_t color = normal;
        // Without the focus the current row keeps a colour of its own, so the choice stays
        // visible.
        if (item < range_ && item == focused_) color = focusedView ? focusColor : selectedColor;
        b.MoveChar(0, ' ', color, size_.x);
        if (item < range_) b.MoveStr(1, GetText(item, size_.x - 1), color);
        WriteLine(0, y, size_.x, 1, b);
    }
    if (focusedView && range_ > 0) {
        SetCursor(1, focused_ - topItem_);
        ShowCursor();
    } else {
        HideCursor();
    }
}

void ListViewer::HandleEvent(Event& event) {
    View::HandleEvent(event);
    const int page = std::max(size_.y, 1);
    if (event.what == evMouseDown) {
        if (event.mouse.doubleClick) {
            const int item = topItem_ + MakeLocal(event.mouse.where).y;
            // A double click below the last item chooses nothing but is still used up.
            if (item < range_) {
                FocusItem(item);
                SelectItem(item);
            }
            ClearEvent(event);
            return;
        }
        Event e = event;
        // The first pass handles the press itself, later ones the drag. Above or below the view
        // each event moves one item, which scrolls the list; blank rows leave the focus alone.
        do {
            const Point local = MakeLocal(e.mouse.where);
            if (local.y < 0)
                FocusItem(focused_ - 1);
            else if (local.y >= size_.y)
                FocusItem(focused_ + 1);
            else if (topItem_ + local.y < range_)
                FocusItem(topItem_ + local.y);
        } while (MouseEvent(e, evMouseMove | evMouseAuto));
        ClearEvent(event);
        return;
    }
    if (event.what == evMouseWheel) {
        if (!ContainsMouse(event)) return;
        FocusItem(focused_ + 3 * event.mouse.wheel);
        ClearEvent(event);
        return;
    }
    if (event.what == evKeyDown) {
        int to = -1;
        switch (event.key.keyCode) {
            case kbUp:
                to = focused_ - 1;
                break;
            case kbDown:
                to = focused_ + 1;
                break;
            case kbPgUp:
                to = focused_ - page;
                break;
            case kbPgDn:
                to = focused_ + page;
                break;
            // Home and End stay within the visible page: with top row 10 and 5 rows, End goes to
            // 14. The Ctrl+PgUp and Ctrl+PgDn keys reach the ends of the list.
            case kbHome:
                to = topItem_;
                break;
            case kbEnd:
                to = std::min(topItem_ + page - 1, range_ - 1);
                break;
            case kbCtrlPgUp:
                to = 0;
                break;
            case kbCtrlPgDn:
                to = range_ - 1;
                break;
            default:
                // A character (not Ctrl or Alt with a letter) finds the item.
                if (event.key.CharCode() >= ' ') {
                    TypeAhead(static_cast<char>(event.key.CharCode()));
                    ClearEvent(event);
                }
                // Returns before typed_ is cleared, so a search goes on, and keys without a
                // printable character pass to the owner.
                return;
        }
        typed_.clear();
        // In an empty list End gives -1, which becomes 0 here.
        FocusItem(std::max(to, 0));
        ClearEvent(event);
        return;
    }
    if (event.what == evBroadcast && vScrollBar_ && event.message.infoPtr == vScrollBar_ &&
        (event.message.command == cmScrollBarChanged ||
         event.message.command == cmScrollBarClicked)) {
        if (event.message.command == cmScrollBarClicked) {
            Focus();
            return;
        }
        const int value = vScrollBar_->Value();
        // FocusItem sets the bar itself; a change message that comes back from that carries the
        // same value and stops here.
        if (value != focused_) FocusItem(value);
    }
}

std::string ListViewer::MatchText(int item) const {
    // Asks for up to 255 characters and not the view's width, so letters cut off on screen still
    // match.
    return GetText(item, 255);
}

namespace {

// Letters "a".."z" match either case; every other byte only itself.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return common::UpperChar(a) == common::UpperChar(b); });
}

}  // namespace

void ListViewer::TypeAhead(char c) {
    const Program* program = Program::Current();
    const std::int64_t now = program ? program->Now() : 0;
    // After a pause the next letter begins a new search instead of extending the old one.
    if (now - typedAt_ > TypeAheadPauseMs) typed_.clear();
    typedAt_ = now;
    typed_ += c;
    auto find = [this](std::string_view prefix) {
        // Searches from the top each time, so repeating a letter finds the same first match unless
        // some item begins with the doubled letter.
        for (int i = 0; i < range_; ++i)
            if (StartsWithFolded(MatchText(i), prefix)) return i;
        return -1;
    };
    // If "ab" was typed and no item starts with "abc", the key c searches for "c" alone; when that
    // fails too, the focus stays.
    int found = find(typed_);
    if (found < 0 && typed_.size() > 1) {
        // No name goes on like that: the key starts a new search.
        typed_.assign(1, c);
        found = find(typed_);
    }
    if (found >= 0) FocusItem(found);
}

void ListBox::NewList(std::vector<std::string> items) {
    // The strings must be in place before SetRange, which redraws through GetText.
    items_ = std::move(items);
    SetRange(static_cast<int>(items_.size()));
    // SetRange keeps the old position where it still fits, so the new list is sent to its first
    // item here.
    FocusItem(0);
    DrawView();
}

std::string ListBox::GetText(int item, int maxLength) const {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(item)].substr(
        0, static_cast<std::size_t>(std::max(maxLength, 0)));
}

}  // namespace tui
