#pragma once
// The rules of the numeric input line, apart from any view: how its text reads as a
// number, which typed characters it lets through, how a value becomes its text, and
// the text of its range error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ide {

// The text as a 32-bit signed number: leading blanks, an optional sign, then decimal
// digits up to the end of the text.  Nothing when it is not such a number (empty, other
// characters, or beyond 32 bits).
std::optional<std::int32_t> ParseNumber(std::string_view text);

// The number the line hands back as its data: 0 when the text is not a number.
inline std::int32_t NumberValue(std::string_view text) {
    return ParseNumber(text).value_or(0);
}

// True when the text is a number within minValue .. maxValue.
bool NumberInRange(std::string_view text, std::int32_t minValue, std::int32_t maxValue);

// The text for a value handed to the line: clamped into the range, in decimal, cut to
// maxLength characters.
std::string NumberText(std::int32_t value, std::int32_t minValue, std::int32_t maxValue,
                       std::size_t maxLength);

// Whether a typed character reaches the input line.  `ch` is the key's character (0 for
// keys without one, which always pass); `cursorAtStart` tells where the cursor stands.
bool NumberCharPasses(std::uint8_t ch, bool cursorAtStart, std::int32_t minValue);

// The error box text: the label's text without "~" in double quotes (nothing without a
// label), a line break, then "Value not within range <min> to <max>".
std::string RangeErrorText(std::optional<std::string_view> labelText, std::int32_t minValue,
                           std::int32_t maxValue);

}  // namespace ide
