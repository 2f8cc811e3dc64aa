/*
 * Ties the rules of number_text to an input line. The text is the one place where the number
 * lives: SetData writes it, GetData parses it, and keys are filtered before they reach it. Since
 * single keys cannot prove a range, HandleEvent and Valid both call RangeValid and then
 * ReportRangeError before they let the user move on.
 */
#include "ide/settings/number_input_line.h"

#include <optional>
#include <string_view>

#include "ide/settings/number_text.h"
#include "tui/group.h"
#include "tui/label.h"
#include "tui/message_box.h"

namespace ide {

NumberInputLine::NumberInputLine(const tui::Rect& bounds, int maxLength, std::int32_t lowest,
                                 std::int32_t highest)
    : tui::InputLine(bounds, maxLength), minValue(lowest), maxValue(highest) {}

bool NumberInputLine::RangeValid() const {
    return NumberInRange(Text(), minValue, maxValue);
}

// Looks among the owner's children for the label linked to this line; without an owner or such a
// label the box names no field.
void NumberInputLine::ReportRangeError() {
    std::optional<std::string_view> label;
    if (Owner()) {
        for (const auto& child : Owner()->Children()) {
            const auto* l = dynamic_cast<const tui::Label*>(child.get());
            if (l && l->Link() == this) {
                label = l->Text();
                break;
            }
        }
    }
    tui::MessageBox(RangeErrorText(label, minValue, maxValue), tui::mf::Error | tui::mf::OKButton);
}

void NumberInputLine::GetData(std::span<std::uint8_t> record) {
    if (record.size() < 4) return;
    // Text that is no number is handed back as 0, even if 0 lies outside the range. The value 258
    // becomes the bytes 2, 1, 0, 0.
    const auto v = static_cast<std::uint32_t>(NumberValue(Text()));
    for (int i = 0; i < 4; ++i)
        record[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void NumberInputLine::SetData(std::span<const std::uint8_t> record) {
    if (record.size() < 4) return;
    // The top byte is widened to unsigned first, because 0x80 or more shifted by 24 does not fit a
    // signed int.
    const auto v = static_cast<std::int32_t>(record[0] | (record[1] << 8) | (record[2] << 16) |
                                             (std::uint32_t{record[3]} << 24));
    SetText(NumberText(v, minValue, maxValue, static_cast<std::size_t>(MaxLength())));
    SelectAll(true);
}

void NumberInputLine::HandleEvent(tui::Event& event) {
    if (event.what == tui::evKeyDown) {
        const tui::KeyCode key = event.key.keyCode;
        if ((key == tui::kbTab || key == tui::kbShiftTab) && !RangeValid()) {
            ReportRangeError();
            SelectAll(true);
            ClearEvent(event);
            return;
        }
        const auto ch = static_cast<std::uint8_t>(event.key.CharCode());
        // A selection beginning at 0 counts as the start too, so a minus is accepted over fully
        // selected text wherever the cursor stands.
        const bool atStart = CursorPos() == 0 || (SelStart() == 0 && SelEnd() > 0);
        if (!NumberCharPasses(ch, atStart, minValue)) {
            ClearEvent(event);
            return;
        }
    }
    tui::InputLine::HandleEvent(event);
}

bool NumberInputLine::Valid(tui::Command command) {
    if (!tui::InputLine::Valid(command)) return false;
    // cmValid and cmCancel skip the range check, so a dialog holding a bad number can still be
    // cancelled.
    if (command != tui::cmValid && command != tui::cmCancel && !RangeValid()) {
        ReportRangeError();
        Select();
        SelectAll(true);
        return false;
    }
    return true;
}

}  // namespace ide
