/*
 * Gives every view its geometry, state, colours, screen output and access to events. Views form a
 * tree through owner_: coordinates and colours are worked out by walking up it, and events are
 * fetched through it. Drawing ends in WriteBuf or WriteLine, which send just the exposed pieces of
 * each row to the current Program. Changes of place go through Locate, and changes of flags
 * through SetState, which also redraws and informs the owner. Without a Program nothing is
 * written, and commands count as enabled.
 */
#include "tui/view.h"

#include <algorithm>

#include "platform/input_event.h"
#include "tui/expose.h"
#include "tui/group.h"
#include "tui/program.h"

namespace tui {

View::View(const Rect& bounds) {
    SetBounds(bounds);
}

// The release matters: the destructor is already running, so the pointer handed back by Remove
// must not delete the view again.
View::~View() {
    // Freed while still owned (a caller that deleted it directly): leave the owner first.
    if (owner_) owner_->Remove(this).release();
}

// Only stores the place; nothing is redrawn.
void View::SetBounds(const Rect& bounds) {
    origin_ = bounds.a;
    size_ = bounds.b - bounds.a;
}

void View::ChangeBounds(const Rect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Works out the bounds for an owner that has already taken its new size; delta is the change. It
// starts from a remembered place rather than the last result, so rounding and clamping do not pile
// up, and shrinking and growing back restores the view. The incoming value of bounds is ignored.
void View::CalcBounds(Rect& bounds, Point delta) {
    bounds = GetBounds();
    if (!owner_) return;
    const Point s = owner_->Size();
    // Placed anew since the last relayout (or never laid out): that place is the one to
    // keep, at the owner's size before this change.
    if (!layoutKept_ || bounds != layoutGave_) {
        layoutFrom_ = bounds;
        layoutOwnerSize_ = s - delta;
        layoutKept_ = true;
    }
    bounds = layoutFrom_;
    const Point from = layoutOwnerSize_;
    const auto grow = [this](int& i, int size, int old) {
        if (growMode & grow::Relative) {
            // Scales to the nearest cell: 10 in an owner that grows from 80 to 100 gives (1000 +
            // 40) / 80 = 13. Otherwise the edge shifts by the difference, here to 30.
            if (old > 0) i = (i * size + old / 2) / old;
        } else {
            i += size - old;
        }
    };
    if (growMode & grow::LoX) grow(bounds.a.x, s.x, from.x);
    if (growMode & grow::HiX) grow(bounds.b.x, s.x, from.x);
    if (growMode & grow::LoY) grow(bounds.a.y, s.y, from.y);
    if (growMode & grow::HiY) grow(bounds.b.y, s.y, from.y);
    // The limits apply to a size that changes; a view that keeps its size (a small box
    // that only moves) stays as it was built.
    if (bounds.Size() != size_) {
        Point min, max;
        SizeLimits(min, max);
        // std::clamp needs its lower bound not above the upper, and a small owner can make max
        // less than min; min then wins.
        bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
        bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
    }
    // Remembered so that the next call can tell a view still where layout put it from one moved
    // since.
    layoutGave_ = bounds;
}

void View::SizeLimits(Point& min, Point& max) {
    min = {0, 0};
    max = owner_ ? owner_->Size() : Point{0x7FFF, 0x7FFF};
}

// Size limits apply when the size changes, not on a plain move. The top left corner stays and the
// far corner gives way. Unchanged bounds return early, without a redraw.
void View::Locate(Rect bounds) {
    if (bounds.Size() != size_) {
        Point min, max;
        SizeLimits(min, max);
        bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
        bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
    }
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    // The place the view left shows what is behind it.
    if (owner_ && GetState(state::Visible)) owner_->DrawView();
}

void View::MoveTo(int x, int y) {
    Locate({{x, y}, Point{x, y} + size_});
}

void View::GrowTo(int x, int y) {
    Locate({origin_, origin_ + Point{x, y}});
}

// Adds the origins of the view and of each owner: (0, 0) in a view at (2, 1) inside one at (10, 5)
// becomes (12, 6). MakeLocal is the inverse.
Point View::MakeGlobal(Point p) const {
    for (const View* v = this; v; v = v->owner_)
        p += v->origin_;
    return p;
}

Point View::MakeLocal(Point p) const {
    for (const View* v = this; v; v = v->owner_)
        p -= v->origin_;
    return p;
}

bool View::MouseInView(Point screenPoint) const {
    return GetExtent().Contains(MakeLocal(screenPoint));
}

bool View::ContainsMouse(const Event& event) const {
    return GetState(state::Visible) && MouseInView(event.mouse.where);
}

namespace {

void MoveGrow(View& view, Point p, Point s, Rect limits, Point minSize, Point maxSize,
              std::uint8_t mode) {
    if (s != view.Size()) {
        s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
        s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    }
    // At least one column stays inside the limits: a width of 20 within 0 to 80 allows x from -19
    // to 79. The next line does the same for rows.
    p.x = std::clamp(p.x, limits.a.x - s.x + 1, std::max(limits.a.x - s.x + 1, limits.b.x - 1));
    p.y = std::clamp(p.y, limits.a.y - s.y + 1, std::max(limits.a.y - s.y + 1, limits.b.y - 1));
    if (mode & drag::LimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & drag::LimitLoY) p.y = std::max(p.y, limits.a.y);
    // The far limits come last, so they win when the view is larger than the limits: width 90 in 0
    // to 80 ends at x = -10.
    if (mode & drag::LimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & drag::LimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    view.Locate({p, p + s});
}

}  // namespace

// Moves or resizes the view until the button is released or, when started by anything but a mouse
// press, until Enter or Esc. It runs its own event loop and returns only when done. Limits are in
// the owner's coordinates.
void View::DragView(Event& event, std::uint8_t mode, Rect limits, Point minSize, Point maxSize) {
    SetState(state::Dragging, true);
    const Point ownerOrigin = owner_ ? owner_->MakeGlobal({0, 0}) : Point{};
    if (event.what == evMouseDown) {
        if (mode & drag::Move) {
            // The offset keeps the grabbed cell under the mouse: an origin of (5, 3) pressed at
            // (8, 3) gives (-3, 0), so the mouse at (10, 6) puts the origin at (7, 6).
            const Point offset = origin_ - (event.mouse.where - ownerOrigin);
            do {
                const Point p = event.mouse.where - ownerOrigin + offset;
                MoveGrow(*this, p, size_, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        } else {
            const Point offset = size_ - (event.mouse.where - ownerOrigin);
            do {
                const Point s = event.mouse.where - ownerOrigin + offset;
                MoveGrow(*this, origin_, s, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        const Rect saved = GetBounds();
        Program* program = Program::Current();
        for (;;) {
            Event e;
            GetEvent(e);
            // With no more input no key could end the loop, so the drag is cancelled as by Esc.
            if (program && program->InputExhausted()) {
                Locate(saved);
                break;
            }
            if (e.what != evKeyDown) continue;
            Point p = origin_;
            Point s = size_;
            const bool shifted = (e.key.shiftState & platform::shift::Shift) != 0;
            // Shift turns the arrows to resizing only if the mode allows growth; otherwise they
            // still move.
            const bool resize = shifted && (mode & drag::Grow);
            // A break inside the switch leaves only the switch, so the flag carries the wish to
            // end the loop.
            bool done = false;
            switch (e.key.keyCode) {
                case kbLeft:
                    (resize ? s.x : p.x) -= 1;
                    break;
                case kbRight:
                    (resize ? s.x : p.x) += 1;
                    break;
                case kbUp:
                    (resize ? s.y : p.y) -= 1;
                    break;
                case kbDown:
                    (resize ? s.y : p.y) += 1;
                    break;
                case kbCtrlLeft:
                    p.x -= 8;
                    break;
                case kbCtrlRight:
                    p.x += 8;
                    break;
                case kbHome:
                    p.x = limits.a.x;
                    break;
                case kbEnd:
                    p.x = limits.b.x - s.x;
                    break;
                case kbPgUp:
                    p.y = limits.a.y;
                    break;
                case kbPgDn:
                    p.y = limits.b.y - s.y;
                    break;
                case kbEnter:
                    done = true;
                    break;
                case kbEsc:
                    Locate(saved);
                    done = true;
                    break;
                default:
                    continue;
            }
            if (done) break;
            // Drops whatever the mode does not permit, so in a mode without Move the plain arrows
            // have no effect.
            if (!(mode & drag::Move)) p = origin_;
            if (!(mode & drag::Grow)) s = size_;
            MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
        }
    }
    SetState(state::Dragging, false);
}

// Pass one flag at a time: the switch compares the whole value, so a combination changes the bits
// but triggers none of the follow-up work. That work is also skipped for a view without an owner
// or when nothing changed.
void View::SetState(std::uint16_t flag, bool enable) {
    const std::uint16_t before = state_;
    if (enable)
        state_ |= flag;
    else
        state_ &= static_cast<std::uint16_t>(~flag);
    if (!owner_ || before == state_) return;
    Program* program = Program::Current();
    switch (flag) {
        case state::Visible:
            if (owner_->GetState(state::Exposed)) SetState(state::Exposed, enable);
            if (enable) {
                // The shadow falls on the owner's other views: the owner draws it.
                if (GetState(state::Shadow))
                    owner_->DrawView();
                else
                    DrawView();
                // The first selectable view shown in a group without a current one becomes
                // current.
                if (!owner_->Current() && (options & option::Selectable)) Select();
            } else {
                // A hidden view gives up the focus.
                if (owner_->Current() == this) owner_->ResetCurrent(this);
                owner_->DrawView();
            }
            if (program) program->CursorMayHaveMoved();
            break;
        case state::Cursor:
        case state::BlockCursor:
            if (program) program->CursorMayHaveMoved();
            break;
        case state::Shadow:
            owner_->DrawView();
            break;
        case state::Focused:
            if (program) program->CursorMayHaveMoved();
            // The view itself travels as the info pointer, so the receiver can tell whose focus
            // changed.
            Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
            break;
        default:
            break;
    }
}

void View::Show() {
    if (!GetState(state::Visible)) SetState(state::Visible, true);
}

void View::Hide() {
    if (GetState(state::Visible)) SetState(state::Visible, false);
}

// Switches at once without asking the current view; Focus is the way that asks.
void View::Select() {
    if (!(options & option::Selectable) || !owner_) return;
    if (options & option::TopSelect) owner_->MakeFirst(this);
    owner_->SetCurrent(this);
}

// Owners are focused first, from the outermost inwards. At each level the current view, if it has
// the Validate option, can refuse to be left; the result is then false and this view is not
// selected. A view already selected or modal returns true at once.
bool View::Focus() {
    bool result = true;
    if (!(state_ & (state::Selected | state::Modal))) {
        if (owner_) {
            result = owner_->Focus();
            if (result) {
                View* current = owner_->Current();
                if (current && current != this && (current->options & option::Validate) &&
                    !current->Valid(cmReleasedFocus))
                    result = false;
                else
                    Select();
            }
        }
    }
    return result;
}

void View::SetCursor(int x, int y) {
    cursor_ = {x, y};
    if (Program* program = Program::Current()) program->CursorMayHaveMoved();
}

void View::Draw() {
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', MapColor(1), size_.x);
    WriteLine(0, 0, size_.x, size_.y, b);
}

void View::DrawView() {
    if (Exposed()) Draw();
}

// Passes a 1-based index through the palettes from this view up to the root; an empty palette
// leaves it as it is. Colour 1 of a static text becomes 6, which then picks the sixth entry of the
// next non-empty palette. Zero or an index past the end gives ErrorAttribute.
std::uint8_t View::MapColor(std::uint8_t color) const {
    if (color == 0) return ErrorAttribute;
    for (const View* v = this; v; v = v->owner_) {
        const Palette p = v->GetPalette();
        if (p.empty()) continue;
        if (color > p.size()) return ErrorAttribute;
        color = p[color - 1];
        if (color == 0) return ErrorAttribute;
    }
    return color;
}

ColorPair View::GetColor(std::uint16_t colors) const {
    const std::uint8_t lo = MapColor(static_cast<std::uint8_t>(colors & 0xFF));
    // A zero high byte means no second colour and stays zero, where MapColor would give
    // ErrorAttribute.
    const std::uint8_t hi = (colors >> 8) ? MapColor(static_cast<std::uint8_t>(colors >> 8)) : 0;
    return static_cast<ColorPair>(hi << 8 | lo);
}

// The cells are h rows of w each, with colours already mapped.
void View::WriteBuf(int x, int y, int w, int h, const ScreenCell* cells) {
    if (!Exposed() || w <= 0) return;
    Program* program = Program::Current();
    if (!program) return;
    for (int row = 0; row < h; ++row) {
        const ScreenCell* src = cells + row * w;
        ExposeRow(this, y + row, x, x + w, [&](int sy, int sx1, int sx2, Point delta, bool shade) {
            // Turns a screen column back into a buffer index: with delta.x 10 and x 2, a piece
            // that starts at column 15 reads from cell 3.
            program->WriteToScreen(sx1, sy, src + (sx1 - delta.x - x), sx2 - sx1, shade);
        });
    }
}

// Repeats the same buffer line on all h rows, cut to the buffer's width so that no read runs past
// it.
void View::WriteLine(int x, int y, int w, int h, const DrawBuffer& buffer) {
    if (!Exposed()) return;
    Program* program = Program::Current();
    if (!program) return;
    w = std::min(w, buffer.Width());
    if (w <= 0) return;
    for (int row = 0; row < h; ++row) {
        ExposeRow(this, y + row, x, x + w, [&](int sy, int sx1, int sx2, Point delta, bool shade) {
            program->WriteToScreen(sx1, sy, buffer.Data() + (sx1 - delta.x - x), sx2 - sx1, shade);
        });
    }
}

void View::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count) {
    if (count <= 0) return;
    DrawBuffer b(count);
    b.MoveChar(0, ch, MapColor(color), count);
    WriteLine(x, y, count, 1, b);
}

void View::WriteStr(int x, int y, std::string_view text, std::uint8_t color) {
    const int n = static_cast<int>(text.size());
    if (n == 0) return;
    DrawBuffer b(n);
    b.MoveStr(0, text, MapColor(color));
    WriteLine(x, y, n, 1, b);
}

void View::HandleEvent(Event& event) {
    if (event.what == evMouseDown) {
        if (!(state_ & (state::Selected | state::Disabled)) && (options & option::Selectable)) {
            // Unless FirstClick is set, the press that focuses a view is used up by that.
            // Overrides that call this first then see evNothing and take no action.
            if (!Focus() || !(options & option::FirstClick)) ClearEvent(event);
        }
    }
}

// Leaving the view in infoPtr is how Message learns who took the event.
void View::ClearEvent(Event& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

void View::GetEvent(Event& event) {
    if (owner_)
        owner_->GetEvent(event);
    else
        event.what = evNothing;
}

void View::PutEvent(const Event& event) {
    if (owner_) owner_->PutEvent(event);
}

// Drops events until one in the mask or a release arrives, and returns false on release, which
// suits a do-while loop around a drag. The view needs a source of events, or the wait does not
// end.
bool View::MouseEvent(Event& event, EventKind mask) {
    do {
        GetEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

bool View::CommandEnabled(Command command) {
    Program* program = Program::Current();
    return !program || program->Commands().Enabled(command);
}

void View::EnableCommand(Command command) {
    if (Program* program = Program::Current()) program->EnableCommand(command);
}

void View::DisableCommand(Command command) {
    if (Program* program = Program::Current()) program->DisableCommand(command);
}

Command View::Execute() {
    return cmCancel;
}

void View::EndModal(Command command) {
    View* top = TopView();
    // The test against this stops the modal view from calling itself without end.
    if (top && top != this) top->EndModal(command);
}

bool View::Valid(Command) {
    return true;
}

View* View::TopView() {
    Program* program = Program::Current();
    return program ? program->ModalView() : nullptr;
}

void View::GetData(std::span<std::uint8_t>) {}

void View::SetData(std::span<const std::uint8_t>) {}

// The order is circular: after the last child comes the first, and an only child gets itself.
View* View::NextView() const {
    if (!owner_) return nullptr;
    const auto& list = owner_->Children();
    const std::size_t i = owner_->IndexOf(this);
    return list[(i + 1) % list.size()].get();
}

View* View::PrevView() const {
    if (!owner_) return nullptr;
    const auto& list = owner_->Children();
    const std::size_t i = owner_->IndexOf(this);
    // Adding the size before subtracting keeps the unsigned index from wrapping: 0 of 3 gives 2.
    return list[(i + list.size() - 1) % list.size()].get();
}

// Returns the view that cleared the event, or null if none did. Handlers must use ClearEvent:
// setting evNothing alone would return the info pointer that was sent.
View* Message(View* receiver, EventKind what, Command command, void* info) {
    if (!receiver) return nullptr;
    Event event = Event::Message(what, command, info);
    receiver->HandleEvent(event);
    return event.what == evNothing ? static_cast<View*>(event.message.infoPtr) : nullptr;
}

View* MessageInt(View* receiver, EventKind what, Command command, std::int64_t info) {
    if (!receiver) return nullptr;
    Event event = Event::Message(what, command);
    event.message.infoInt = info;
    receiver->HandleEvent(event);
    return event.what == evNothing ? static_cast<View*>(event.message.infoPtr) : nullptr;
}

}  // namespace tui
