#pragma once
// Desktop: the area between menu bar and status line that holds the windows, in front of
// a patterned background.  It carries out Next/Prev window, tile and cascade.

#include "tui/group.h"

namespace tui {

// The desktop's pattern, colour 1 of its palette (entry 1 of the application's).
class Background : public View {
  public:
    Background(const Rect& bounds, std::uint8_t pattern);
    void Draw() override;
    Palette GetPalette() const override;
    std::uint8_t pattern;
};

class Desktop : public Group {
  public:
    static constexpr std::uint8_t DefaultPattern = 0xB0;  // light shade

    explicit Desktop(const Rect& bounds);
    Background* GetBackground() const { return background_; }
    void HandleEvent(Event& event) override;
    // Arranges the visible tileable windows side by side (tile) or overlapping with one
    // line and column of offset each (cascade), inside r.
    void Tile(const Rect& r);
    void Cascade(const Rect& r);
    // Windows that take part in tile and cascade, front to back.
    std::vector<View*> TileableWindows() const;

  private:
    Background* background_;
};

}  // namespace tui
