/*
 * Shows a caption and hands the focus to the linked control on a click or its hot letter. Focus
 * broadcasts set light_, which picks the colours at the next Draw.
 */
#include "tui/label.h"

#include "tui/group.h"
#include "tui/hot_letter.h"

namespace tui {

namespace {
// normal text, selected text, normal hot letter, selected hot letter
constexpr std::uint8_t LabelPalette[] = {7, 8, 9, 9};
}  // namespace

Label::Label(const Rect& bounds, std::string_view text, View* link)
    : View(bounds), text_(text), link_(link) {
    // Both phases are needed: Alt+letter is caught before the current view, the plain letter after
    // it.
    options |= option::PreProcess | option::PostProcess;
    eventMask |= evBroadcast;
}

Palette Label::GetPalette() const {
    return LabelPalette;
}

void Label::Draw() {
    // The low byte colours the text, the high byte the hot letter.
    const ColorPair colors = light_ ? static_cast<ColorPair>(MapColor(2) | (MapColor(4) << 8))
                                    : static_cast<ColorPair>(MapColor(1) | (MapColor(3) << 8));
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(colors & 0xFF), size_.x);
    b.MoveCStr(1, text_, colors);
    WriteLine(0, 0, size_.x, size_.y, b);
}

void Label::FocusLink(Event& event) {
    if (link_ && (link_->options & option::Selectable) && !link_->GetState(state::Disabled))
        link_->Focus();
    // Cleared even when the link cannot take the focus, so no other view acts on the key or click.
    ClearEvent(event);
}

void Label::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        // The plain letter counts in the post-process phase only, so a focused input line
        // gets its letters first.
        const bool post = Owner() && Owner()->CurrentPhase() == Phase::PostProcess;
        if (IsHotKey(event, HotLetter(text_), post)) FocusLink(event);
    } else if (event.what == evBroadcast && link_ &&
               (event.message.command == cmReceivedFocus ||
                event.message.command == cmReleasedFocus)) {
        // Asks the control itself, so broadcasts about other controls leave the right value too.
        light_ = link_->GetState(state::Focused);
        DrawView();
    }
}

}  // namespace tui
