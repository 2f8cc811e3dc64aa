/*
 * Runs the drop-down of earlier entries for an input line. HandleEvent turns a click, the Down key
 * or a focus broadcast into OpenList or Record. OpenList stores the present text, works out a
 * rectangle in the owner's coordinates and runs a HistoryWindow there through ExecView. The window
 * ends itself with cmOK or cmCancel, and the chosen text is read from it only after the modal run
 * and then put into the line.
 */
#include "tui/history_button.h"

#include <algorithm>
#include <memory>

#include "tui/group.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {

// arrow, sides: dialog entries
constexpr std::uint8_t HistoryButtonPalette[] = {22, 23};

// A single-line border drawn across its whole extent.
class BorderView : public View {
  public:
    explicit BorderView(const Rect& bounds) : View(bounds) {}
    void Draw() override {
        const std::uint8_t color = 19;  // the input line's colours
        const int w = size_.x, h = size_.y;
        DrawBuffer b(w);
        b.MoveChar(0, 0xDA, MapColor(color), 1);
        b.MoveChar(1, 0xC4, MapColor(color), w - 2);
        b.MoveChar(w - 1, 0xBF, MapColor(color), 1);
        WriteLine(0, 0, w, 1, b);
        b.MoveChar(0, 0xB3, MapColor(color), 1);
        b.MoveChar(1, ' ', MapColor(color), w - 2);
        b.MoveChar(w - 1, 0xB3, MapColor(color), 1);
        // One buffer row is repeated for the rows between top and bottom: with h = 8 that is rows
        // 1 to 6.
        WriteLine(0, 1, w, h - 2, b);
        b.MoveChar(0, 0xC0, MapColor(color), 1);
        b.MoveChar(1, 0xC4, MapColor(color), w - 2);
        b.MoveChar(w - 1, 0xD9, MapColor(color), 1);
        WriteLine(0, h - 1, w, 1, b);
    }
};

// The list window: border, entries, scroll bar.  Enter or a double click takes the
// focused entry, Esc or a click outside cancels.
class HistoryWindow : public Group {
  public:
    HistoryWindow(const Rect& bounds, HistoryId id) : Group(bounds) {
        options |= option::Selectable;
        // A window of 20 by 8 gives inner columns 1 to 18; the bar takes column 18 and the list
        // columns 1 to 17.
        const Rect inner(1, 1, size_.x - 1, size_.y - 1);
        // The border fills the whole extent, so it goes in first and stays behind the list and the
        // bar.
        Insert(std::make_unique<BorderView>(GetExtent()));
        auto* bar = Insert(
            std::make_unique<ScrollBar>(Rect(inner.b.x - 1, inner.a.y, inner.b.x, inner.b.y)));
        list_ = Insert(
            std::make_unique<ListBox>(Rect(inner.a.x, inner.a.y, inner.b.x - 1, inner.b.y), bar));
        std::vector<std::string> items;
        for (std::size_t i = 0; i < HistoryCount(id); ++i)
            items.push_back(HistoryStr(id, i));
        list_->NewList(std::move(items));
        list_->Select();
    }

    std::string Chosen() const {
        // An empty list still reports 0 as its focused item, so the range is tested before
        // indexing.
        return list_->Range() > 0 ? list_->Items()[static_cast<std::size_t>(list_->Focused())]
                                  : std::string();
    }

    void HandleEvent(Event& event) override {
        // Tested before the group sees the event, so that a click outside reaches no subview.
        if (event.what == evMouseDown && !ContainsMouse(event)) {
            EndModal(cmCancel);
            ClearEvent(event);
            return;
        }
        Group::HandleEvent(event);
        // The list leaves Enter and Esc uncleared because their characters lie below the blank, so
        // they are still here after the group's handling.
        if (event.what == evKeyDown) {
            if (event.key.keyCode == kbEsc) {
                EndModal(cmCancel);
                ClearEvent(event);
            } else if (event.key.keyCode == kbEnter) {
                EndModal(cmOK);
                ClearEvent(event);
            }
        } else if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
            EndModal(cmOK);
            ClearEvent(event);
        }
    }

  private:
    ListBox* list_ = nullptr;
};

}  // namespace

HistoryButton::HistoryButton(const Rect& bounds, InputLine* link, HistoryId id)
    : View(bounds), link_(link), id_(id) {
    // The focused line gets Down first and passes it on; the button picks it up in the
    // post-process phase.
    options |= option::PostProcess;
    eventMask |= evBroadcast;
}

Palette HistoryButton::GetPalette() const {
    return HistoryButtonPalette;
}

void HistoryButton::Draw() {
    DrawBuffer b(size_.x);
    b.MoveChar(0, 0xDE, MapColor(2), 1);
    b.MoveChar(1, 0x19, MapColor(1), std::max(size_.x - 2, 1));
    if (size_.x > 2) b.MoveChar(size_.x - 1, 0xDD, MapColor(2), 1);
    WriteLine(0, 0, size_.x, size_.y, b);
}

void HistoryButton::Record() {
    if (link_) HistoryAdd(id_, link_->Text());
}

bool HistoryButton::OpenList() {
    if (!link_ || !Owner()) return false;
    if (!link_->GetState(state::Focused) && !link_->Focus()) return false;
    // Done before the window is built, so the line's present text heads the list.
    Record();
    // Under the line, from one column left of it to the right end of this button,
    // kept inside the owner; above the line when there is no room below.
    const Rect extent = Owner()->GetExtent();
    const Rect line = link_->GetBounds();
    // A line at (10,5)-(30,6) with the button ending at 33 gives (9,6)-(33,14). In an owner 9 rows
    // high only 3 rows remain below, so the list moves above, to rows 0 to 4.
    Rect r(line.a.x - 1, line.b.y, GetBounds().b.x, line.b.y + 8);
    if (r.b.y > extent.b.y) r.b.y = extent.b.y;
    if (r.Height() < 4)
        r = Rect(line.a.x - 1, std::max(line.a.y - 8, extent.a.y), GetBounds().b.x, line.a.y);
    r.a.x = std::max(r.a.x, extent.a.x);
    r.b.x = std::min(r.b.x, extent.b.x);
    // Three rows are the border and one entry; six columns leave three for the list beside border
    // and bar.
    if (r.Width() < 6 || r.Height() < 3) return false;

    // The window lives on the stack and ExecView hands it back, so Chosen() can still read its
    // list.
    HistoryWindow window(r, id_);
    const Command result = Owner()->ExecView(window);
    if (result != cmOK) return false;
    const std::string chosen = window.Chosen();
    if (chosen.empty()) return false;
    link_->SetText(chosen);
    // With the whole text selected, the next typed character replaces the entry.
    link_->SelectAll(true);
    link_->DrawView();
    return true;
}

void HistoryButton::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        OpenList();
        ClearEvent(event);
    } else if (event.what == evKeyDown && event.key.keyCode == kbDown && link_ &&
               link_->GetState(state::Focused)) {
        OpenList();
        ClearEvent(event);
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
            event.message.command == cmRecordHistory)
            Record();
    }
}

}  // namespace tui
