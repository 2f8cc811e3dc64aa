#pragma once
// ListViewer: a scrolling list of text items with a focused item, tied to an optional
// vertical scroll bar.  Up, Down, PgUp, PgDn, Home, End, Ctrl+PgUp and Ctrl+PgDn move
// the focus; a click focuses an item, dragging follows the mouse, the wheel scrolls; a
// double click chooses the item (SelectItem).  Typing finds an item: the focus goes to
// the first whose text begins with the characters typed (in either case) since the last
// pause of a second or other key; Space is one of those characters and chooses nothing.
// ListBox: a ListViewer over a list of strings.

#include <cstdint>
#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

class ScrollBar;

class ListViewer : public View {
  public:
    ListViewer(const Rect& bounds, ScrollBar* vScrollBar);

    int Range() const { return range_; }
    void SetRange(int range);
    int Focused() const { return focused_; }
    int TopItem() const { return topItem_; }
    // Focuses the item (clamped) and scrolls it into view.
    void FocusItem(int item);
    ScrollBar* VScrollBar() const { return vScrollBar_; }

    virtual std::string GetText(int item, int maxLength) const = 0;
    // What typing is matched against: the item's text unless a list shows more than
    // its names (a tree's lines).
    virtual std::string MatchText(int item) const;
    // The pause after which typing starts a new search.
    static constexpr std::int64_t TypeAheadPauseMs = 1000;
    // The item was chosen: broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int item);

    void Draw() override;
    void HandleEvent(Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    void ChangeBounds(const Rect& bounds) override;
    Palette GetPalette() const override;

  protected:
    // The focus moved to a new item (the file dialog shows its details).
    virtual void FocusChanged() {}
    void UpdateScrollBar();

  private:
    void TypeAhead(char c);

    int range_ = 0;
    std::string typed_;  // what has been typed to find an item
    std::int64_t typedAt_ = 0;
    int focused_ = 0;
    int topItem_ = 0;
    ScrollBar* vScrollBar_;
};

class ListBox : public ListViewer {
  public:
    using ListViewer::ListViewer;

    void NewList(std::vector<std::string> items);
    const std::vector<std::string>& Items() const { return items_; }
    std::string GetText(int item, int maxLength) const override;

  private:
    std::vector<std::string> items_;
};

}  // namespace tui
