#pragma once
// The calculator's fixed-width notations of a 32-bit pattern, and binary text back.

#include <cstdint>
#include <string>
#include <string_view>

namespace ide::desktools {

// Exactly 8 upper-case hexadecimal digits of the 32-bit pattern: 42 -> "0000002A",
// -1 -> "FFFFFFFF".
std::string IntToHexStr(std::int32_t value);

// Exactly 32 binary digits of the 32-bit pattern, most significant first.
std::string IntToBinStr(std::int32_t value);

// The first 32 characters of the text read from the last to the first with weights 1, 2,
// 4 ...: a "1" adds its weight, any other character adds nothing but uses up a weight.
// The sum is taken modulo 2^32 as a signed value.
std::int32_t BinStrToInt(std::string_view text);

}  // namespace ide::desktools
