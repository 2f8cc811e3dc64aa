/*
 * Edits one line of text held in text_, with curPos_ as the cursor, firstPos_ as the first
 * character shown and selStart_ to selEnd_ (end excluded) as the selection. HandleEvent passes
 * work on only while the line is selected: to TrackMouse, TypePaste or HandleKey. HandleKey saves
 * the state, makes the edit and lets CheckValid accept it or put the saved state back. Code that
 * moves the cursor then calls ScrollToCursor before DrawView, since Draw takes firstPos_ as it
 * finds it.
 */
#include "tui/input_line.h"

#include <algorithm>

#include "platform/input_event.h"

namespace tui {

namespace {
// passive, active, selected text, scroll arrows: dialog entries 19, 19, 20, 21
constexpr std::uint8_t InputLinePalette[] = {19, 19, 20, 21};
constexpr std::uint8_t LeftArrow = 0x11;
constexpr std::uint8_t RightArrow = 0x10;

bool ShiftHeld(const Event& event) {
    return (event.key.shiftState & platform::shift::Shift) != 0;
}
}  // namespace

// The maximum is held to 255 because the data record stores the length in a single byte.
InputLine::InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator)
    : View(bounds), maxLength_(std::clamp(maxLength, 0, 255)), validator_(std::move(validator)) {
    state_ |= state::Cursor;
    options |= option::Selectable | option::FirstClick;
}

Palette InputLine::GetPalette() const {
    return InputLinePalette;
}

void InputLine::SetText(std::string_view text) {
    text_.assign(text.substr(0, static_cast<std::size_t>(maxLength_)));
    curPos_ = static_cast<int>(text_.size());
    selStart_ = selEnd_ = 0;
    firstPos_ = 0;
    ScrollToCursor();
    DrawView();
}

// This moves the cursor too: to the end of the text when selecting, to the start when clearing.
void InputLine::SelectAll(bool enable) {
    selStart_ = 0;
    selEnd_ = enable ? static_cast<int>(text_.size()) : 0;
    curPos_ = selEnd_;
    firstPos_ = 0;
    ScrollToCursor();
    DrawView();
}

// Depends on the maximum and not on the present text, so the fields after this one keep their
// place in the dialog record.
std::size_t InputLine::DataSize() const {
    return static_cast<std::size_t>(maxLength_) + 1;
}

void InputLine::GetData(std::span<std::uint8_t> record) {
    if (record.size() < DataSize()) return;
    record[0] = static_cast<std::uint8_t>(text_.size());
    std::copy(text_.begin(), text_.end(), record.begin() + 1);
    // The rest is zeroed so no old bytes stay behind: with a maximum of 10, "abc" fills bytes 0 to
    // 3 and bytes 4 to 10 become 0.
    std::fill(record.begin() + 1 + static_cast<std::ptrdiff_t>(text_.size()),
              record.begin() + static_cast<std::ptrdiff_t>(DataSize()), 0);
}

void InputLine::SetData(std::span<const std::uint8_t> record) {
    if (record.empty()) return;
    // The length byte is checked against both limits: a length of 200 in a record of 6 bytes
    // yields 5 characters.
    const std::size_t n =
        std::min<std::size_t>({record[0], static_cast<std::size_t>(maxLength_), record.size() - 1});
    SetText(std::string_view(reinterpret_cast<const char*>(record.data()) + 1, n));
    SelectAll(true);
}

bool InputLine::Valid(Command command) {
    // Cancelling skips the validator, so a dialog can be left with an unfinished text in the line.
    if (validator_ && command != cmValid && command != cmCancel) {
        if (!validator_->Validate(text_)) {
            Select();
            SelectAll(true);
            return false;
        }
    }
    return View::Valid(command);
}

void InputLine::SetState(std::uint16_t flag, bool enable) {
    View::SetState(flag, enable);
    // Gaining the selection marks the whole text; losing it clears the mark and returns the cursor
    // to the start. A change of the active state counts only for the selected line.
    if (flag == state::Selected || (flag == state::Active && GetState(state::Selected)))
        SelectAll(enable);
}

void InputLine::ScrollToCursor() {
    // The first and last columns are kept for the scroll arrows; at least 1 keeps the sums below
    // usable in a very narrow line.
    const int width = std::max(1, size_.x - 2);
    const int length = static_cast<int>(text_.size());
    // Inside the text the cursor stays on a text column; behind the last character it may
    // stand in the right arrow column, so a text as wide as the line shows whole.
    const int lastColumn = curPos_ == length ? width : width - 1;
    if (curPos_ < firstPos_) firstPos_ = curPos_;
    if (curPos_ - firstPos_ > lastColumn) firstPos_ = curPos_ - lastColumn;
    // After a deletion this pulls the text back to fill the line: 11 characters at width 10 allow
    // a scroll of 1 at most.
    firstPos_ = std::clamp(firstPos_, 0, std::max(0, length - width));
    if (firstPos_ > curPos_) firstPos_ = curPos_;
    SetCursor(curPos_ - firstPos_ + 1, 0);
}

void InputLine::Draw() {
    const std::uint8_t color = MapColor(GetState(state::Focused) ? 2 : 1);
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', color, size_.x);
    const int width = size_.x - 2;
    if (firstPos_ < static_cast<int>(text_.size()))
        b.MoveStr(1,
                  std::string_view(text_).substr(static_cast<std::size_t>(firstPos_),
                                                 static_cast<std::size_t>(std::max(0, width))),
                  color);
    // The selection shows only with the focus, though selStart_ and selEnd_ may be set without it.
    if (GetState(state::Focused) && selStart_ < selEnd_) {
        const std::uint8_t sel = MapColor(3);
        // Turns text positions into columns relative to the first shown character: a selection of
        // 3 to 8 scrolled by 5 gives 0 to 3, painted in columns 1 to 3.
        const int l = std::max(selStart_ - firstPos_, 0);
        const int r = std::min(selEnd_ - firstPos_, width);
        for (int i = l; i < r; ++i)
            b.PutAttribute(i + 1, sel);
    }
    const std::uint8_t arrows = MapColor(4);
    if (firstPos_ > 0) b.MoveChar(0, LeftArrow, arrows, 1);
    if (static_cast<int>(text_.size()) - firstPos_ > width)
        b.MoveChar(size_.x - 1, RightArrow, arrows, 1);
    WriteLine(0, 0, size_.x, 1, b);
    SetCursor(curPos_ - firstPos_ + 1, 0);
    if (overwrite_)
        BlockCursor();
    else
        NormalCursor();
}

int InputLine::MousePos(const Event& event) const {
    const Point local = MakeLocal(event.mouse.where);
    // Column 1 shows character firstPos_, so column 3 with a scroll of 5 is position 7. Columns
    // further left count as column 1.
    const int pos = std::max(local.x, 1) + firstPos_ - 1;
    return std::clamp(pos, 0, static_cast<int>(text_.size()));
}

// The anchor stays while the cursor may pass it either way: anchor 6 and cursor 2 select 2 to 6.
void InputLine::AdjustSelection(int anchor) {
    selStart_ = std::min(anchor, curPos_);
    selEnd_ = std::max(anchor, curPos_);
}

void InputLine::DeleteSelection() {
    if (selStart_ < selEnd_) {
        text_.erase(static_cast<std::size_t>(selStart_),
                    static_cast<std::size_t>(selEnd_ - selStart_));
        curPos_ = selStart_;
    }
    selStart_ = selEnd_ = 0;
}

// Must run before an edit that CheckValid judges, since RestoreState brings back whatever was
// saved last. Insert or overwrite mode is not part of it.
void InputLine::SaveState() {
    oldText_ = text_;
    oldCurPos_ = curPos_;
    oldFirstPos_ = firstPos_;
    oldSelStart_ = selStart_;
    oldSelEnd_ = selEnd_;
}

void InputLine::RestoreState() {
    text_ = oldText_;
    curPos_ = oldCurPos_;
    firstPos_ = oldFirstPos_;
    selStart_ = oldSelStart_;
    selEnd_ = oldSelEnd_;
}

// Asks the validator about the text after an edit; a refused edit is undone.
bool InputLine::CheckValid(bool noAutoFill) {
    if (!validator_) return true;
    const std::size_t oldLength = text_.size();
    // The validator works on a copy because it may add characters; the length is tested
    // afterwards, as those additions can exceed the maximum.
    std::string candidate = text_;
    if (!validator_->IsValidInput(candidate, noAutoFill) ||
        candidate.size() > static_cast<std::size_t>(maxLength_)) {
        RestoreState();
        return false;
    }
    text_ = std::move(candidate);
    // The cursor follows only when it stood at the end: "123" filled up to "123-" moves it from 3
    // to 4, while an edit in the middle leaves it.
    if (text_.size() > oldLength && curPos_ == static_cast<int>(oldLength))
        curPos_ = static_cast<int>(text_.size());  // auto-filled literals
    return true;
}

void InputLine::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (!GetState(state::Selected)) return;
    if (event.what == evMouseDown)
        TrackMouse(event);
    else if (event.what == evCommand && event.message.command == cmPasteText)
        TypePaste(event);
    else if (event.what == evKeyDown)
        HandleKey(event);
}

// A click places the cursor, a drag selects (scrolling at the ends), a double click
// selects everything.
void InputLine::TrackMouse(Event& event) {
    if (event.mouse.doubleClick) {
        SelectAll(true);
        ClearEvent(event);
        return;
    }
    const int anchor = MousePos(event);
    curPos_ = anchor;
    selStart_ = selEnd_ = 0;
    ScrollToCursor();
    DrawView();
    // MouseEvent writes each new event into this copy, so the original remains to be cleared at
    // the end.
    Event e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        const Point local = MakeLocal(e.mouse.where);
        // Beyond either end the view shifts by one character per event, before MousePos reads
        // firstPos_, so the cursor moves along with it.
        if (local.x < 1 && firstPos_ > 0) --firstPos_;
        if (local.x >= size_.x - 1 && curPos_ < static_cast<int>(text_.size())) ++firstPos_;
        curPos_ = MousePos(e);
        AdjustSelection(anchor);
        ScrollToCursor();
        DrawView();
    }
    ClearEvent(event);
}

// A line holds no line break: the paste is typed up to the first.
void InputLine::TypePaste(Event& event) {
    const auto* text = static_cast<const std::string*>(event.message.infoPtr);
    ClearEvent(event);
    if (text == nullptr) return;
    for (const char c : *text) {
        if (c == '\r' || c == '\n') break;
        if (c == 0) continue;
        // Each character takes the path of a typed key, so overwrite mode, the maximum length and
        // the validator apply one by one; a refused character is dropped and the next is tried.
        Event key = Event::KeyDown(static_cast<std::uint8_t>(c));
        HandleEvent(key);
    }
}

// Editing and cursor keys, and typed characters; keys that are not the line's pass on.
void InputLine::HandleKey(Event& event) {
    SaveState();
    const KeyCode key = event.key.keyCode;
    const bool shift = ShiftHeld(event);
    const int len = static_cast<int>(text_.size());
    // The anchor of a Shift selection: the end of the selection the cursor is not at.
    const int anchor =
        selStart_ == selEnd_ ? curPos_ : (curPos_ == selStart_ ? selEnd_ : selStart_);
    bool moved = false;

    switch (key) {
        case kbLeft:
            if (curPos_ > 0) --curPos_;
            moved = true;
            break;
        case kbRight:
            if (curPos_ < len) ++curPos_;
            moved = true;
            break;
        case kbHome:
            curPos_ = 0;
            moved = true;
            break;
        case kbEnd:
            curPos_ = len;
            moved = true;
            break;
        case kbCtrlLeft:
            // Blanks first, then the word: in "ab cd " the cursor goes from 6 to 3.
            while (curPos_ > 0 && text_[curPos_ - 1] == ' ')
                --curPos_;
            while (curPos_ > 0 && text_[curPos_ - 1] != ' ')
                --curPos_;
            moved = true;
            break;
        case kbCtrlRight:
            // The word first, then the blanks, to end on the next word: in "ab cd" from 0 to 3.
            while (curPos_ < len && text_[curPos_] != ' ')
                ++curPos_;
            while (curPos_ < len && text_[curPos_] == ' ')
                ++curPos_;
            moved = true;
            break;
        case kbBack:
            if (selStart_ < selEnd_) {
                DeleteSelection();
            } else if (curPos_ > 0) {
                text_.erase(static_cast<std::size_t>(curPos_ - 1), 1);
                --curPos_;
            }
            // No auto-fill after a deletion, or the validator could put the removed character
            // straight back.
            CheckValid(true);
            break;
        case kbDel:
            if (selStart_ < selEnd_)
                DeleteSelection();
            else if (curPos_ < len)
                text_.erase(static_cast<std::size_t>(curPos_), 1);
            CheckValid(true);
            break;
        case kbIns:
            overwrite_ = !overwrite_;
            break;
        case kbCtrlY:
            text_.clear();
            curPos_ = 0;
            selStart_ = selEnd_ = 0;
            break;
        default: {
            const auto ch = static_cast<std::uint8_t>(event.key.CharCode());
            if (ch < ' ' || key == kbAltBack) return;  // Enter, Esc, Tab, Ctrl keys: not ours
            // Goes first so that typing replaces the selection and finds room even in a full line.
            // The length is read anew below because len is then out of date.
            if (selStart_ < selEnd_) DeleteSelection();
            if (overwrite_ && curPos_ < static_cast<int>(text_.size()))
                text_[static_cast<std::size_t>(curPos_)] = static_cast<char>(ch);
            else if (static_cast<int>(text_.size()) < maxLength_)
                text_.insert(text_.begin() + curPos_, static_cast<char>(ch));
            else {
                RestoreState();  // full: the character is dropped
                ClearEvent(event);
                return;
            }
            // Must precede CheckValid, which compares the cursor with the text length to decide
            // whether it follows an auto-fill.
            ++curPos_;
            if (!CheckValid(false)) {
                ClearEvent(event);
                DrawView();
                return;
            }
        }
    }
    if (moved) {
        // With 2 to 6 selected and the cursor moved from 2 to 3, the anchor is 6 and 3 to 6 stays
        // selected.
        if (shift)
            AdjustSelection(anchor);
        else
            selStart_ = selEnd_ = 0;
    }
    curPos_ = std::clamp(curPos_, 0, static_cast<int>(text_.size()));
    ScrollToCursor();
    DrawView();
    ClearEvent(event);
}

}  // namespace tui
