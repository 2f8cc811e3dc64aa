#pragma once
// Code page 437, the character set of the PC text screen, and Unicode.  Every byte has a
// glyph, the control range 1..31 and 127 included (the PC shows ☺ ☻ ♥ ... there).

#include <cstdint>
#include <optional>

namespace platform {

// The Unicode character that shows this byte.  Byte 0 is a blank cell: U+0000, drawn as
// a space.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is this character, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace platform
