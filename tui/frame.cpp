/*
 * Draws a window's border in three parts (top row, sides with the blank interior, bottom row) and
 * turns mouse presses on it into window actions. Title, number, flags and zoom state are read from
 * the owner at each use, so the frame keeps no copy of them. Drawing and mouse handling share the
 * icon columns and the two resize cells, which must be changed together. Closing and zooming are
 * posted as commands to the window, while moving and resizing call its Drag directly.
 */
#include "tui/frame.h"

#include <algorithm>

#include "tui/window.h"

namespace tui {

namespace {
// Passive frame, passive title, active frame, active title, icons (= window entries 1, 1,
// 2, 2, 3).
constexpr std::uint8_t FramePalette[] = {1, 1, 2, 2, 3};

// One side character serves both the left and the right edge.
struct Lines {
    std::uint8_t topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
};
constexpr Lines Double{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xCD, 0xBC};
constexpr Lines Single{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xC4, 0xD9};
}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode = grow::HiX | grow::HiY;
    // Group::DeliverTo drops events whose bit is missing from eventMask, so the button release has
    // to be added here.
    eventMask |= evMouseUp;
}

Palette Frame::GetPalette() const {
    return FramePalette;
}

// The base class stores the flag first, so that the redraw sees the new state. Active and Dragging
// are the two states Draw looks at.
void Frame::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    if (flag & (state::Active | state::Dragging)) DrawView();
}

void Frame::Draw() {
    // Null when the owner is not a Window; the border is then drawn without title, number or
    // icons.
    const auto* win = dynamic_cast<const Window*>(Owner());
    const bool active = GetState(state::Active);
    const bool dragging = GetState(state::Dragging);
    const Lines& l = (active && !dragging) ? Double : Single;
    std::uint8_t frameColor = MapColor(active ? 3 : 1);
    const std::uint8_t titleColor = MapColor(active ? 4 : 2);
    const std::uint8_t iconColor = MapColor(5);
    // While dragging, the border takes the icon colour and, from the choice above, single lines,
    // even in an active window.
    if (dragging) frameColor = iconColor;
    const int w = size_.x;
    if (w <= 0 || size_.y <= 0) return;

    DrawBuffer b(w);
    // Top row: border, title, number, icons.
    b.MoveChar(0, l.top, frameColor, w);
    b.PutChar(0, l.topLeft);
    b.PutChar(w - 1, l.topRight);
    const std::uint8_t flags = win ? win->flags : 0;
    int reserved = 4;
    if (win) {
        const int number = win->number;
        // The number stands left of the zoom icon in an active frame: its cell, and the
        // blank after a cut title, come off both sides of the centred title.
        if (number > 0 && number < 10) reserved += 3;
        // With w = 40 and a number, reserved is 7 and the title gets at most 24 cells. With its
        // two blanks it covers columns 7 to 32, just left of the number in column 33.
        const int maxTitle = std::max(0, w - 2 * reserved - 2);
        std::string title = win->Title(maxTitle);
        if (static_cast<int>(title.size()) > maxTitle)
            title.resize(static_cast<std::size_t>(maxTitle));
        if (!title.empty()) {
            const std::string shown = " " + title + " ";
            // At least 1, so a narrow frame keeps its corner.
            const int x = std::max(1, (w - static_cast<int>(shown.size())) / 2);
            b.MoveStr(x, shown, titleColor);
        }
        if (number > 0 && number < 10) {
            // The test leaves out dragging on purpose of position: the number stays at w - 7
            // during a drag although the zoom icon is hidden.
            const int x = (active && (flags & window::Zoom)) ? w - 7 : w - 3;
            b.PutChar(x, static_cast<std::uint8_t>('0' + number));
        }
        if (active && !dragging) {
            if (flags & window::Close) {
                // The brackets take the frame colour; the middle cell is then overwritten and
                // recoloured as the icon proper.
                b.MoveStr(CloseIconX, "[ ]", frameColor);
                b.PutChar(CloseIconX + 1, 0xFE);
                b.PutAttribute(CloseIconX + 1, iconColor);
            }
            if (flags & window::Zoom) {
                b.MoveStr(ZoomIconX(), "[ ]", frameColor);
                b.PutChar(ZoomIconX() + 1, win->IsZoomed() ? 0x12 : 0x18);
                b.PutAttribute(ZoomIconX() + 1, iconColor);
            }
        }
    }
    WriteLine(0, 0, w, 1, b);

    // Sides, and the interior behind the window's views.
    DrawBuffer side(w);
    // One line is built and written to each row between top and bottom; its blanks clear the
    // interior.
    side.MoveChar(0, ' ', frameColor, w);
    side.PutChar(0, l.side);
    side.PutChar(w - 1, l.side);
    WriteLine(0, 1, w, size_.y - 2, side);

    // Bottom row, with the resize corner of an active window.
    if (size_.y > 1) {
        DrawBuffer bottom(w);
        bottom.MoveChar(0, l.bottom, frameColor, w);
        bottom.PutChar(0, l.bottomLeft);
        bottom.PutChar(w - 1, l.bottomRight);
        // The same two cells, w - 2 and w - 1, start a resize in HandleEvent.
        if (active && !dragging && (flags & window::Grow)) {
            bottom.PutChar(w - 2, 0xC4);
            bottom.PutChar(w - 1, 0xD9);
            bottom.PutAttribute(w - 2, iconColor);
            bottom.PutAttribute(w - 1, iconColor);
        }
        WriteLine(0, size_.y - 1, w, 1, bottom);
    }
}

void Frame::HandleEvent(Event& event) {
    View::HandleEvent(event);
    auto* win = dynamic_cast<Window*>(Owner());
    if (!win || event.what != evMouseDown) return;
    // Icon columns and rows are relative to the frame, while the mouse position has to be
    // converted first.
    const Point p = MakeLocal(event.mouse.where);
    const bool active = GetState(state::Active);
    if (p.y == 0) {
        if (active && (win->flags & window::Close) && p.x >= CloseIconX && p.x < CloseIconX + 3) {
            // The close icon acts when the button is released over it.
            while (MouseEvent(event, evMouseMove)) {
            }
            // The loop reuses event, so it now holds the position of the release and not of the
            // press. Letting go elsewhere cancels the close, but the event is still consumed.
            if (MouseInView(event.mouse.where) && MakeLocal(event.mouse.where).y == 0 &&
                MakeLocal(event.mouse.where).x >= CloseIconX &&
                MakeLocal(event.mouse.where).x < CloseIconX + 3)
                PutEvent(Event::Message(evCommand, cmClose, win));
            ClearEvent(event);
            return;
        }
        // A double click zooms a passive window too; the icon works only in an active one, where
        // it is drawn.
        if ((win->flags & window::Zoom) &&
            (event.mouse.doubleClick || (active && p.x >= ZoomIconX() && p.x < ZoomIconX() + 3))) {
            PutEvent(Event::Message(evCommand, cmZoom, win));
            ClearEvent(event);
            return;
        }
        if (win->flags & window::Move) {
            win->Drag(event, drag::Move);
            ClearEvent(event);
        }
        // The top row ends here even if nothing acted, so in a frame one row high it is not also
        // taken for the resize corner.
        return;
    }
    // In a 40 by 10 frame these are the cells (38, 9) and (39, 9).
    if (active && (win->flags & window::Grow) && p.y == size_.y - 1 && p.x >= size_.x - 2) {
        win->Drag(event, drag::Grow);
        ClearEvent(event);
    }
}

}  // namespace tui
