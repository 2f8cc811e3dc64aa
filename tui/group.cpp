/*
 * Keeps an owned list of child views and passes drawing, events, state changes and data records on
 * to them. The order of the list is the order on screen: the first child is at the back, the last
 * in front, so drawing runs upwards and mouse events and questions run downwards. One child at
 * most is current and receives the focused events. A modal view runs its own event loop until
 * EndModal sets a command that Valid accepts. Handlers may change the list while it is being
 * walked, so several loops work on a copy and check membership again before each call.
 */
#include "tui/group.h"

#include <algorithm>
#include <cassert>

#include "tui/program.h"

namespace tui {

Group::Group(const Rect& bounds) : View(bounds) {
    options |= option::Selectable;
    // Accepts everything, since the children may want events the group itself ignores; DeliverTo
    // filters by each child's own mask.
    eventMask = 0xFFFF;
}

Group::~Group() {
    // Children go front to back, each without the others being told.
    current_ = nullptr;
    while (!children_.empty()) {
        // Cleared before the child is destroyed, so its destructor finds no owner to call back
        // into.
        children_.back()->owner_ = nullptr;
        children_.pop_back();
    }
}

// Returns the size of the list for "not found"; callers compare with that or clamp to it.
std::size_t Group::IndexOf(const View* view) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == view) return i;
    return children_.size();
}

// Takes ownership of a view that has no owner yet. A null or unknown target puts it in front of
// all others.
void Group::InsertView(std::unique_ptr<View> view, View* target) {
    assert(view && !view->owner_);
    View* raw = view.get();
    raw->owner_ = this;
    // Centring replaces the given origin: a view 60 wide in a group 80 wide starts at column 10.
    if (raw->options & option::CenterX) raw->origin_.x = (size_.x - raw->size_.x) / 2;
    if (raw->options & option::CenterY) raw->origin_.y = (size_.y - raw->size_.y) / 2;
    const std::size_t at = target ? IndexOf(target) : children_.size();
    children_.insert(
        children_.begin() + static_cast<std::ptrdiff_t>(std::min(at, children_.size())),
        std::move(view));
    if (raw->GetState(state::Visible)) {
        if (GetState(state::Exposed)) raw->SetState(state::Exposed, true);
        // A shadow falls outside the view's own cells, so the whole group is redrawn.
        if (raw->GetState(state::Shadow))
            DrawView();
        else
            raw->DrawView();
    }
    if (GetState(state::Active)) raw->SetState(state::Active, true);
    if (Program::Current() && Program::Current()->Running()) raw->Awaken();
    // Selection comes last, when the view is in the list and has its Exposed and Active states.
    if ((raw->options & option::Selectable) && raw->GetState(state::Visible) &&
        !(raw->state_ & state::Disabled))
        raw->Select();
}

View* Group::InsertBefore(std::unique_ptr<View> view, View* target) {
    View* raw = view.get();
    // "Before" in the list is "behind" on screen: the new view goes just behind target.
    InsertView(std::move(view), target);
    return raw;
}

// Hands ownership back to the caller; null if the view is not a child.
std::unique_ptr<View> Group::Remove(View* view) {
    const std::size_t i = IndexOf(view);
    if (i == children_.size()) return nullptr;
    const bool wasVisible = view->GetState(state::Visible);
    // Done while the view is still in the list, so that it loses its focus and selection in the
    // normal way; passing it as the exception keeps it from being chosen again.
    if (current_ == view) ResetCurrent(view);
    std::unique_ptr<View> taken = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    taken->owner_ = nullptr;
    if (taken->GetState(state::Exposed)) taken->SetState(state::Exposed, false);
    if (taken->GetState(state::Active)) taken->SetState(state::Active, false);
    if (wasVisible) DrawView();
    if (Program* program = Program::Current()) program->CursorMayHaveMoved();
    return taken;
}

// Deletion is handed to the program because the view may still be running one of its own methods.
// Without a program it is deleted when this method returns.
void Group::Destroy(View* view) {
    std::unique_ptr<View> taken = Remove(view);
    if (!taken) return;
    if (Program* program = Program::Current()) program->DeferDelete(std::move(taken));
}

void Group::ResetCurrent(const View* except) {
    View* next = nullptr;
    // Searches from the front, so the topmost view that can be selected takes over; with none,
    // there is no current view.
    for (std::size_t k = children_.size(); k-- > 0;) {
        View* c = children_[k].get();
        if (c != except && (c->options & option::Selectable) && c->GetState(state::Visible) &&
            !c->GetState(state::Disabled)) {
            next = c;
            break;
        }
    }
    SetCurrent(next);
}

// The old view gives up the focus before the new one gets it, and the new one is focused only if
// the group itself has the focus.
void Group::SetCurrent(View* view) {
    if (current_ == view) return;
    View* old = current_;
    if (old) {
        if (old->GetState(state::Focused)) old->SetState(state::Focused, false);
        old->SetState(state::Selected, false);
    }
    current_ = view;
    if (view) {
        view->SetState(state::Selected, true);
        if (GetState(state::Focused)) view->SetState(state::Focused, true);
    }
}

void Group::MakeFirst(View* view) {
    const std::size_t i = IndexOf(view);
    // Nothing to do for a stranger or a view already in front.
    if (i == children_.size() || i + 1 == children_.size()) return;
    std::unique_ptr<View> taken = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    children_.push_back(std::move(taken));
    if (view->GetState(state::Shadow))
        DrawView();
    else
        view->DrawView();
}

void Group::PutBehind(View* view, View* target) {
    const std::size_t i = IndexOf(view);
    if (i == children_.size() || view == target) return;
    std::unique_ptr<View> taken = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    // Looked up after the erase, which shifts the indices. With A, B, C, putting C behind A leaves
    // A, B, finds A at 0 and gives C, A, B.
    const std::size_t at = target ? IndexOf(target) : children_.size();
    children_.insert(
        children_.begin() + static_cast<std::ptrdiff_t>(std::min(at, children_.size())),
        std::move(taken));
    DrawView();
}

bool Group::FocusNext(Direction direction) {
    const bool forwards = direction == Direction::Forward;
    const std::size_t n = children_.size();
    if (n == 0) return false;
    // With no current view the start is chosen so that the first step lands on child 0 going
    // forwards and on the last child going backwards.
    std::size_t start = current_ ? IndexOf(current_) : (forwards ? n - 1 : 0);
    for (std::size_t step = 1; step <= n; ++step) {
        // Adding n before subtracting keeps the unsigned value from wrapping: from 0 backwards
        // with n = 4, (0 + 4 - 1) % 4 is 3.
        const std::size_t k = forwards ? (start + step) % n : (start + n - step % n) % n;
        View* v = children_[k].get();
        // Back at the current view: nothing else can take the focus, which counts as success.
        if (v == current_) break;
        if ((v->options & option::Selectable) && v->GetState(state::Visible) &&
            !v->GetState(state::Disabled))
            return v->Focus();
    }
    return true;
}

// Uses Select instead of Focus and returns no result. A full circle may come back to the current
// view.
void Group::SelectNext(Direction direction) {
    const bool forwards = direction == Direction::Forward;
    const std::size_t n = children_.size();
    if (n == 0) return;
    std::size_t start = current_ ? IndexOf(current_) : 0;
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t k = forwards ? (start + step) % n : (start + n - step % n) % n;
        View* v = children_[k].get();
        if ((v->options & option::Selectable) && v->GetState(state::Visible) &&
            !v->GetState(state::Disabled)) {
            v->Select();
            return;
        }
    }
}

// Runs a view modally and then restores the earlier current view, modal view and options, so calls
// can be nested.
Command Group::ExecView(View& view) {
    Program* program = Program::Current();
    const std::uint16_t savedOptions = view.options;
    View* savedCurrent = current_;
    View* savedTop = program ? program->ModalView() : nullptr;
    const bool borrowed = view.owner_ == nullptr;
    // A view without an owner belongs to the caller; the unique_ptr only lends it to the list
    // until the release below.
    if (borrowed) InsertView(std::unique_ptr<View>(&view), nullptr);
    // Not selectable while modal, so searches such as FocusNext pass over it; it is made current
    // directly instead.
    view.options &= static_cast<std::uint16_t>(~option::Selectable);
    view.SetState(state::Modal, true);
    if (view.owner_ == this) SetCurrent(&view);
    if (program) program->SetModalView(&view);
    const Command result = view.Execute();
    view.SetState(state::Modal, false);
    if (program) program->SetModalView(savedTop);
    view.options = savedOptions;
    if (borrowed) Remove(&view).release();  // the caller owns it
    // The view may have been removed meanwhile; IndexOf compares addresses without touching the
    // object.
    if (savedCurrent && IndexOf(savedCurrent) < children_.size()) SetCurrent(savedCurrent);
    return result;
}

Command Group::Execute() {
    Command result = 0;
    do {
        // Reset in each round, so that a command refused by Valid resumes the event loop.
        endState_ = 0;
        do {
            Event event;
            GetEvent(event);
            HandleEvent(event);
            // Still not cleared after HandleEvent, so nobody took the event.
            if (event.what != evNothing) EventError(event);
        } while (endState_ == 0);
        result = endState_;
    } while (!Valid(result));
    return result;
}

// A group that is not modal itself leaves the request to View::EndModal.
void Group::EndModal(Command command) {
    if (GetState(state::Modal))
        endState_ = command;
    else
        View::EndModal(command);
}

bool Group::Valid(Command command) {
    // Leaving the focus asks only a view that wants to be asked (an input line with a
    // check); an editor's save question belongs to closing, not to switching windows.
    if (command == cmReleasedFocus)
        return !current_ || !(current_->options & option::Validate) || current_->Valid(command);
    // Asked front to back, as the user sees the windows.
    std::vector<View*> list;
    // Copied because a child's Valid may change the list; children gone by their turn are skipped
    // below.
    for (auto& c : children_)
        list.push_back(c.get());
    for (std::size_t k = list.size(); k-- > 0;) {
        if (IndexOf(list[k]) == children_.size()) continue;
        if (!list[k]->Valid(command)) return false;
    }
    return true;
}

// Back to front, so that views in front cover those behind.
void Group::Draw() {
    for (auto& c : children_)
        if (c->GetState(state::Visible)) c->DrawView();
}

// Tolerates null and views no longer in the list. A disabled child still gets events that are
// neither positional nor focused.
void Group::DeliverTo(View* view, Event& event) {
    if (!view || IndexOf(view) == children_.size()) return;
    if ((view->state_ & state::Disabled) && (event.what & (evPositional | evFocused))) return;
    if (!(event.what & view->eventMask)) return;
    view->HandleEvent(event);
}

void Group::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & evFocused) {
        // A copy, since a handler may insert or remove children; DeliverTo drops those that have
        // left.
        std::vector<View*> list;
        for (auto& c : children_)
            list.push_back(c.get());
        phase_ = Phase::PreProcess;
        for (View* v : list) {
            if (event.what == evNothing) break;
            if (v != current_ && (v->options & option::PreProcess)) DeliverTo(v, event);
        }
        phase_ = Phase::Focused;
        // current_ is read here afresh, as a pre-processing view may have changed it.
        if (event.what != evNothing) DeliverTo(current_, event);
        phase_ = Phase::PostProcess;
        for (View* v : list) {
            if (event.what == evNothing) break;
            if (v != current_ && (v->options & option::PostProcess)) DeliverTo(v, event);
        }
        phase_ = Phase::Focused;
    } else if (event.what & evPositional) {
        // Only the frontmost child under the mouse is tried; if it ignores the event, those behind
        // it do not get it.
        for (std::size_t k = children_.size(); k-- > 0;) {
            View* v = children_[k].get();
            if (v->ContainsMouse(event)) {
                DeliverTo(v, event);
                break;
            }
        }
    } else {
        std::vector<View*> list;
        for (auto& c : children_)
            list.push_back(c.get());
        for (std::size_t k = list.size(); k-- > 0;) {
            if (event.what == evNothing) break;
            DeliverTo(list[k], event);
        }
    }
}

void Group::ChangeBounds(const Rect& bounds) {
    // Taken before SetBounds overwrites size_. A pure move gives a zero delta and leaves the
    // children's bounds alone.
    const Point delta = bounds.Size() - size_;
    SetBounds(bounds);
    if (delta.x != 0 || delta.y != 0) {
        for (auto& c : children_) {
            Rect r;
            c->CalcBounds(r, delta);
            c->ChangeBounds(r);
        }
    }
    DrawView();
}

void Group::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    // The cases match a single flag. A combination reaches the default and is not passed to the
    // children, so flags are set one at a time.
    switch (flag) {
        case state::Active:
        case state::Dragging:
            for (auto& c : children_)
                c->SetState(flag, enable);
            break;
        case state::Focused:
            // The focus goes down one path, through the current child of each group.
            if (current_) current_->SetState(state::Focused, enable);
            break;
        case state::Exposed:
            for (auto& c : children_)
                if (c->GetState(state::Visible)) c->SetState(state::Exposed, enable);
            break;
        default:
            break;
    }
}

std::size_t Group::DataSize() const {
    std::size_t n = 0;
    for (auto& c : children_)
        n += c->DataSize();
    return n;
}

namespace {

// A group's record holds its children's data one after the other, DataSize() bytes each
// in their order; a record too short for a child ends it there.
template <typename Byte, typename Visit>
void ForEachChildPart(const std::vector<std::unique_ptr<View>>& children, std::span<Byte> record,
                      Visit visit) {
    std::size_t at = 0;
    for (const auto& c : children) {
        const std::size_t n = c->DataSize();
        // With a record of 10 bytes and three children of 4 bytes, the first two get offsets 0 and
        // 4; the third would need 12, so the walk stops.
        if (at + n > record.size()) break;
        visit(*c, record.subspan(at, n));
        at += n;
    }
}

}  // namespace

// Reads from the children into the record; SetData goes the other way over the same layout, so the
// order of insertion fixes the format.
void Group::GetData(std::span<std::uint8_t> record) {
    ForEachChildPart(children_, record,
                     [](View& c, std::span<std::uint8_t> part) { c.GetData(part); });
}

void Group::SetData(std::span<const std::uint8_t> record) {
    ForEachChildPart(children_, record,
                     [](View& c, std::span<const std::uint8_t> part) { c.SetData(part); });
}

void Group::Awaken() {
    for (auto& c : children_)
        c->Awaken();
}

// Climbs from owner to owner; a group without one drops the event here.
void Group::EventError(Event& event) {
    if (owner_) owner_->EventError(event);
}

// Empty data means no transfer. A record shorter than DataSize() is refused with cmCancel before
// the dialog is shown, and after a cancel the record is left as it was.
Command ExecuteDialogOn(Group& host, View& dialog, std::span<std::uint8_t> data) {
    if (!dialog.Valid(cmValid)) return cmCancel;
    if (!data.empty() && data.size() < dialog.DataSize()) return cmCancel;
    if (!data.empty()) dialog.SetData(data);
    const Command result = host.ExecView(dialog);
    if (result != cmCancel && !data.empty()) dialog.GetData(data);
    return result;
}

}  // namespace tui
