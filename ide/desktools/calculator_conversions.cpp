/*
 * Converts 32-bit patterns to fixed-width hexadecimal and binary text, and binary text back to a
 * number, working on unsigned values so that shifts and sums are well defined for negative numbers
 * too.
 */
#include "ide/desktools/calculator_conversions.h"

namespace ide::desktools {

std::string IntToHexStr(std::int32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    const auto bits = static_cast<std::uint32_t>(value);
    std::string text(8, '0');
    for (int i = 0; i < 8; ++i)
        text[static_cast<std::size_t>(7 - i)] = Digits[(bits >> (4 * i)) & 0xF];
    return text;
}

std::string IntToBinStr(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string text(32, '0');
    for (int i = 0; i < 32; ++i)
        if ((bits >> i) & 1) text[static_cast<std::size_t>(31 - i)] = '1';
    return text;
}

std::int32_t BinStrToInt(std::string_view text) {
    if (text.size() > 32) text = text.substr(0, 32);
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    // For "101" the weights 1, 2 and 4 are met in turn and the sum is 1 + 4 = 5.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '1') sum += weight;
        weight <<= 1;
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace ide::desktools
