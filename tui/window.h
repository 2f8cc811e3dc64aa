#pragma once
// Window: a framed group on the desktop with a title and an optional number (1..9 can be
// selected with Alt+1..Alt+9).  It moves, resizes, zooms and closes as its flags allow;
// Tab and Shift+Tab move the focus among its selectable views.

#include <string>

#include "tui/group.h"

namespace tui {

class Frame;
class ScrollBar;

namespace window {
inline constexpr std::uint8_t Move = 0x01;
inline constexpr std::uint8_t Grow = 0x02;
inline constexpr std::uint8_t Close = 0x04;
inline constexpr std::uint8_t Zoom = 0x08;
inline constexpr std::uint8_t All = Move | Grow | Close | Zoom;
inline constexpr int NoNumber = 0;
}  // namespace window

enum class WindowColors : std::uint8_t { Blue, Cyan, Gray };

class Window : public Group {
  public:
    static constexpr Point MinSize{16, 6};

    Window(const Rect& bounds, std::string title, int number);

    // The title the frame shows, at most maxLength characters.
    virtual std::string Title(int maxLength) const;
    void SetTitle(std::string title);
    Frame* GetFrame() const { return frame_; }
    // Closes the window when Valid(cmClose) agrees (the window is freed after the event).
    virtual void Close();
    // Between the whole owner and the size it had before.
    virtual void Zoom();
    bool IsZoomed() const;
    // Moves or resizes the window with the mouse or the keys (mode: drag::Move and/or
    // drag::Grow, added to dragMode), within its owner and its size limits.
    void Drag(Event& event, std::uint8_t mode);
    // A scroll bar on the right (vertical) or bottom (horizontal) frame line, inserted.
    ScrollBar* StandardScrollBar(bool vertical);

    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;
    void SetState(std::uint16_t flag, bool enable) override;
    void SizeLimits(Point& min, Point& max) override;

    int number;
    std::uint8_t flags = window::All;
    WindowColors colors = WindowColors::Blue;
    Rect zoomRect;

  protected:
    std::string title_;
    Frame* frame_ = nullptr;
};

}  // namespace tui
