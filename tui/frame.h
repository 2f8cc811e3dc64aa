#pragma once
// Frame: the border of a window, with its title, number, close and zoom icons.  The
// mouse on the frame moves the window (title row), resizes it (lower right corner),
// closes it (close icon) and zooms it (zoom icon, or a double click on the title row).

#include "tui/view.h"

namespace tui {

class Frame : public View {
  public:
    explicit Frame(const Rect& bounds);
    void Draw() override;
    void HandleEvent(Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    Palette GetPalette() const override;

    // Columns of the icons on the top row (their first column; each is three wide).
    static constexpr int CloseIconX = 2;
    int ZoomIconX() const { return size_.x - 5; }
};

}  // namespace tui
