#pragma once
// The menu bar on the top row and its drop-down boxes.  F10 (command cmMenu) highlights
// the bar; Alt+hot letter or a click opens a menu; arrows, hot letters, Enter and Esc move
// through the menus and sub-menus; an enabled item's command is posted when chosen.
// Accelerators of all items work from anywhere while the bar is part of the program.

#include <vector>

#include "tui/menu.h"
#include "tui/view.h"

namespace tui {

// Menu colours: indices 1..6 = normal, disabled, hot letter, selected, selected disabled,
// selected hot letter (entries 2..7 of the application palette).
Palette MenuPalette();

// One drop-down box: a frame around the items; shown only while a menu is open.
class MenuBox : public View {
  public:
    MenuBox(const Rect& bounds, const std::vector<MenuItem>& items);
    // Where a box for items goes with its top left corner near at, kept on a screen of
    // size screen and not above topRow (the row below the menu bar); a box taller than
    // that room is cut at the bottom and scrolls to its current item.
    static Rect BoundsFor(const std::vector<MenuItem>& items, Point at, Point screen,
                          int topRow = 1);
    void Draw() override;
    // The screen changed size while the box is open: it moves to stay on the screen.
    void CalcBounds(Rect& bounds, Point delta) override;
    Palette GetPalette() const override { return MenuPalette(); }
    // The item under a screen point, or -1.
    int ItemAt(Point where) const;

    const std::vector<MenuItem>& items;
    int current = -1;
    int topRow = 1;

  private:
    static Rect Fit(Rect r, Point screen, int topRow);
    // The item rows inside the frame, and the first of the items they show.
    int Rows() const;
    void KeepCurrentShown();
    int first_ = 0;
};

enum class MenuStart : std::uint8_t { Highlight, Open };

class MenuBar : public View {
  public:
    MenuBar(const Rect& bounds, std::vector<MenuItem> menus);
    ~MenuBar() override;

    const std::vector<MenuItem>& Menus() const { return menus_; }
    void Draw() override;
    void HandleEvent(Event& event) override;
    Palette GetPalette() const override { return MenuPalette(); }

    // Runs the menus from top item index (its drop-down opened, or only the title
    // highlighted) until an item is chosen or the user leaves; returns the chosen command
    // or 0.
    Command RunMenu(int index, MenuStart start);
    // The top item under a screen point, or -1; the column where item index starts.
    int ItemAt(Point where) const;
    int ItemX(int index) const;
    // Highlighted top item while a menu runs, else -1.
    int Current() const { return current_; }
    // The boxes open right now, outermost first (for tests and for redraws).
    const std::vector<MenuBox*>& OpenBoxes() const { return boxes_; }

  private:
    class Session;
    friend class Session;

    std::vector<MenuItem> menus_;
    int current_ = -1;
    std::vector<MenuBox*> boxes_;
};

}  // namespace tui
