// The numeric input line's rules: reading, range, typed characters, set data, error text.

#include "ide/settings/number_text.h"

#include <gtest/gtest.h>

namespace ide {
namespace {

// Leading blanks and one sign are accepted, as in "  7" and "+5"; anything behind the digits, even
// a blank, makes the text unreadable. 2147483648 is one past the largest 32-bit value and gives
// nullopt rather than wrapping or clamping.
TEST(NumberText, Parse) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  7", 7},
        {"-12", -12},
        {"+5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"12 ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ParseNumber(c.text), c.value);
        // NumberValue turns unreadable text into 0, so its result alone does not tell "" from "0";
        // ParseNumber does.
        EXPECT_EQ(NumberValue(c.text), c.value.value_or(0));
    }
}

TEST(NumberText, RangeValid) {
    EXPECT_TRUE(NumberInRange("0", 0, 99));
    EXPECT_TRUE(NumberInRange("99", 0, 99));
    EXPECT_FALSE(NumberInRange("100", 0, 99));
    EXPECT_FALSE(NumberInRange("0", 1, 999));
    EXPECT_FALSE(NumberInRange("", 0, 99));  // empty is never valid, even with 0 allowed
    EXPECT_TRUE(NumberInRange("2147483647", 1, 2147483647));
    EXPECT_FALSE(NumberInRange("2147483648", 1, 2147483647));
}

// The value is first moved into the range and then cut to the length in the last argument. 1000
// becomes 999, but 1234567 lies in range and loses its last digit: 123456, another number.
TEST(NumberText, SetDataClampsAndCuts) {
    EXPECT_EQ(NumberText(8, 0, 99, 2), "8");
    EXPECT_EQ(NumberText(0, 1, 2147483647, 6), "1");  // a stored line number 0 shows 1
    EXPECT_EQ(NumberText(1000, 1, 999, 3), "999");
    EXPECT_EQ(NumberText(-5, 0, 40, 3), "0");
    EXPECT_EQ(NumberText(-5, -10, 10, 3), "-5");
    EXPECT_EQ(NumberText(1234567, 1, 2147483647, 6), "123456");
}

TEST(NumberText, TypedCharacters) {
    for (int ch = 0; ch < 256; ++ch) {
        SCOPED_TRACE(ch);
        // Codes 0 to 27 pass, 28 to 31 do not; with a minimum of 0 the minus sign is refused.
        const bool expected = ch <= 27 || (ch >= '0' && ch <= '9');
        EXPECT_EQ(NumberCharPasses(static_cast<std::uint8_t>(ch), true, 0), expected);
    }
    // A minus passes just when the second argument is true and the minimum is negative.
    EXPECT_FALSE(NumberCharPasses('-', true, 1));
    EXPECT_FALSE(NumberCharPasses('-', true, 0));
    EXPECT_FALSE(NumberCharPasses('-', false, -10));
    EXPECT_TRUE(NumberCharPasses('-', true, -10));
}

TEST(NumberText, RangeErrorText) {
    EXPECT_EQ(RangeErrorText("~L~ine number:", 1, 2147483647),
              "\"Line number:\"\r\nValue not within range 1 to 2147483647");
    EXPECT_EQ(RangeErrorText("Contents ~w~idth", 1, 80),
              "\"Contents width\"\r\nValue not within range 1 to 80");
    // Without a label the quotes go too, but the line break stays.
    EXPECT_EQ(RangeErrorText(std::nullopt, 0, 99), "\r\nValue not within range 0 to 99");
}

}  // namespace
}  // namespace ide
