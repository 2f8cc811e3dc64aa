/*
 * Edits a palette of attribute bytes, each with the text colour in its low four bits and the
 * background above them. Choosing a group fills the item list, and choosing an item loads its byte
 * into the two colour selectors and the sample. A choice in a selector goes the other way:
 * ColorChosen joins both colours and stores the byte. Items name their palette entry by an index
 * that counts from 1. The work is done on the dialog's own palette_, which SetData fills and
 * GetData copies out.
 */
#include "tui/color_dialog.h"

#include <algorithm>

#include "tui/button.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"

namespace tui {

std::vector<ColorItem> DesktopColorItems() {
    return {{"Color", 1}};
}

std::vector<ColorItem> MenuColorItems() {
    return {{"Normal", 2},   {"Disabled", 3},          {"Shortcut", 4},
            {"Selected", 5}, {"Selected disabled", 6}, {"Shortcut selected", 7}};
}

// base is the index of the first dialog entry, and the position in the table gives the rest. A
// null name is not offered but still takes up its place: with base 8, "Frame/background" is 8 and
// "Frame icons" is 10. Names must therefore stay in palette order.
std::vector<ColorItem> DialogColorItems(int base) {
    static const char* const names[] = {"Frame/background",  nullptr,
                                        "Frame icons",       "Scroll bar page",
                                        "Scroll bar icons",  "Static text",
                                        "Label normal",      "Label selected",
                                        "Label shortcut",    "Button normal",
                                        "Button default",    "Button selected",
                                        "Button disabled",   "Button shortcut",
                                        "Button shadow",     "Cluster normal",
                                        "Cluster selected",  "Cluster shortcut",
                                        "Input normal",      "Input selected",
                                        "Input arrow",       "History button",
                                        "History sides",     "History bar page",
                                        "History bar icons", "List normal",
                                        "List focused",      "List selected",
                                        "List divider",      "Information pane",
                                        "Cluster disabled"};
    std::vector<ColorItem> items;
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (names[i]) items.push_back({names[i], base + i});
    return items;
}

// Seven entries in a row with no gap, so the last one is base + 6.
std::vector<ColorItem> WindowColorItems(int base) {
    return {{"Frame passive", base},        {"Frame active", base + 1},
            {"Frame icons", base + 2},      {"Scroll bar page", base + 3},
            {"Scroll bar icons", base + 4}, {"Normal text", base + 5},
            {"Selected text", base + 6}};
}

// A list box that tells the dialog when its focus moves.
class ColorListBox : public ListBox {
  public:
    ColorListBox(const Rect& bounds, ScrollBar* bar, ColorDialog& dialog, bool groups)
        : ListBox(bounds, bar), dialog_(dialog), groups_(groups) {}

  protected:
    // One class serves both lists; groups_ decides whether the item list must be refilled or only
    // the colours reloaded.
    void FocusChanged() override {
        if (groups_)
            dialog_.GroupFocused(Focused());
        else
            dialog_.ItemFocused();
    }

  private:
    ColorDialog& dialog_;
    bool groups_;
};

// A grid of colours, four to a row, three cells each; arrows and clicks choose.
class ColorSelector : public View {
  public:
    ColorSelector(const Rect& bounds, int count, ColorDialog& dialog)
        : View(bounds), count_(count), dialog_(dialog) {
        options |= option::Selectable | option::FirstClick | option::Framed;
        state_ |= state::Cursor;
    }

    int Color() const { return color_; }
    // Does not notify the dialog, unlike Choose. ItemFocused can thus set both selectors one after
    // the other without a half-updated pair being written to the palette.
    void SetColor(int color) {
        color_ = std::clamp(color, 0, count_ - 1);
        DrawView();
    }

    void Draw() override {
        for (int y = 0; y < size_.y; ++y) {
            DrawBuffer b(size_.x);
            b.MoveChar(0, ' ', 0x70, size_.x);
            for (int x = 0; x < 4; ++x) {
                const int c = y * 4 + x;
                if (c >= count_) break;
                // The full block shows the text colour, so the colour number itself serves as the
                // attribute.
                b.MoveChar(x * 3, 0xDB, static_cast<std::uint8_t>(c), 3);
                // The mark is black on the chosen colour: 12 gives 0xC0. On black it would vanish,
                // so colour 0 uses 0x70, black on light grey.
                if (c == color_)
                    b.MoveChar(x * 3 + 1, 0x08, static_cast<std::uint8_t>(c == 0 ? 0x70 : c << 4),
                               1);
            }
            WriteLine(0, y, size_.x, 1, b);
        }
        // Keeps the cursor in the middle cell of the chosen colour: colour 6 is at x 7, y 1.
        SetCursor((color_ % 4) * 3 + 1, color_ / 4);
    }

    void HandleEvent(Event& event) override {
        View::HandleEvent(event);
        if (event.what == evMouseDown) {
            // The loop reads further mouse events into a copy and leaves the original click to be
            // cleared afterwards.
            Event e = event;
            do {
                const Point p = MakeLocal(e.mouse.where);
                // Three cells to a colour and four colours to a row: x 7, y 1 gives 4 + 2 = 6.
                const int c = (p.y * 4) + p.x / 3;
                // The test for x is needed besides the one for c: -1 / 3 is 0 in C++, so a point
                // just left of the grid would choose a colour. Dragging applies each colour passed
                // over at once.
                if (p.x >= 0 && p.x < 12 && p.y >= 0 && c < count_) Choose(c);
            } while (MouseEvent(e, evMouseMove));
            ClearEvent(event);
        } else if (event.what == evKeyDown) {
            int c = color_;
            switch (event.key.keyCode) {
                case kbLeft:
                    // Adding count_ first keeps the value from going negative: from 0 of 16 this
                    // gives 15.
                    c = (color_ + count_ - 1) % count_;
                    break;
                case kbRight:
                    c = (color_ + 1) % count_;
                    break;
                case kbUp:
                    // Up from the top row goes to the bottom row of the same column, as 2 + 16 - 4
                    // = 14, and Down comes back with 14 % 4 = 2. This relies on full rows, so
                    // count_ must be a multiple of 4; the dialog uses 16 and 8.
                    c = color_ >= 4 ? color_ - 4 : color_ + count_ - 4;
                    break;
                case kbDown:
                    c = color_ + 4 < count_ ? color_ + 4 : color_ % 4;
                    break;
                default:
                    // Other keys leave without ClearEvent, so they remain available to other
                    // views.
                    return;
            }
            Choose(c);
            ClearEvent(event);
        }
    }

  private:
    void Choose(int c) {
        SetColor(c);
        dialog_.ColorChosen();
    }

    int count_;
    int color_ = 0;
    ColorDialog& dialog_;
};

// "Text Text Text" in the attribute of the focused item.
class ColorSample : public View {
  public:
    explicit ColorSample(const Rect& bounds) : View(bounds) {}
    // Takes the whole byte, including the top bit that the background selector does not show.
    void SetAttribute(std::uint8_t attr) {
        attr_ = attr;
        DrawView();
    }
    std::uint8_t Attribute() const { return attr_; }
    void Draw() override {
        DrawBuffer b(size_.x);
        b.MoveChar(0, ' ', attr_, size_.x);
        b.MoveStr(1, "Text Text Text", attr_);
        for (int y = 0; y < size_.y; ++y)
            WriteLine(0, y, size_.x, 1, b);
    }

  private:
    std::uint8_t attr_ = 0x07;
};

ColorDialog::ColorDialog(std::vector<ColorGroup> groups, std::size_t paletteSize)
    : Dialog(Rect(0, 0, 61, 18), "Colors"),
      groups_(std::move(groups)),
      palette_(paletteSize, 0x07) {
    // The views are created before the lists are filled, as filling and focusing a list leads to
    // callbacks that use itemList_, both selectors and the sample.
    options |= option::Centered;

    auto* groupBar = Insert(std::make_unique<ScrollBar>(Rect(18, 3, 19, 14)));
    groupList_ = Insert(std::make_unique<ColorListBox>(Rect(3, 3, 18, 14), groupBar, *this, true));
    Insert(std::make_unique<Label>(Rect(2, 2, 10, 3), "~G~roup", groupList_));

    auto* itemBar = Insert(std::make_unique<ScrollBar>(Rect(41, 3, 42, 14)));
    itemList_ = Insert(std::make_unique<ColorListBox>(Rect(21, 3, 41, 14), itemBar, *this, false));
    Insert(std::make_unique<Label>(Rect(20, 2, 27, 3), "~I~tem", itemList_));

    foreground_ = Insert(std::make_unique<ColorSelector>(Rect(45, 3, 57, 7), 16, *this));
    Insert(std::make_unique<Label>(Rect(44, 2, 57, 3), "~F~oreground", foreground_));
    // Eight colours only: the background is held in three bits.
    background_ = Insert(std::make_unique<ColorSelector>(Rect(45, 9, 57, 11), 8, *this));
    Insert(std::make_unique<Label>(Rect(44, 8, 57, 9), "~B~ackground", background_));

    sample_ = Insert(std::make_unique<ColorSample>(Rect(43, 12, 59, 13)));

    Insert(std::make_unique<Button>(Rect(36, 15, 46, 17), "O~K~", cmOK, buttonflag::Default));
    Insert(std::make_unique<Button>(Rect(48, 15, 58, 17), "Cancel", cmCancel, buttonflag::Normal));

    std::vector<std::string> names;
    for (const auto& g : groups_)
        names.push_back(g.name);
    groupList_->NewList(std::move(names));
    // Called directly, so that the items and colours of the first group are loaded whether or not
    // NewList reported a focus change.
    GroupFocused(0);
    groupList_->Select();
}

// Returns 0 when no group or item is focused, such as with an empty list. Valid indexes start at
// 1, so the callers' range check turns 0 away.
int ColorDialog::CurrentIndex() const {
    const int g = groupList_->Focused();
    if (g < 0 || g >= static_cast<int>(groups_.size())) return 0;
    const auto& items = groups_[static_cast<std::size_t>(g)].items;
    const int i = itemList_->Focused();
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)].index
                                                        : 0;
}

void ColorDialog::GroupFocused(int group) {
    std::vector<std::string> names;
    if (group >= 0 && group < static_cast<int>(groups_.size()))
        for (const auto& item : groups_[static_cast<std::size_t>(group)].items)
            names.push_back(item.name);
    // A group out of range leaves names empty, which clears the item list.
    itemList_->NewList(std::move(names));
    // The same row number may now mean another item, so the colours are reloaded in any case.
    ItemFocused();
}

void ColorDialog::ItemFocused() {
    const int index = CurrentIndex();
    // An item whose index lies past the palette's end leaves the selectors and the sample as they
    // were.
    if (index < 1 || index > static_cast<int>(palette_.size())) return;
    const std::uint8_t attr = palette_[static_cast<std::size_t>(index - 1)];
    // An attribute of 0x1E gives text colour 14 and background 1. The mask 0x07 drops the top bit
    // for display, while the byte in palette_ stays unchanged.
    foreground_->SetColor(attr & 0x0F);
    background_->SetColor((attr >> 4) & 0x07);
    sample_->SetAttribute(attr);
}

void ColorDialog::ColorChosen() {
    const int index = CurrentIndex();
    if (index < 1 || index > static_cast<int>(palette_.size())) return;
    // Background 2 and text colour 14 make 0x2E. The byte is built anew from the selectors, so the
    // top bit of the old one is lost: 0x9E with a new text colour of 15 becomes 0x1F.
    const auto attr = static_cast<std::uint8_t>((background_->Color() << 4) | foreground_->Color());
    palette_[static_cast<std::size_t>(index - 1)] = attr;
    sample_->SetAttribute(attr);
}

void ColorDialog::GetData(std::span<std::uint8_t> record) {
    // Copies as much as both sides hold; a larger record keeps its remaining bytes.
    std::copy_n(palette_.begin(), std::min(record.size(), palette_.size()), record.begin());
}

void ColorDialog::SetData(std::span<const std::uint8_t> record) {
    // A short record replaces only the first entries, and the others keep their values, 0x07 at
    // the start.
    std::copy_n(record.begin(), std::min(record.size(), palette_.size()), palette_.begin());
    // Shows the new byte of the focused item; otherwise the next choice would combine with a
    // colour left over from the old palette.
    ItemFocused();
}

}  // namespace tui
