#pragma once
// A backend without a terminal: tests inject input and read back the presented cells.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/terminal_backend.h"

namespace platform {

class HeadlessTerminal final : public TerminalBackend {
  public:
    explicit HeadlessTerminal(ScreenSize size = {80, 25});

    ScreenSize Size() const override { return size_; }
    void Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                 CursorShape cursor) override;
    std::optional<InputEvent> ReadInput(int timeoutMs) override;
    void Suspend() override {
        ++suspendCount_;
        suspended_ = true;
    }
    void Resume() override { suspended_ = false; }
    void RequestRows(int rows) override;
    void Beep() override { ++beepCount_; }

    // Input for the program under test.
    void PushKey(std::uint16_t keyCode, std::uint8_t shiftState = 0);
    void PushMouse(InputKind kind, int x, int y, std::uint8_t buttons = button::Left,
                   std::uint8_t shiftState = 0);
    // A bracketed paste of the text; cutOff as for one past the paste size limit.
    void PushPaste(std::string text, bool cutOff = false);
    void PushEvent(const InputEvent& event) { input_.push_back(event); }
    // Changes the size and queues a Resize event, as a terminal window would.
    void Resize(ScreenSize size);
    bool HasPendingInput() const { return !input_.empty(); }
    // How long each ReadInput that was asked to wait (a timeout other than 0) would have
    // waited, in order: -1 for ever.
    const std::vector<int>& Waits() const { return waits_; }
    void ClearWaits() { waits_.clear(); }

    // What the last Present showed.
    ScreenCell Cell(int x, int y) const;
    std::uint8_t CharAt(int x, int y) const { return Cell(x, y).ch; }
    std::uint8_t AttrAt(int x, int y) const { return Cell(x, y).attr; }
    // The characters of one row (code page 437 bytes), or of part of it.
    std::string RowText(int y) const;
    std::string Text(int x, int y, int length) const;
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    CursorShape Cursor() const { return cursor_; }
    int PresentCount() const { return presentCount_; }
    int SuspendCount() const { return suspendCount_; }
    bool Suspended() const { return suspended_; }
    int BeepCount() const { return beepCount_; }
    bool RowsChangeAllowed() const { return allowRowsChange_; }
    void AllowRowsChange(bool allow) { allowRowsChange_ = allow; }

  private:
    ScreenSize size_;
    std::vector<ScreenCell> cells_;
    std::deque<InputEvent> input_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursor_ = CursorShape::Hidden;
    int presentCount_ = 0;
    int suspendCount_ = 0;
    int beepCount_ = 0;
    bool suspended_ = false;
    bool allowRowsChange_ = true;
    std::vector<int> waits_;
};

}  // namespace platform
