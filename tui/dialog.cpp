/*
 * Handles the keys and commands that close a dialog, and its placement and colours. Esc is put
 * back as a cmCancel command event, while Enter is broadcast to the dialog's own views straight
 * away. Only in the modal state are the closing commands consumed here.
 */
#include "tui/dialog.h"

#include <algorithm>
#include <array>

namespace tui {

namespace {
// Maps a dialog's 32 colours onto consecutive palette entries: with First = 32, colour 1 gives 32
// and colour 32 gives 63.
template <int First>
constexpr std::array<std::uint8_t, 32> DialogPalette() {
    std::array<std::uint8_t, 32> p{};
    for (int i = 0; i < 32; ++i)
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(First + i);
    return p;
}
constexpr auto GrayPalette = DialogPalette<GrayDialogEntry>();
constexpr auto BluePalette = DialogPalette<BlueDialogEntry>();
constexpr auto CyanPalette = DialogPalette<CyanDialogEntry>();
}  // namespace

Dialog::Dialog(const Rect& bounds, std::string title)
    : Window(bounds, std::move(title), window::NoNumber) {
    growMode = 0;
    flags = window::Move | window::Close;
}

void Dialog::CalcBounds(Rect& bounds, Point) {
    bounds = GetBounds();
    if (!Owner()) return;
    const Point s = Owner()->Size();
    // With an owner 60 wide, a 40-wide dialog at x 30 gets min(30, 20) = 20, a shift of -10. A
    // dialog wider than its owner ends at 0 and overhangs on the right.
    const Point shift{std::max(0, std::min(bounds.a.x, s.x - bounds.Width())) - bounds.a.x,
                      std::max(0, std::min(bounds.a.y, s.y - bounds.Height())) - bounds.a.y};
    bounds.Move(shift.x, shift.y);
}

Palette Dialog::GetPalette() const {
    switch (dialogColors) {
        case DialogColors::Gray:
            return GrayPalette;
        case DialogColors::Blue:
            return BluePalette;
        case DialogColors::Cyan:
            return CyanPalette;
    }
    return GrayPalette;
}

void Dialog::HandleEvent(Event& event) {
    // The base class goes first, so a key it consumes no longer matches the cases below.
    Window::HandleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.key.keyCode == kbEsc) {
                ClearEvent(event);
                PutEvent(Event::Message(evCommand, cmCancel));
            } else if (event.key.keyCode == kbEnter) {
                ClearEvent(event);
                Message(this, evBroadcast, cmDefault, nullptr);
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    if (GetState(state::Modal)) {
                        EndModal(event.message.command);
                        ClearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool Dialog::Valid(Command command) {
    // Cancelling skips the checks in Window::Valid, so input that fails them cannot hold the
    // dialog open.
    if (command == cmCancel) return true;
    return Window::Valid(command);
}

void Dialog::FocusFirst() {
    for (const auto& c : Children()) {
        if ((c->options & option::Selectable) && c->GetState(state::Visible) &&
            !c->GetState(state::Disabled)) {
            c->Focus();
            return;
        }
    }
}

}  // namespace tui
