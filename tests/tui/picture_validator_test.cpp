// Picture masks: typed text adjusted and checked while typing, complete text on closing.

#include <gtest/gtest.h>

#include "tui/validator.h"

namespace tui {
namespace {

using Match = PictureValidator::Match;

TEST(PictureValidator, AnyCharactersUpperCase) {
    PictureValidator v("*!");
    std::string text = "c:\\tools .asm;x";
    // The text is passed as a modifiable string because the check rewrites it in place: accepted
    // letters come back in upper case, while digits, blanks and punctuation pass unchanged.
    EXPECT_TRUE(v.IsValidInput(text, false));
    EXPECT_EQ(text, "C:\\TOOLS .ASM;X");
    // A bare star also accepts zero repetitions, so an empty field can be closed.
    EXPECT_TRUE(v.IsValid(""));
    EXPECT_TRUE(v.IsValid("anything at all"));
    std::string accented = "\x84";  // ä in code page 437 stays as it is
    EXPECT_TRUE(v.IsValidInput(accented, false));
    EXPECT_EQ(accented, "\x84");
}

TEST(PictureValidator, Masks) {
    struct Case {
        const char* picture;
        const char* text;
        Match expected;
        const char* adjusted;
    };
    // Incomplete means more typing could still satisfy the mask: "*3#" needs exactly three digits,
    // so "12" is only a beginning. In "#[#]" the second digit is optional, so "1" is already
    // Complete. In ";##" the semicolon makes the first # a literal, leaving one digit to match
    // "#1".
    const Case cases[] = {
        {"###", "12", Match::Incomplete, "12"},
        {"###", "123", Match::Complete, "123"},
        {"###", "1234", Match::Error, "1234"},
        {"###", "1a", Match::Error, "1a"},
        {"&&-##", "ab-12", Match::Complete, "AB-12"},
        {"&&-##", "ab", Match::Incomplete, "AB"},
        {"??", "a1", Match::Error, "a1"},
        {"#[#]", "1", Match::Complete, "1"},
        {"#[#]", "12", Match::Complete, "12"},
        {"*3#", "12", Match::Incomplete, "12"},
        {"*3#", "123", Match::Complete, "123"},
        {"*#", "", Match::Complete, ""},
        {"*#", "12x", Match::Error, "12x"},
        {";##", "#1", Match::Complete, "#1"},
        {"{##}-@", "12-z", Match::Complete, "12-z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " / " + c.text);
        PictureValidator v(c.picture);
        std::string text = c.text;
        EXPECT_EQ(v.Picture(text, false), c.expected);
        // After an Error the text is not compared, so the last column has no effect in those rows.
        if (c.expected != Match::Error) {
            EXPECT_EQ(text, c.adjusted);
        }
    }
}

TEST(PictureValidator, AutoFillAddsLiterals) {
    PictureValidator v("##-##", true);
    std::string text = "12";
    // Once both digits are in, only the dash can follow, so it is appended; filling stops there
    // because the next position needs a typed digit.
    EXPECT_TRUE(v.IsValidInput(text, false));
    EXPECT_EQ(text, "12-");
    text = "12";
    EXPECT_TRUE(v.IsValidInput(text, true));  // no filling while deleting
    EXPECT_EQ(text, "12");
}

}  // namespace
}  // namespace tui
