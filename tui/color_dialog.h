#pragma once
// ColorDialog: edits a copy of the application palette.  A list of groups (desktop,
// menus, the dialog and window colour sets), the items of the chosen group, selectors
// for the item's foreground (16 colours) and background (8 colours), and a sample.
// Its dialog data is the palette itself, one byte per entry.

#include <cstdint>
#include <string>
#include <vector>

#include "tui/dialog.h"

namespace tui {

struct ColorItem {
    std::string name;
    int index;  // entry of the application palette, 1-based
};

struct ColorGroup {
    std::string name;
    std::vector<ColorItem> items;
};

// The standard item lists.
std::vector<ColorItem> DesktopColorItems();
std::vector<ColorItem> MenuColorItems();
// The items of a dialog colour set whose first palette entry is `base` (32, 64, 96).
std::vector<ColorItem> DialogColorItems(int base);
// The items of a window colour set whose first palette entry is `base` (8, 16, 24).
std::vector<ColorItem> WindowColorItems(int base);

class ColorListBox;
class ColorSelector;
class ColorSample;

class ColorDialog : public Dialog {
  public:
    ColorDialog(std::vector<ColorGroup> groups, std::size_t paletteSize);

    // The palette being edited.
    const std::vector<std::uint8_t>& Colors() const { return palette_; }
    // The palette entry of the focused item, 1-based.
    int CurrentIndex() const;

    std::size_t DataSize() const override { return palette_.size(); }
    void GetData(std::span<std::uint8_t> record) override;
    void SetData(std::span<const std::uint8_t> record) override;

  private:
    friend class ColorListBox;
    friend class ColorSelector;
    void GroupFocused(int group);
    void ItemFocused();
    void ColorChosen();

    std::vector<ColorGroup> groups_;
    std::vector<std::uint8_t> palette_;
    ColorListBox* groupList_ = nullptr;
    ColorListBox* itemList_ = nullptr;
    ColorSelector* foreground_ = nullptr;
    ColorSelector* background_ = nullptr;
    ColorSample* sample_ = nullptr;
};

}  // namespace tui
