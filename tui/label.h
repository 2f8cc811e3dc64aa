#pragma once
// Label: the text in front of a control.  Its hot letter (Alt+letter, or the letter
// alone while the dialog's focus is on a control that takes no text) and a click on it
// focus the linked control; it shows highlighted while that control has the focus.

#include <string>
#include <string_view>

#include "tui/view.h"

namespace tui {

class Label : public View {
  public:
    Label(const Rect& bounds, std::string_view text, View* link);

    View* Link() const { return link_; }
    std::string_view Text() const { return text_; }
    bool Light() const { return light_; }

    void Draw() override;
    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;

  private:
    void FocusLink(Event& event);

    std::string text_;
    View* link_;
    bool light_ = false;
};

}  // namespace tui
