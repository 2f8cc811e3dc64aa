#pragma once
// Cluster: a column of items with marks, the base of check boxes and radio buttons.  Its
// dialog data is a 16-bit word (little-endian).  Up and Down move between the items,
// Space presses the current one, a hot letter (Alt+letter, or the letter while the
// cluster has the focus) and a click press the item.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/view.h"

namespace tui {

class Cluster : public View {
  public:
    Cluster(const Rect& bounds, std::vector<std::string> items);

    std::uint16_t Value() const { return value_; }
    void SetValue(std::uint16_t value);
    int Current() const { return sel_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }

    std::size_t DataSize() const override { return 2; }
    void GetData(std::span<std::uint8_t> record) override;
    void SetData(std::span<const std::uint8_t> record) override;
    void HandleEvent(Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    Palette GetPalette() const override;

    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;
    // Moving onto an item with the arrow keys (radio buttons press it).
    virtual void MovedTo(int item) { (void)item; }

  protected:
    // Draws each item as `icon` with the mark character at markPos when marked.
    void DrawBox(std::string_view icon, char marker);
    int FindItem(Point local) const;
    // Item i lies in column i / rows, row i % rows.
    Point ItemPos(int item) const;
    int ColumnWidth() const;

    std::vector<std::string> items_;
    std::uint16_t value_ = 0;
    int sel_ = 0;
};

// Each box is a bit of the word: bit 0 for the first box.
class CheckBoxes : public Cluster {
  public:
    using Cluster::Cluster;
    bool Mark(int item) const override { return (value_ >> item) & 1; }
    void Press(int item) override;
    void Draw() override { DrawBox(" [ ] ", 'X'); }
};

// The word holds the number of the chosen button.
class RadioButtons : public Cluster {
  public:
    using Cluster::Cluster;
    bool Mark(int item) const override { return value_ == item; }
    void Press(int item) override;
    void MovedTo(int item) override { Press(item); }
    void Draw() override { DrawBox(" ( ) ", '\x07'); }
    void SetData(std::span<const std::uint8_t> record) override;
};

}  // namespace tui
