/*
 * Builds a group that behaves as a window: the constructor inserts the frame, and HandleEvent
 * passes events on to the group before handling window commands, Tab, the wheel and selection by
 * number. Mouse and keyboard moves meet in Drag, while Zoom switches between the largest size and
 * zoomRect, both bounded by SizeLimits. SetState derives Active from Selected, so the two must
 * change in that order.
 */
#include "tui/window.h"

#include "tui/frame.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {
// Each entry is an index into the owner's palette: colour 1 of a blue window is looked up as 8
// there, colour 8 as 15.
constexpr std::uint8_t BluePalette[] = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::uint8_t CyanPalette[] = {16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::uint8_t GrayPalette[] = {24, 25, 26, 27, 28, 29, 30, 31};
}  // namespace

Window::Window(const Rect& bounds, std::string title, int n)
    : Group(bounds), number(n), title_(std::move(title)) {
    state_ |= state::Shadow;
    options |= option::Selectable | option::TopSelect;
    growMode = grow::All | grow::Relative;
    // Gives Zoom a rectangle to return to even when the window is created as large as its owner
    // and so counts as zoomed from the start.
    zoomRect = GetBounds();
    frame_ = Insert(std::make_unique<Frame>(GetExtent()));
}

std::string Window::Title(int maxLength) const {
    // Without this test the cast would turn -1 into a huge count and return the whole title.
    if (maxLength < 0) return {};
    return title_.substr(0, static_cast<std::size_t>(maxLength));
}

void Window::SetTitle(std::string title) {
    title_ = std::move(title);
    if (frame_) frame_->DrawView();
}

void Window::Close() {
    if (Valid(cmClose) && Owner()) Owner()->Destroy(this);
}

// Compares the real bounds instead of keeping a flag, so a zoomed window that is then moved or
// resized by hand counts as unzoomed.
bool Window::IsZoomed() const {
    return Owner() && Size() == Owner()->Size() && origin_ == Point{0, 0};
}

void Window::Zoom() {
    Point min, max;
    SizeLimits(min, max);
    if (!IsZoomed()) {
        // Must be saved before Locate, which replaces the bounds.
        zoomRect = GetBounds();
        Locate({{0, 0}, max});
    } else {
        Locate(zoomRect);
    }
}

ScrollBar* Window::StandardScrollBar(bool vertical) {
    const Rect r = GetExtent();
    // In a 40 by 10 window the vertical bar covers column 39, rows 1 to 8, and the horizontal one
    // row 9, columns 2 to 37, which leaves the corners to the frame.
    Rect bar = vertical ? Rect{r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1}
                        : Rect{r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y};
    return Insert(std::make_unique<ScrollBar>(bar));
}

void Window::Drag(Event& event, std::uint8_t mode) {
    Point min, max;
    SizeLimits(min, max);
    const Rect limits = Owner() ? Owner()->GetExtent() : GetBounds();
    DragView(event, static_cast<std::uint8_t>(dragMode | mode), limits, min, max);
}

void Window::HandleEvent(Event& event) {
    // A press on the title row of an inactive window selects it and drags it at once.
    if (event.what == evMouseDown && !GetState(state::Selected) && (flags & window::Move) &&
        MakeLocal(event.mouse.where).y == 0 && !event.mouse.doubleClick) {
        // Focus fails when the view losing the focus refuses; the press is then cleared without a
        // drag.
        if (Focus()) Drag(event, drag::Move);
        ClearEvent(event);
        return;
    }
    Group::HandleEvent(event);
    switch (event.what) {
        case evCommand: {
            void* info = event.message.infoPtr;
            switch (event.message.command) {
                case cmResize:
                    if (flags & (window::Move | window::Grow)) {
                        // window::Move and window::Grow have the same bit values as their drag
                        // counterparts, so the masked flags serve directly as the mode: 0x0F
                        // becomes 0x03.
                        Drag(event,
                             static_cast<std::uint8_t>(flags & (window::Move | window::Grow)));
                        ClearEvent(event);
                    }
                    break;
                case cmClose:
                    // A null info addresses whichever window gets the command; otherwise only the
                    // window it points to reacts.
                    if ((flags & window::Close) && (info == nullptr || info == this)) {
                        ClearEvent(event);
                        // A modal window is not destroyed here: it posts cmCancel instead.
                        if (GetState(state::Modal))
                            PutEvent(Event::Message(evCommand, cmCancel, this));
                        else
                            Close();
                    }
                    break;
                case cmZoom:
                    if ((flags & window::Zoom) && (info == nullptr || info == this)) {
                        Zoom();
                        ClearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        }
        case evKeyDown:
            if (event.key.keyCode == kbTab) {
                FocusNext(Direction::Forward);
                ClearEvent(event);
            } else if (event.key.keyCode == kbShiftTab) {
                FocusNext(Direction::Backward);
                ClearEvent(event);
            }
            break;
        case evMouseWheel:
            // The wheel over a window that no view took scrolls its vertical scroll bar.
            for (const auto& c : Children()) {
                // The cast gives null for children of other types; the first visible vertical bar
                // takes the event and ends the search.
                auto* bar = dynamic_cast<ScrollBar*>(c.get());
                if (bar && bar->Vertical() && bar->GetState(state::Visible)) {
                    // One wheel unit counts as three arrow steps.
                    bar->SetValue(bar->Value() + event.mouse.wheel * 3 * bar->ArrowStep());
                    ClearEvent(event);
                    break;
                }
            }
            break;
        case evBroadcast:
            if (event.message.command == cmSelectWindowNum && event.message.infoInt == number &&
                number != window::NoNumber && (options & option::Selectable) &&
                GetState(state::Visible)) {
                Select();
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

Palette Window::GetPalette() const {
    switch (colors) {
        case WindowColors::Blue:
            return BluePalette;
        case WindowColors::Cyan:
            return CyanPalette;
        case WindowColors::Gray:
            return GrayPalette;
    }
    return BluePalette;
}

void Window::SetState(std::uint16_t flag, bool enable) {
    // A window is active exactly while it is the selected one of an active owner; the
    // owner passing its own activity on does not make the other windows active.
    if (flag == state::Active && enable &&
        !(GetState(state::Selected) && (!Owner() || Owner()->GetState(state::Active))))
        return;
    // Selected has to be stored first, because the nested call for Active tests it and would
    // otherwise return early.
    Group::SetState(flag, enable);
    if (flag == state::Selected)
        SetState(state::Active, enable && (!Owner() || Owner()->GetState(state::Active)));
}

void Window::SizeLimits(Point& min, Point& max) {
    Group::SizeLimits(min, max);
    // Only the minimum is replaced; the maximum stays as the group gave it.
    min = MinSize;
}

}  // namespace tui
