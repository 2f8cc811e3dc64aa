/*
 * Converts between the text and the value of a numeric line without touching a view. ParseNumber
 * is the one reader of text and NumberInRange builds on it, while NumberText goes the other way.
 * NumberCharPasses judges single characters, so accepted keys can still add up to no number, such
 * as a lone "-".
 */
#include "ide/settings/number_text.h"

#include <cctype>
#include <limits>

namespace ide {

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses empty text, blanks alone and a sign without digits.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // One more than the largest value is let through here, so that -2147483648 can be read.
        // Testing after each digit also keeps the 64-bit sum from overflowing on long input.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Without a minus, 2147483648 passed the loop and is refused here.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool NumberInRange(std::string_view text, std::int32_t minValue, std::int32_t maxValue) {
    const auto value = ParseNumber(text);
    return value && *value >= minValue && *value <= maxValue;
}

std::string NumberText(std::int32_t value, std::int32_t minValue, std::int32_t maxValue,
                       std::size_t maxLength) {
    if (value > maxValue)
        value = maxValue;
    else if (value < minValue)
        value = minValue;
    std::string text = std::to_string(value);
    // The cut drops digits at the end, so maxLength has to suit the range: 1234 cut to 3
    // characters reads 123.
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
}

bool NumberCharPasses(std::uint8_t ch, bool cursorAtStart, std::int32_t minValue) {
    if (ch == 0) return true;  // cursor and function keys
    // Control codes, among them Backspace (8), Tab (9), Enter (13) and Esc (27), must get through
    // for editing and leaving.
    if (ch >= 1 && ch <= 27) return true;
    if (ch >= '0' && ch <= '9') return true;
    if (ch == '-') return minValue < 0 && cursorAtStart;
    return false;
}

std::string RangeErrorText(std::optional<std::string_view> labelText, std::int32_t minValue,
                           std::int32_t maxValue) {
    std::string text;
    if (labelText) {
        text += '"';
        for (char c : *labelText)
            if (c != '~') text += c;
        text += '"';
    }
    text += "\r\nValue not within range ";
    text += std::to_string(minValue);
    text += " to ";
    text += std::to_string(maxValue);
    return text;
}

}  // namespace ide
