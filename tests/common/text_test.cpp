/*
 * Pins down the number conversions and the padding, centring, case and cutting of short texts.
 * Each test calls pure functions with literal input and compares the results, so the tests share
 * no state and may run in any order. Two limits run through them: texts hold at most 255
 * characters, and unreadable numbers give 0 instead of an error.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace common {
namespace {

TEST(IntToStr, DigitsSignNoPadding) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(StrToInt, ReadsWholeNumbersAndReducesTo16Bits) {
    struct Row {
        const char* text;
        std::int32_t value;
    };
    // The text is first read as a whole 32-bit number, and then its low 16 bits are taken as a
    // signed value. 70000 - 65536 = 4464, and 40000 is above 32767, so it becomes 40000 - 65536 =
    // -25536. A result of 0 can therefore mean zero, bad text or a lost high part.
    const Row rows[] = {
        {"", 0},
        {"12", 12},
        {" 12", 12},
        {"   -7", -7},
        {"+7", 7},
        {"12x", 0},
        {"12 ", 0},  // nothing may follow
        {"1 2", 0},
        {"-", 0},
        {"+", 0},
        {"$", 0},
        {"   ", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"$G", 0},
        {"70000", 4464},
        {"40000", -25536},
        {"65535", -1},
        {"-32768", -32768},
        {"2147483647", -1},  // fits, low 16 bits are FFFF
        {"2147483648", 0},   // does not fit in 32 bits
        {"-2147483648", 0},  // fits; low 16 bits are 0
        {"-2147483649", 0},
        {"$FFFFFFFF", -1},
        {"$100000000", 0},  // 33 bits
        {"99999999999999999999", 0},
        {"\t5", 0},  // only blanks are skipped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text '") + row.text + "'");
        EXPECT_EQ(StrToInt(row.text), row.value);
    }
}

TEST(HexStrToInt, UpToEightDigitsModulo32Bits) {
    struct Row {
        const char* text;
        std::int32_t value;
    };
    // Unlike StrToInt, this keeps all 32 bits: "aBcD" stays 43981 and does not turn negative. The
    // length limit counts characters, and signs, blanks and "$" are refused.
    const Row rows[] = {
        {"", 0},
        {"ff", 255},
        {"FF", 255},
        {"0", 0},
        {"7FFFFFFF", INT32_MAX},
        {"80000000", INT32_MIN},
        {"FFFFFFFF", -1},
        {"123456789", 0},  // nine characters
        {"12G", 0},
        {"1 2", 0},
        {"-1", 0},
        {"$1F", 0},
        {"aBcD", 0xABCD},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text '") + row.text + "'");
        EXPECT_EQ(HexStrToInt(row.text), row.value);
    }
}

TEST(Padding, FillsToWidthOrCutsTheText) {
    EXPECT_EQ(PadLeft("abc", 5, '*'), "**abc");
    EXPECT_EQ(PadRight("abc", 5, '*'), "abc**");
    // Both functions keep the front of a text that is too long, whichever side they pad.
    EXPECT_EQ(PadLeft("abc", 2, '*'), "ab");
    EXPECT_EQ(PadRight("abc", 2, '*'), "ab");
    EXPECT_EQ(PadLeft("abc", 3, '*'), "abc");
    EXPECT_EQ(PadLeft(" ", 0, ' '), "");
    EXPECT_EQ(PadLeft("", 4, ' '), "    ");
    // Widths outside 0..255 are clamped, never used as sizes.
    EXPECT_EQ(PadRight("abc", -3, '.'), "");
    EXPECT_EQ(PadRight("abc", 1000, '.').size(), 255u);
    // The width is clamped to 255, so 252 fill characters come before the three of the text.
    EXPECT_EQ(PadLeft("abc", 1000, '.').substr(252), "abc");
}

TEST(CenterStr, ExtraBlankGoesRight) {
    // Three blanks are left over: 3 / 2 = 1 goes left and the other 2 go right.
    EXPECT_EQ(CenterStr("ab", 5), " ab  ");
    EXPECT_EQ(CenterStr("ab", 6), "  ab  ");
    EXPECT_EQ(CenterStr("", 3), "   ");
    EXPECT_EQ(CenterStr("Page 2", 78), std::string(36, ' ') + "Page 2" + std::string(36, ' '));
    // A text wider than the field is cut to the field.
    EXPECT_EQ(CenterStr("abcdef", 4), "abcd");
}

TEST(LetterCase, OnlyAsciiLettersChange) {
    EXPECT_EQ(UpperStr("abz-AZ 09 \x84"), "ABZ-AZ 09 \x84");  // 84h is a-umlaut in CP437
    // These two bytes are a-umlaut in UTF-8; bytes above 127 are not treated as letters in either
    // encoding.
    EXPECT_EQ(UpperStr("\xc3\xa4"), "\xc3\xa4");
    EXPECT_EQ(LowerStr("ABZ-az 09 \x8e"), "abz-az 09 \x8e");
    EXPECT_EQ(UpperStr(""), "");
}

TEST(CutText, KeepsAtMost255Characters) {
    EXPECT_EQ(CutText(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(CutText("short"), "short");
}

}  // namespace
}  // namespace common
