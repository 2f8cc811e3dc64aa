#pragma once
// Button: a labelled key with a "~X~" hot letter that posts its command (or broadcasts
// it to its owner).  It presses on a click, on Space while focused, on its hot letter
// (Alt+letter in the pre-process phase, the plain letter when focused or in the
// post-process phase), and as the default button on Enter.  Leave option::PreProcess and
// option::PostProcess off to make it react to its hot key only while it has the focus.

#include <string>

#include "tui/view.h"

namespace tui {

namespace buttonflag {
inline constexpr std::uint8_t Normal = 0x00;
inline constexpr std::uint8_t Default = 0x01;    // pressed by Enter
inline constexpr std::uint8_t LeftJust = 0x02;   // title at the left, not centred
inline constexpr std::uint8_t Broadcast = 0x04;  // broadcast the command to the owner
inline constexpr std::uint8_t GrabFocus = 0x08;  // take the focus when clicked
}  // namespace buttonflag

class Button : public View {
  public:
    Button(const Rect& bounds, std::string title, Command command, std::uint8_t flags);

    void Draw() override;
    void HandleEvent(Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    Palette GetPalette() const override;
    virtual void Press();
    // Takes (or gives back) the default role while this button has the focus.
    void MakeDefault(bool enable);
    bool IsDefault() const { return amDefault_; }
    const std::string& Title() const { return title_; }
    Command GetCommand() const { return command_; }

  private:
    void DrawState(bool down);
    bool HotKeyMatches(const Event& event) const;

    std::string title_;
    Command command_;
    std::uint8_t flags_;
    bool amDefault_;
};

}  // namespace tui
