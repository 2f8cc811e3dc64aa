/*
 * Converts numbers to and from text, and pads, centres and changes the case of byte strings. The
 * functions keep no state and return new values. Both parsers share one digit decoder and answer 0
 * to bad input, so a caller cannot tell that from a real zero. The padding functions first bring
 * the width into 0..MaxTextLength, which bounds their results.
 */
#include "common/text.h"

#include <algorithm>
#include <charconv>

namespace common {

namespace {

int ClampWidth(int width) {
    return std::clamp(width, 0, int(MaxTextLength));
}

constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string CutText(std::string text) {
    if (text.size() > MaxTextLength) text.resize(MaxTextLength);
    return text;
}

std::string IntToStr(std::int32_t value) {
    char digits[16];
    // The longest value, -2147483648, takes 11 characters, so the buffer always suffices and the
    // error code needs no check.
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::int32_t StrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // The sign comes before the "$": "-$10" reads as -16, while "$-10" stops at the "-" and gives
    // 0.
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    }
    if (i == text.size()) return 0;  // no digits at all

    // The magnitude is gathered in 64 bits; anything beyond 32 bits is refused at once.
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit =
            hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) return 0;
        magnitude = magnitude * (hex ? 16 : 10) + std::uint64_t(digit);
        // Checking after each digit keeps the magnitude below 2^32 before the next multiplication,
        // so even a very long number cannot wrap the 64-bit sum.
        if (magnitude > 0xFFFFFFFFull) return 0;
    }

    std::int64_t value;
    if (hex) {
        // A hexadecimal number fills all 32 bits: $FFFFFFFF is -1.
        value = std::int32_t(std::uint32_t(magnitude));
        if (negative) value = -value;
    } else {
        value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
        // "4294967295" passes the check in the loop but is refused here, being above INT32_MAX.
        if (value < INT32_MIN || value > INT32_MAX) return 0;
    }
    return std::int16_t(std::uint16_t(std::uint64_t(value) & 0xFFFF));
}

std::int32_t HexStrToInt(std::string_view text) {
    // Eight digits fill the 32 bits exactly, so the sum never loses a leading digit.
    if (text.empty() || text.size() > 8) return 0;
    std::uint32_t sum = 0;
    for (char c : text) {
        int digit = HexDigitValue(UpperChar(c));
        if (digit < 0) return 0;
        sum = sum * 16 + std::uint32_t(digit);
    }
    return std::int32_t(sum);
}

std::string PadLeft(std::string_view text, int width, char fill) {
    std::size_t w = std::size_t(ClampWidth(width));
    if (text.size() >= w) return std::string(text.substr(0, w));
    std::string result(w - text.size(), fill);
    result.append(text);
    return result;
}

std::string PadRight(std::string_view text, int width, char fill) {
    std::size_t w = std::size_t(ClampWidth(width));
    if (text.size() >= w) return std::string(text.substr(0, w));
    std::string result(text);
    result.append(w - text.size(), fill);
    return result;
}

std::string CenterStr(std::string_view text, int width) {
    std::size_t w = std::size_t(ClampWidth(width));
    if (text.size() >= w) return std::string(text.substr(0, w));
    std::string result(w, ' ');
    // Width 7 and "abcd" leave 3 blanks: 3 / 2 = 1 goes before the text and 2 stay after it.
    result.replace((w - text.size()) / 2, text.size(), text);
    return result;
}

std::string UpperStr(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpperChar(c);
    return result;
}

std::string LowerStr(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return result;
}

}  // namespace common
