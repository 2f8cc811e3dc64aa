/*
 * Turns raw terminal input into events, dispatches them through the view tree and presents the
 * cells that views have drawn. FetchEvent is the centre: it takes posted events first, then
 * backend input passed through Translate, then runs Idle; GetEvent and ProcessPending both draw
 * from it. Views write into screen_ through WriteToScreen, and Flush sends that buffer on only
 * when it is dirty or the cursor changed. Changes to the command set merely raise a flag, so
 * several of them yield one broadcast at the next Idle. The desktop, menu bar and status line
 * pointers do not own their views, so replace those parts through the setters.
 */
#include "tui/program.h"

#include <algorithm>
#include <chrono>

#include "tui/desktop.h"
#include "tui/expose.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace tui {

Program* Program::current_ = nullptr;

// The program keeps a reference to the backend, so the backend must outlive it. The state bits are
// assigned directly because the root has no owner that would expose or focus it.
Program::Program(platform::TerminalBackend& backend)
    : Group(Rect{0, 0, backend.Size().columns, backend.Size().rows}), backend_(backend) {
    current_ = this;
    screenSize_ = size_;
    screen_.assign(static_cast<std::size_t>(size_.x * size_.y), ScreenCell{' ', 0x07});
    state_ = state::Visible | state::Selected | state::Focused | state::Active | state::Exposed;
    options = 0;
}

Program::~Program() {
    // Deferred views are freed here rather than with the members, because views reach the program
    // through Current() and the next line may clear it.
    graveyard_.clear();
    // A program constructed later has already replaced the pointer, which must then stay as it is.
    if (current_ == this) current_ = nullptr;
}

void Program::Init() {
    if (initialised_) return;
    // Set before the parts are built, so an override that calls Init returns at once instead of
    // recursing.
    initialised_ = true;
    InitDesktop();
    InitStatusLine();
    InitMenuBar();
}

void Program::InitDesktop() {
    Rect r = GetExtent();
    // Leaves the first row to the menu bar and the last to the status line: on 25 rows the desktop
    // covers rows 1 to 23, as b is exclusive.
    r.a.y += 1;
    r.b.y -= 1;
    SetDesktop(std::make_unique<Desktop>(r));
}

void Program::InitStatusLine() {
    Rect r = GetExtent();
    r.a.y = r.b.y - 1;
    SetStatusLine(StatusLine::Standard(r));
}

void Program::InitMenuBar() {
    Rect r = GetExtent();
    r.b.y = r.a.y + 1;
    SetMenuBar(std::make_unique<MenuBar>(r, std::vector<MenuItem>{}));
}

void Program::SetDesktop(std::unique_ptr<Desktop> desktop) {
    if (desktop_) Destroy(desktop_);
    // Taken before the move below empties the unique_ptr. A null argument just removes the old
    // desktop and leaves desktop_ null.
    desktop_ = desktop.get();
    if (desktop)
        InsertBefore(std::move(desktop), Children().empty() ? nullptr : Children()[0].get());
}

void Program::SetMenuBar(std::unique_ptr<MenuBar> menuBar) {
    if (menuBar_) Destroy(menuBar_);
    menuBar_ = menuBar.get();
    if (menuBar) Insert(std::move(menuBar));
}

void Program::SetStatusLine(std::unique_ptr<StatusLine> statusLine) {
    if (statusLine_) Destroy(statusLine_);
    statusLine_ = statusLine.get();
    if (statusLine) Insert(std::move(statusLine));
}

Command Program::Run() {
    Init();
    running_ = true;
    for (auto& c : Children())
        c->Awaken();
    SetModalView(this);
    SetState(state::Modal, true);
    DrawView();
    const Command result = Execute();
    SetState(state::Modal, false);
    SetModalView(nullptr);
    running_ = false;
    // The event loop presents only when it is about to wait, so whatever the last event drew still
    // needs this flush.
    Flush();
    return result;
}

std::int64_t Program::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    // A steady clock keeps double-click and repeat intervals right when the system time is
    // changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns false when the input yields no event for the caller, as with a resize or a move that
// changes nothing; FetchEvent then reads on.
bool Program::Translate(const platform::InputEvent& raw, Event& out) {
    using platform::InputKind;
    exhausted_ = false;
    out = Event{};
    // Terminals report columns far past the screen (a press at column 9999): such a
    // place is the nearest edge.
    platform::InputEvent in = raw;
    // The check keeps std::clamp from getting an upper bound below its lower one, which is
    // undefined.
    if (screenSize_.x > 0 && screenSize_.y > 0) {
        in.x = std::clamp(in.x, 0, screenSize_.x - 1);
        in.y = std::clamp(in.y, 0, screenSize_.y - 1);
    }
    // A held button whose release never came (lost by the terminal, or a garbled
    // report): a key, a paste or another press ends the tracking as a release would,
    // and then arrives itself.  Without this a tracking loop would wait forever.
    if (buttons_ != 0 && (in.kind == InputKind::Key || in.kind == InputKind::Paste ||
                          in.kind == InputKind::MouseDown)) {
        // Must be cleared before the recursive call, which would otherwise take this branch again.
        // The translated input goes to the front of the queue, so it follows the release directly,
        // ahead of events posted earlier.
        buttons_ = 0;
        out.what = evMouseUp;
        out.mouse = {mouseWhere_, 0, in.shiftState, false, 0};
        Event next;
        if (Translate(in, next)) queue_.push_front(next);
        return true;
    }
    switch (in.kind) {
        case InputKind::Key:
            out.what = evKeyDown;
            out.key = {in.keyCode, in.shiftState};
            return true;
        case InputKind::MouseDown: {
            const Point where{in.x, in.y};
            const std::int64_t now = Now();
            // A press after a double click starts afresh: four presses in one cell, 200 ms apart,
            // count as single, double, single, double.
            const bool isDouble = !lastWasDouble_ && in.buttons == lastDownButton_ &&
                                  where == lastDownWhere_ && now - lastDownTime_ <= DoubleClickMs;
            lastWasDouble_ = isDouble;
            lastDownTime_ = now;
            lastDownWhere_ = where;
            lastDownButton_ = in.buttons;
            buttons_ |= in.buttons;
            mouseWhere_ = where;
            nextAuto_ = now + AutoRepeatDelayMs;
            out.what = evMouseDown;
            out.mouse = {where, in.buttons, in.shiftState, isDouble, 0};
            return true;
        }
        case InputKind::MouseUp:
            buttons_ = in.buttons;
            mouseWhere_ = {in.x, in.y};
            out.what = evMouseUp;
            out.mouse = {mouseWhere_, in.buttons, in.shiftState, false, 0};
            return true;
        case InputKind::MouseMove: {
            const Point where{in.x, in.y};
            // Repeated reports of the same cell and buttons are dropped, so a tracking loop sees
            // only real changes.
            if (where == mouseWhere_ && in.buttons == buttons_) return false;
            mouseWhere_ = where;
            buttons_ = in.buttons;
            out.what = evMouseMove;
            out.mouse = {where, in.buttons, in.shiftState, false, 0};
            return true;
        }
        case InputKind::MouseWheel:
            out.what = evMouseWheel;
            out.mouse = {{in.x, in.y}, buttons_, in.shiftState, false, in.wheel};
            return true;
        case InputKind::Resize:
            ScreenResized();
            return false;
        case InputKind::Paste:
            // The event carries a pointer to this member, not the text itself. The next paste
            // overwrites it, so a handler that needs the text for longer must copy it.
            pasteText_ = in.text;
            out = Event::Message(evCommand, cmPasteText, &pasteText_);
            out.message.infoInt = in.overflow ? 1 : 0;
            return true;
    }
    return false;
}

bool Program::AutoRepeatDue(Event& out) {
    if (buttons_ == 0) return false;
    const std::int64_t now = Now();
    if (now < nextAuto_) return false;
    // Counted from now, not from the missed time, so a late check gives one event and no burst:
    // due at 400 but seen at 750, the next comes at 850.
    nextAuto_ = now + AutoRepeatIntervalMs;
    out = Event{};
    out.what = evMouseAuto;
    out.mouse = {mouseWhere_, buttons_, 0, false, 0};
    return true;
}

// While another view is modal the closed views are kept, because handlers below its loop on the
// call stack may still use them.
void Program::GetEvent(Event& event) {
    // Views closed during the last event are freed once no handler of it can run.
    if (modalView_ == this) graveyard_.clear();
    FetchEvent(event, Wait::ForEvent);
}

bool Program::FetchEvent(Event& event, Wait wait) {
    event = Event{};
    for (;;) {
        if (!queue_.empty()) {
            event = queue_.front();
            queue_.pop_front();
            break;
        }
        if (auto in = backend_.ReadInput(0)) {
            if (Translate(*in, event)) break;
            continue;
        }
        // Only a loop that waits measures how long a button is held.
        if (wait == Wait::ForEvent && AutoRepeatDue(event)) break;
        Idle();
        // Idle may have posted events; they are handled before the screen is presented.
        if (!queue_.empty()) continue;
        if (wait == Wait::No) return false;
        Flush();
        int timeout = -1;
        // Sleeps no longer than the next repeat allows: with nextAuto_ at 1400 and the clock at
        // 1150 the timeout is 250. An overdue repeat gives 0, since a negative value would read as
        // no button held.
        if (buttons_ != 0) timeout = static_cast<int>(std::max<std::int64_t>(0, nextAuto_ - Now()));
        if (auto in = backend_.ReadInput(timeout)) {
            if (Translate(*in, event)) break;
            continue;
        }
        if (AutoRepeatDue(event)) break;
        if (endWhenExhausted_) {
            if (buttons_ != 0) {
                // A held button still repeats while the clock runs; a clock that stands
                // still would never end it, so the button is released.
                const std::int64_t t = Now();
                // With a clock stuck at 5, the first dry look records 5 and returns evNothing; the
                // second finds 5 again and releases the button.
                if (t != lastDryLook_) {
                    lastDryLook_ = t;
                    event.what = evNothing;
                    break;
                }
                exhausted_ = true;
                buttons_ = 0;
                event.what = evMouseUp;
                event.mouse.where = mouseWhere_;
                break;
            }
            exhausted_ = true;
            // The evNothing returned below gives control back to the modal loop, so it can see
            // that it has been ended.
            if (modalView_) modalView_->EndModal(cmCancel);
        }
        event.what = evNothing;
        break;
    }
    // Done at the fetch, so the status line gets its keys whichever modal loop asked for the
    // event.
    if (statusLine_ && (event.what == evKeyDown ||
                        (event.what == evMouseDown && statusLine_->ContainsMouse(event))))
        statusLine_->HandleEvent(event);
    return true;
}

void Program::PutEvent(const Event& event) {
    queue_.push_back(event);
}

void Program::HandleEvent(Event& event) {
    if (event.what == evKeyDown) {
        const KeyCode k = event.key.keyCode;
        if (k >= kbAlt1 && k <= kbAlt9 && (k & 0xFF) == 0) {
            // The digit sits in the high byte: kbAlt3 is 0x200 above kbAlt1, which gives 3. The
            // key is cleared only if the broadcast was answered; otherwise it goes on to the
            // group.
            const int number = ((k - kbAlt1) >> 8) + 1;
            if (MessageInt(desktop_, evBroadcast, cmSelectWindowNum, number)) ClearEvent(event);
        }
    }
    Group::HandleEvent(event);
    // Tested after the group has handled the event, so a view can stop the quit by clearing it.
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

bool Program::Valid(Command command) {
    // Only cmQuit is put to the group's own check; other commands, such as the cmCancel sent when
    // input runs dry, pass at once.
    if (command == cmQuit) return Group::Valid(command);
    return true;
}

void Program::Idle() {
    if (statusLine_) statusLine_->Update();
    if (commandSetChanged_) {
        // Cleared before the broadcast, so a handler that changes the commands again raises it
        // anew and the next Idle reports that too.
        commandSetChanged_ = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void Program::ProcessPending() {
    Init();
    const bool wasRunning = running_;
    running_ = true;
    // Saved and restored with running_, so this can be called both inside and outside Run. With no
    // modal view the program stands in, which lets the graveyard be emptied after each event
    // below.
    View* savedModal = modalView_;
    if (!modalView_) modalView_ = this;
    // The idle step that ran while the user was thinking.
    Idle();
    for (;;) {
        Event event;
        if (!FetchEvent(event, Wait::No)) break;
        HandleEvent(event);
        if (modalView_ == this) graveyard_.clear();
    }
    modalView_ = savedModal;
    running_ = wasRunning;
    Flush();
}

void Program::RedrawAll() {
    // Forces the next Flush to present even if redrawing leaves every cell as it was.
    screenDirty_ = true;
    DrawView();
}

void Program::SetCommands(const CommandSet& commands) {
    if (commands == commands_) return;
    commands_ = commands;
    commandSetChanged_ = true;
}

void Program::EnableCommand(Command command) {
    if (commands_.Enabled(command)) return;
    commands_.Enable(command);
    commandSetChanged_ = true;
}

void Program::DisableCommand(Command command) {
    if (!commands_.Enabled(command)) return;
    commands_.Disable(command);
    commandSetChanged_ = true;
}

void Program::EnableCommands(std::initializer_list<Command> commands) {
    for (Command c : commands)
        EnableCommand(c);
}

void Program::DisableCommands(std::initializer_list<Command> commands) {
    for (Command c : commands)
        DisableCommand(c);
}

ScreenCell Program::ScreenAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= screenSize_.x || y >= screenSize_.y) return {};
    // Cells are stored row by row: on an 80-column screen, x 5 and y 2 is index 165.
    return screen_[static_cast<std::size_t>(y * screenSize_.x + x)];
}

void Program::WriteToScreen(int x, int y, const ScreenCell* cells, int count, bool shadowed) {
    if (y < 0 || y >= screenSize_.y) return;
    for (int i = 0; i < count; ++i) {
        const int sx = x + i;
        if (sx < 0 || sx >= screenSize_.x) continue;
        ScreenCell c = cells[i];
        // A shadow keeps the character and replaces only its attribute.
        if (shadowed) c.attr = ShadowAttribute;
        ScreenCell& dst = screen_[static_cast<std::size_t>(y * screenSize_.x + sx)];
        if (!(dst == c)) {
            dst = c;
            screenDirty_ = true;
        }
    }
}

std::uint16_t Program::CurrentHelpCtx() const {
    std::uint16_t ctx = helpCtx;
    const View* v = this;
    while (const auto* g = dynamic_cast<const Group*>(v)) {
        v = g->Current();
        if (!v) break;
        // The innermost nonzero context wins: program 1, dialog 5, button 0 gives 5.
        if (v->helpCtx != 0) ctx = v->helpCtx;
    }
    return ctx;
}

void Program::Flush() {
    // The cursor shows for the focused view at the end of the focus chain, when it has
    // asked for one and that cell is not covered.
    int cx = 0;
    int cy = 0;
    platform::CursorShape shape = platform::CursorShape::Hidden;
    const View* v = this;
    while (const auto* g = dynamic_cast<const Group*>(v)) {
        if (!g->Current()) break;
        v = g->Current();
    }
    if (v != this && v->GetState(state::Cursor | state::Focused) && v->Exposed()) {
        const Point c = v->CursorPos();
        bool seen = false;
        // The callback runs only for uncovered pieces of this one-cell span, so seen stays false
        // when another view hides the cell.
        ExposeRow(v, c.y, c.x, c.x + 1, [&](int, int, int, Point, bool) { seen = true; });
        if (seen) {
            const Point g = v->MakeGlobal(c);
            cx = g.x;
            cy = g.y;
            shape = v->GetState(state::BlockCursor) ? platform::CursorShape::Block
                                                    : platform::CursorShape::Underline;
        }
    }
    // A hidden cursor is reported at 0, 0, so moving the focus between views without one causes no
    // Present by itself.
    const bool cursorChanged = cx != lastCursorX_ || cy != lastCursorY_ || shape != lastCursor_;
    cursorDirty_ = false;
    if (!screenDirty_ && !cursorChanged) return;
    backend_.Present(screen_, cx, cy, shape);
    screenDirty_ = false;
    lastCursorX_ = cx;
    lastCursorY_ = cy;
    lastCursor_ = shape;
}

void Program::SuspendScreen() {
    Flush();
    backend_.Suspend();
}

void Program::ResumeScreen() {
    backend_.Resume();
    const auto size = backend_.Size();
    // The terminal may have been resized while it was suspended.
    if (size.columns != screenSize_.x || size.rows != screenSize_.y)
        ScreenResized();
    else
        RedrawAll();
    screenDirty_ = true;
    Flush();
}

void Program::ScreenResized() {
    const auto size = backend_.Size();
    screenSize_ = {std::max(1, size.columns), std::max(1, size.rows)};
    // The buffer takes its new size before ChangeBounds, because views that draw during the
    // relayout are clipped and indexed by the new screenSize_.
    screen_.assign(static_cast<std::size_t>(screenSize_.x * screenSize_.y), ScreenCell{' ', 0x07});
    ChangeBounds({0, 0, screenSize_.x, screenSize_.y});
    RedrawAll();
}

}  // namespace tui
