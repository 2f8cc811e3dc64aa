#include "tui/button.h"

#include <cctype>

#include "tui/group.h"
#include "tui/hot_letter.h"

namespace tui {

namespace {
// Normal, default, selected, disabled, hot letter, shadow (dialog entries 10 .. 15).
constexpr std::uint8_t ButtonPalette[] = {10, 11, 12, 13, 14, 15};
constexpr std::uint8_t ShadowRight = 0xDC;   // lower half block
constexpr std::uint8_t ShadowBottom = 0xDF;  // upper half block
}  // namespace

Button::Button(const Rect& bounds, std::string title, Command command, std::uint8_t flags)
    : View(bounds),
      title_(std::move(title)),
      command_(command),
      flags_(flags),
      amDefault_((flags & buttonflag::Default) != 0) {
    options |= option::Selectable | option::FirstClick | option::PreProcess | option::PostProcess;
    // A button made while its command is off starts out disabled; later changes arrive as
    // cmCommandSetChanged.
    if (!CommandEnabled(command_)) state_ |= state::Disabled;
}

Palette Button::GetPalette() const {
    return ButtonPalette;
}

void Button::Draw() {
    DrawState(false);
}

// Row 0 holds the face, one cell narrower than the view, and row 1 the bottom shadow. Pressed, the
// face moves one cell to the right over the side shadow and both shadows vanish, so the button
// seems to sink.
void Button::DrawState(bool down) {
    const int w = size_.x;
    if (w <= 0 || size_.y <= 0) return;
    std::uint8_t face;
    if (GetState(state::Disabled))
        face = 4;
    else if (GetState(state::Selected) && Owner() && Owner()->GetState(state::Active))
        face = 3;
    else if (amDefault_)
        face = 2;
    else
        face = 1;
    // Two palette entries in one word: the low byte for the title, the high byte for its hot
    // letter. A normal button asks for 0x0501, a selected one for 0x0503; a disabled one asks for
    // 0x0404, so its hot letter does not stand out.
    const ColorPair colors =
        GetColor(static_cast<std::uint16_t>((GetState(state::Disabled) ? face : 5) << 8 | face));
    const std::uint8_t shadow = MapColor(6);
    const int faceWidth = w - 1;
    DrawBuffer b(w);
    for (int y = 0; y < size_.y; ++y) {
        b.MoveChar(0, ' ', shadow, w);
        if (y == 0) {
            const int x = down ? 1 : 0;
            b.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), faceWidth);
            const int len = CStrLen(title_);
            // With a face of 11 cells and a title length of 2, tx is (11 - 2) / 2 = 4. A title
            // longer than the face gives a negative value, which is raised to 0.
            int tx = (flags_ & buttonflag::LeftJust) ? 1 : (faceWidth - len) / 2;
            if (tx < 0) tx = 0;
            b.MoveCStr(x + tx, title_, colors);
            if (!down) b.PutChar(w - 1, ShadowRight);
        } else if (y == 1 && !down) {
            b.MoveChar(1, ShadowBottom, shadow, w - 1);
        }
        WriteLine(0, y, w, 1, b);
    }
}

bool Button::HotKeyMatches(const Event& event) const {
    const char hot = HotLetter(title_);
    if (hot == 0) return false;
    // An Alt combination carries no character, so the low byte of its key code must be 0.
    if (event.key.keyCode == AltCodeOf(hot) && (event.key.keyCode & 0xFF) == 0) return true;
    const char ch =
        static_cast<char>(std::toupper(static_cast<unsigned char>(event.key.CharCode())));
    if (ch != hot) return false;
    // The plain letter: while focused, or after the focused view left it alone.
    const Group* g = Owner();
    return GetState(state::Focused) || (g && g->CurrentPhase() == Phase::PostProcess);
}

void Button::HandleEvent(Event& event) {
    // Noted before the base class runs, as it gets the event by reference and can alter it.
    const bool wasMouseDown = event.what == evMouseDown;
    View::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            if (GetState(state::Disabled)) {
                ClearEvent(event);
                break;
            }
            if (!wasMouseDown) break;
            bool down = false;
            // Leaves out the shadow column and row: a 12 by 2 button reacts on 11 by 1 cells.
            const Rect face{0, 0, size_.x - 1, std::max(1, size_.y - 1)};
            // Follows the mouse until MouseEvent returns false, redrawing only when the pointer
            // crosses the edge of the face. Letting go outside leaves down false, so the user can
            // back out of a press.
            do {
                const bool inside = face.Contains(MakeLocal(event.mouse.where));
                if (inside != down) {
                    down = inside;
                    DrawState(down);
                }
            } while (MouseEvent(event, evMouseMove));
            if (down) {
                DrawState(false);
                Press();
            }
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            if (GetState(state::Disabled)) break;
            if (HotKeyMatches(event) ||
                (GetState(state::Focused) && event.key.keyCode == kbSpace)) {
                if (Owner() && Owner()->Current() != this && (options & option::Selectable) &&
                    (flags_ & buttonflag::GrabFocus))
                    Focus();
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    if (amDefault_ && !GetState(state::Disabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    // Only the button built with the Default flag answers, and it leaves the event
                    // uncleared. cmGrabDefault takes its role away, cmReleaseDefault restores it.
                    if ((flags_ & buttonflag::Default) && event.message.infoPtr != this) {
                        amDefault_ = event.message.command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                case cmCommandSetChanged: {
                    const bool disabled = !CommandEnabled(command_);
                    if (disabled != GetState(state::Disabled)) {
                        SetState(state::Disabled, disabled);
                        // SetState redraws for Selected and Active but not for Disabled, so the
                        // redraw is asked for here.
                        DrawView();
                    }
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Button::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    if (flag & (state::Selected | state::Active)) DrawView();
    if (flag & state::Focused) MakeDefault(enable);
}

void Button::MakeDefault(bool enable) {
    // The flagged button changes its role only through the broadcasts of the others, not through
    // its own focus.
    if (flags_ & buttonflag::Default) return;
    if (enable == amDefault_) return;
    Message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault_ = enable;
    DrawView();
}

void Button::Press() {
    // Sent ahead of the command, so that listeners get it before anything the command sets off.
    Message(Owner(), evBroadcast, cmRecordHistory, nullptr);
    if (flags_ & buttonflag::Broadcast) {
        Message(Owner(), evBroadcast, command_, this);
    } else {
        // Posted as an event rather than delivered to the owner directly as in the broadcast case.
        PutEvent(Event::Message(evCommand, command_, this));
    }
}

}  // namespace tui
