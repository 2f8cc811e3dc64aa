#pragma once
// ScrollBar: vertical when one column wide, horizontal otherwise.  Its value runs from
// minValue to maxValue; the arrows step by arrowStep, the page areas by pageStep, and the
// thumb can be dragged.  Every change of the value is broadcast to the owner as
// cmScrollBarChanged (info: the scroll bar); a click as cmScrollBarClicked.

#include "tui/view.h"

namespace tui {

class ScrollBar : public View {
  public:
    explicit ScrollBar(const Rect& bounds);

    void SetParams(int value, int minValue, int maxValue, int pageStep, int arrowStep);
    void SetValue(int value) { SetParams(value, minValue_, maxValue_, pageStep_, arrowStep_); }
    void SetRange(int minValue, int maxValue) {
        SetParams(value_, minValue, maxValue, pageStep_, arrowStep_);
    }
    void SetStep(int pageStep, int arrowStep) {
        SetParams(value_, minValue_, maxValue_, pageStep, arrowStep);
    }
    int Value() const { return value_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int PageStep() const { return pageStep_; }
    int ArrowStep() const { return arrowStep_; }
    bool Vertical() const { return size_.x == 1; }

    void Draw() override;
    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;
    // Tells the owner about a new value.
    virtual void ScrollDraw();

    // The thumb's cell along the bar (1 .. length - 2).
    int ThumbPos() const;

  private:
    enum class Part { ArrowLow, ArrowHigh, PageLow, PageHigh, Thumb, None };
    Part PartAt(Point local) const;
    int Length() const { return Vertical() ? size_.y : size_.x; }

    int value_ = 0;
    int minValue_ = 0;
    int maxValue_ = 0;
    int pageStep_ = 1;
    int arrowStep_ = 1;
};

}  // namespace tui
