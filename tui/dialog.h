#pragma once
// Dialog: a window for controls, in one of the three dialog colour groups.  Esc (and the
// close icon) give cmCancel, Enter presses the default button; cmOK, cmCancel, cmYes and
// cmNo end a modal dialog with that command.  The dialog's data record is the records of
// its controls in insertion order.

#include "tui/window.h"

namespace tui {

enum class DialogColors : std::uint8_t { Gray, Blue, Cyan };

class Dialog : public Window {
  public:
    Dialog(const Rect& bounds, std::string title);

    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;
    bool Valid(Command command) override;
    // When the owner changes size: the same size (the controls are laid out for it),
    // moved up and left only as far as that keeps it within the owner.
    void CalcBounds(Rect& bounds, Point delta) override;
    // Focuses the first selectable control (in insertion order).
    void FocusFirst();

    DialogColors dialogColors = DialogColors::Gray;
};

}  // namespace tui
