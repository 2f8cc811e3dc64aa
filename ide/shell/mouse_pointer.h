#pragma once
// The mouse pointer as the PC mouse driver counts it.  The terminal draws its own pointer,
// so hiding and showing only keep the driver's level: each hide takes the pointer one
// level further down, a show brings it one level up, never above visible.  The mouse
// itself keeps working at every level.

namespace ide {

class MousePointer {
  public:
    void Hide() { ++hideLevel_; }
    void Show() {
        if (hideLevel_ > 0) --hideLevel_;
    }
    bool Visible() const { return hideLevel_ == 0; }
    int HideLevel() const { return hideLevel_; }

  private:
    int hideLevel_ = 0;
};

}  // namespace ide
