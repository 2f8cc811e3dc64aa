#include "platform/headless_terminal.h"

#include <algorithm>

namespace platform {

HeadlessTerminal::HeadlessTerminal(ScreenSize size)
    : size_(size), cells_(static_cast<std::size_t>(size.columns * size.rows)) {}

void HeadlessTerminal::Present(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                               CursorShape cursor) {
    // With a frame of another size, only the cells both buffers have are copied; the rest keep
    // their old content.
    const auto count = std::min(cells.size(), cells_.size());
    std::copy_n(cells.begin(), count, cells_.begin());
    cursorX_ = cursorX;
    cursorY_ = cursorY;
    cursor_ = cursor;
    ++presentCount_;
}

std::optional<InputEvent> HeadlessTerminal::ReadInput(int timeoutMs) {
    // Recorded before the queue is checked, so a wait counts even when an event is ready.
    if (timeoutMs != 0) waits_.push_back(timeoutMs);
    // A test's input is all queued in advance; an empty queue never fills by waiting.
    if (input_.empty()) return std::nullopt;
    InputEvent event = input_.front();
    input_.pop_front();
    return event;
}

void HeadlessTerminal::RequestRows(int rows) {
    if (allowRowsChange_) Resize({size_.columns, rows});
}

void HeadlessTerminal::PushKey(std::uint16_t keyCode, std::uint8_t shiftState) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.keyCode = keyCode;
    event.shiftState = shiftState;
    input_.push_back(event);
}

void HeadlessTerminal::PushMouse(InputKind kind, int x, int y, std::uint8_t buttons,
                                 std::uint8_t shiftState) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    event.shiftState = shiftState;
    input_.push_back(event);
}

void HeadlessTerminal::PushPaste(std::string text, bool cutOff) {
    InputEvent event;
    event.kind = InputKind::Paste;
    event.text = std::move(text);
    event.overflow = cutOff;
    input_.push_back(std::move(event));
}

void HeadlessTerminal::Resize(ScreenSize size) {
    size_ = size;
    // Blanks every cell, since a new column count moves where each row starts.
    cells_.assign(static_cast<std::size_t>(size.columns * size.rows), ScreenCell{});
    InputEvent event;
    event.kind = InputKind::Resize;
    input_.push_back(event);
}

ScreenCell HeadlessTerminal::Cell(int x, int y) const {
    // Without the column check, x = 80 on an 80-column row 0 would read the first cell of row 1.
    if (x < 0 || y < 0 || x >= size_.columns || y >= size_.rows) return {};
    return cells_[static_cast<std::size_t>(y * size_.columns + x)];
}

std::string HeadlessTerminal::RowText(int y) const {
    return Text(0, y, size_.columns);
}

std::string HeadlessTerminal::Text(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i)
        text.push_back(static_cast<char>(Cell(x + i, y).ch));
    return text;
}

}  // namespace platform
