#pragma once
// Program: the root of the view tree.  It owns the screen buffer that views draw into,
// runs the event loop over a terminal backend (one Present per action, an idle step when
// no input waits), makes double clicks and auto-repeat from raw mouse input, follows
// terminal resizes, and keeps the command set.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal_backend.h"
#include "tui/command_set.h"
#include "tui/group.h"

namespace tui {

class Desktop;
class MenuBar;
class StatusLine;

class Program : public Group {
  public:
    explicit Program(platform::TerminalBackend& backend);
    ~Program() override;

    // The one program that runs (views reach the screen and the command set through it).
    static Program* Current() { return current_; }
    platform::TerminalBackend& Backend() { return backend_; }

    // Builds the standard parts through InitDesktop, InitStatusLine and InitMenuBar (in
    // that order).  Run calls it when the program has not done so itself.
    void Init();
    virtual void InitDesktop();
    virtual void InitStatusLine();
    virtual void InitMenuBar();
    Desktop* GetDesktop() const { return desktop_; }
    MenuBar* GetMenuBar() const { return menuBar_; }
    StatusLine* GetStatusLine() const { return statusLine_; }
    // Replace or set the standard parts (the old one is freed after the current event).
    void SetDesktop(std::unique_ptr<Desktop> desktop);
    void SetMenuBar(std::unique_ptr<MenuBar> menuBar);
    void SetStatusLine(std::unique_ptr<StatusLine> statusLine);

    // The event loop: runs until cmQuit (or EndModal) is accepted by Valid.
    Command Run();
    bool Running() const { return running_; }
    void GetEvent(Event& event) override;
    void PutEvent(const Event& event) override;
    void HandleEvent(Event& event) override;
    // What runs when no input waits: the status line follows the focus, and a change of
    // the command set is broadcast to every view.
    virtual void Idle();
    bool Valid(Command command) override;

    // Handles every event that waits (fetched as GetEvent does, without sleeping or
    // auto-repeat), then presents the screen once.  For tests and for callers that drive
    // the program step by step.
    void ProcessPending();

    // --- palette ---
    Palette GetPalette() const override {
        return {DefaultAppPalette.data(), DefaultAppPalette.size()};
    }
    // Redraws everything, as after a change of the palette.
    void RedrawAll();

    // --- command set ---
    const CommandSet& Commands() const { return commands_; }
    void SetCommands(const CommandSet& commands);
    void EnableCommand(Command command);
    void DisableCommand(Command command);
    void EnableCommands(std::initializer_list<Command> commands);
    void DisableCommands(std::initializer_list<Command> commands);

    // --- screen ---
    Point ScreenSize() const { return screenSize_; }
    const std::vector<ScreenCell>& Screen() const { return screen_; }
    ScreenCell ScreenAt(int x, int y) const;
    // Presents the screen when something changed since the last Present.
    void Flush();
    // Leaves the terminal to another program and comes back with a full redraw.
    void SuspendScreen();
    void ResumeScreen();
    // Takes the backend's current size: relayout and full redraw.
    void ScreenResized();
    // Asks the terminal for a screen of this many rows (25, or 43/50); the resize follows
    // as an input event when the terminal agrees.
    void RequestScreenRows(int rows) { backend_.RequestRows(rows); }
    // The mouse pointer belongs to the terminal: hiding and showing only keep a count.
    void HideMouse() { ++mouseHidden_; }
    void ShowMouse() {
        if (mouseHidden_ > 0) --mouseHidden_;
    }
    int MouseHideCount() const { return mouseHidden_; }

    // --- for views ---
    void WriteToScreen(int x, int y, const ScreenCell* cells, int count, bool shadowed);
    void CursorMayHaveMoved() { cursorDirty_ = true; }
    void DeferDelete(std::unique_ptr<View> view) { graveyard_.push_back(std::move(view)); }
    View* ModalView() const { return modalView_; }
    void SetModalView(View* view) { modalView_ = view; }
    std::uint16_t CurrentHelpCtx() const;

    // --- timing and tests ---
    static constexpr int DoubleClickMs = 400;
    static constexpr int AutoRepeatDelayMs = 400;
    static constexpr int AutoRepeatIntervalMs = 100;
    // Milliseconds of a steady clock; tests put their own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t Now() const;
    // With a backend that can run dry (the headless one): once no input is left, a held
    // mouse button is released and the innermost modal view ends with cmCancel, so a
    // test never waits forever.
    void SetEndWhenInputExhausted(bool on) { endWhenExhausted_ = on; }
    bool InputExhausted() const { return exhausted_; }

  private:
    // The one way an event is fetched, for GetEvent and ProcessPending alike: the queue,
    // then the input that waits, then the idle step.  Wait::ForEvent then presents the
    // screen and sleeps until input or a due auto-repeat (a headless backend that has
    // run dry gives evNothing); Wait::No returns false instead.  A key, or a click on the
    // status line, goes to the status line first.
    enum class Wait { ForEvent, No };
    bool FetchEvent(Event& event, Wait wait);
    bool Translate(const platform::InputEvent& in, Event& out);
    bool AutoRepeatDue(Event& out);
    void UpdateStatusLine(const Event& event);

    static Program* current_;
    platform::TerminalBackend& backend_;
    std::vector<ScreenCell> screen_;
    Point screenSize_;
    bool screenDirty_ = true;
    bool cursorDirty_ = true;
    int lastCursorX_ = -1;
    int lastCursorY_ = -1;
    platform::CursorShape lastCursor_ = platform::CursorShape::Hidden;

    Desktop* desktop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    bool initialised_ = false;
    bool running_ = false;

    CommandSet commands_;
    bool commandSetChanged_ = false;
    std::deque<Event> queue_;
    std::vector<std::unique_ptr<View>> graveyard_;
    View* modalView_ = nullptr;

    std::function<std::int64_t()> clock_;
    std::uint8_t buttons_ = 0;
    Point mouseWhere_;
    std::int64_t lastDownTime_ = -1000000;
    Point lastDownWhere_{-1, -1};
    std::uint8_t lastDownButton_ = 0;
    bool lastWasDouble_ = false;
    std::int64_t nextAuto_ = 0;
    bool endWhenExhausted_ = false;
    bool exhausted_ = false;
    int mouseHidden_ = 0;
    std::int64_t lastDryLook_ = -1;
    std::string pasteText_;  // the text of the last cmPasteText
};

}  // namespace tui
