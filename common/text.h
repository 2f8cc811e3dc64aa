#pragma once
// Numbers to text and back, padding, centring and letter case.
//
// Texts are at most MaxTextLength characters long; a routine that would build a longer
// text cuts it. Bad numeric text gives 0; nothing here reports an error.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::size_t MaxTextLength = 255;

// Cuts a text to MaxTextLength characters.
std::string CutText(std::string text);

// Decimal digits with a leading "-" for negative values: "0", "-5", "2147483647".
std::string IntToStr(std::int32_t value);

// Reads "[blanks][+|-](digits | $hexdigits)" and nothing after it. Text that is no such
// number, or whose value does not fit in 32 bits, gives 0. The value is then reduced to
// its low 16 bits read as a signed number: "70000" gives 4464, "40000" gives -25536.
std::int32_t StrToInt(std::string_view text);

// Up to 8 hexadecimal digits in either case, modulo 2^32 as a signed number:
// "FFFFFFFF" gives -1. Longer, empty or non-hex text gives 0.
std::int32_t HexStrToInt(std::string_view text);

// Exactly width characters: fill characters, then the text (right-justified). A text
// longer than width gives its first width characters. Widths below 0 count as 0, above
// MaxTextLength as MaxTextLength.
std::string PadLeft(std::string_view text, int width, char fill);

// Exactly width characters: the text, then fill characters (left-justified); cut as
// PadLeft.
std::string PadRight(std::string_view text, int width, char fill);

// Exactly width characters: the text placed in blanks with floor((width - length) / 2)
// blanks before it; the odd blank goes to the right. A text longer than width gives its
// first width characters.
std::string CenterStr(std::string_view text, int width);

// "a".."z" to "A".."Z"; every other byte unchanged (accented letters too).
std::string UpperStr(std::string_view text);

// "A".."Z" to "a".."z"; every other byte unchanged.
std::string LowerStr(std::string_view text);

// The upper-case form of one character, "a".."z" only.
constexpr char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace common
