// The calculator's arithmetic, key by key: what the display shows after a sequence of
// keys, from a new calculator (hexadecimal, "0").

#include "ide/desktools/calculator_state.h"

#include <gtest/gtest.h>

#include "ide/desktools/calculator_conversions.h"

namespace ide::desktools {
namespace {

// The display text with its run of blanks folded to one: "dec -1", "hex FFFFFFFF".
std::string Shown(const CalculatorState& calc) {
    const std::string text = calc.DisplayText();
    EXPECT_EQ(text.size(), 23u) << text;
    const std::size_t digits = text.find_first_not_of(' ', 3);
    return text.substr(0, 3) + " " + (digits == std::string::npos ? "" : text.substr(digits));
}

std::string AfterKeys(std::string_view keys) {
    CalculatorState calc;
    for (char k : keys)
        calc.PressKey(k);
    return Shown(calc);
}

struct KeyCase {
    const char* keys;  // "\b" backspace, "\x1b" Esc, "\r" Enter, "\xf1" plus-minus
    const char* shown;
};

TEST(CalculatorState, KeySequences) {
    const KeyCase cases[] = {
        {"", "hex 0"},
        // Chains in both notations; Enter finishes like "=".
        {"M12+3=", "dec 15"},
        {"12+3=", "hex 15"},
        {"9+9=", "hex 12"},
        {"M5+3\r", "dec 8"},
        {"M5+3-2=", "dec 6"},
        {"M5+3-", "dec 8"},
        {"M5+*3=", "dec 15"},  // the second operator replaces the first
        {"m12+3=", "dec 15"},  // letters in either case
        {"ff", "hex FF"},
        // Hexadecimal holds eight digits; decimal and binary sixteen.
        {"FFFFFFFFF", "hex FFFFFFFF"},
        {"FFFFFFFFM", "dec -1"},
        {"M12345678901234567", "dec 1234567890123456"},
        {"I11111111111111111", "bin 1111111111111111"},
        // Keys the notation does not take still start a new entry, and change nothing.
        {"MAB", "dec 0"},
        {"I29", "bin 0"},
        {"I1012", "bin 101"},
        // Division by zero, and only "L" leaves the error.
        {"M1/0=", "dec Error"},
        {"M1/0=5+3=", "dec Error"},
        {"M1/0=H", "dec Error"},
        {"M1/0=\b", "dec Error"},
        {"M1/0=L", "dec 0"},
        {"M1/0=l7", "dec 7"},
        {"M5+L3=", "dec 3"},  // clear also drops the pending operation
        // Binary: positive results up to 65535, negative ones as their 32-bit pattern,
        // of which the display shows the first 20 characters (a blank, 19 ones).
        {"M65535I+1=", "bin Error"},
        {"M65534I+1=", "bin 1111111111111111"},
        {"I0-1=", "bin 1111111111111111111"},
        // Percent of the left operand, and percent as a factor.
        {"M50+10%", "dec 55"},
        {"M50-10%", "dec 45"},
        {"M50*10%", "dec 5"},
        {"M50/10%", "dec 500"},
        {"M50%", "dec 50"},
        {"M50+10%+1=", "dec 56"},
        // Backspace and Esc.
        {"M7\b", "dec 0"},
        {"M\b", "dec 0"},
        {"M123\b", "dec 12"},
        {"M123\x1b", "dec 12"},
        {"FFF\b", "hex FF"},
        // The point: once only, in every notation; non-hex text reads as 0.
        {"M1..5", "dec 1.5"},
        {"M1.5.", "dec 1.5"},
        {"H.", "hex 0."},
        {"H1.5+1=", "hex 1"},
        {"M1.5*2=", "dec 3"},
        // The sign, in every notation; hexadecimal and binary do not apply it.
        {"M5\xf1", "dec -5"},
        {"M5__", "dec 5"},
        {"M5_+3=", "dec -2"},
        {"5_", "hex -5"},
        {"5_+1=", "hex 6"},
        // Notation switches with negative values.
        {"M0-1=H", "hex FFFFFFFF"},
        {"M0-5=H", "hex FFFFFFFB"},
        {"M0-1=HM", "dec -1"},
        {"M0-1=I", "bin 1111111111111111111"},
        {"M0-2147483648=H", "hex 80000000"},
        {"M0-2147483649=H", "hex Error"},
        // Limits: 2^31 - 1 and up is an error, in decimal only above.
        {"M2147483646H", "hex 7FFFFFFE"},
        {"M2147483647H", "hex Error"},
        {"M2147483646+1=", "dec Error"},
        {"M0-9999999999=", "dec -9999999999"},
        // Negative decimal results are only limited by the 32-character field: -1e20
        // fits (the display shows its first 20 characters), -1e21 does not.
        {"M0-10000000000=*10000000000=", "dec -1000000000000000000"},
        {"M0-100000000000=*10000000000=", "dec Error"},
        {"M10000000000*10000000000=", "dec Error"},
        // Decimal shows up to ten places; the other notations round halves away from 0.
        {"M2/3=", "dec 0.6666666667"},
        {"M10/4=", "dec 2.5"},
        {"M5/2=H", "hex 3"},
        {"M0-5=/2=H", "hex FFFFFFFD"},
        {"M0*5=", "dec 0"},
        {"M0-5=*0=", "dec 0"},  // no "-0"
        // Keys that are none of the calculator's.
        {"M5xZ!", "dec 5"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(AfterKeys(c.keys), c.shown) << "keys: " << c.keys;
}

TEST(CalculatorState, StatesFollowTheKeys) {
    CalculatorState calc;
    EXPECT_EQ(calc.entryState, EntryState::First);
    EXPECT_EQ(calc.numberBase, NumberBase::Hexadecimal);
    EXPECT_EQ(calc.pendingOp, '=');
    calc.PressKey('G');  // no key of the calculator
    EXPECT_EQ(calc.entryState, EntryState::First);
    calc.PressKey('7');
    EXPECT_EQ(calc.entryState, EntryState::Valid);
    calc.PressKey('*');
    EXPECT_EQ(calc.entryState, EntryState::First);
    EXPECT_EQ(calc.pendingOp, '*');
    EXPECT_EQ(calc.leftValue, 7);
    calc.PressKey(CalcEnter);
    EXPECT_EQ(calc.pendingOp, CalcEnter);
    calc.PressKey('/');
    calc.PressKey('0');
    calc.PressKey('=');
    EXPECT_EQ(calc.entryState, EntryState::Error);
    EXPECT_EQ(calc.digitText, "Error");
    calc.PressKey('L');
    EXPECT_EQ(calc.entryState, EntryState::First);
    EXPECT_EQ(calc.digitText, "0");
    EXPECT_EQ(calc.numberBase, NumberBase::Hexadecimal);  // clear keeps the notation
}

TEST(CalculatorConversions, FixedWidthPatterns) {
    EXPECT_EQ(IntToHexStr(42), "0000002A");
    EXPECT_EQ(IntToHexStr(-1), "FFFFFFFF");
    EXPECT_EQ(IntToHexStr(INT32_MIN), "80000000");
    EXPECT_EQ(IntToBinStr(5), "00000000000000000000000000000101");
    EXPECT_EQ(IntToBinStr(-2), std::string(31, '1') + "0");
    EXPECT_EQ(IntToBinStr(INT32_MIN), "1" + std::string(31, '0'));
}

TEST(CalculatorConversions, BinaryTextReadsFromTheRight) {
    struct {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"101", 5},
        {"1x1", 5},  // any other character takes its weight and adds nothing
        {"1.", 2},
        {std::string(32, '1'), -1},
        {"1" + std::string(31, '0'), INT32_MIN},
        // Only the first 32 characters count: the 33rd is cut, not shifted in.
        {std::string(32, '0') + "1", 0},
        {"1" + std::string(32, '0'), INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinStrToInt(c.text), c.value) << c.text;
    for (std::int32_t v : {0, 1, 65535, -1, 123456789, INT32_MIN, INT32_MAX})
        EXPECT_EQ(BinStrToInt(IntToBinStr(v)), v) << v;
}

}  // namespace
}  // namespace ide::desktools
