// Alt+letter codes, which the menus and buttons match hot letters against.

#include <gtest/gtest.h>

#include "tui/keys.h"

using namespace tui;

namespace {

TEST(Keys, AltCodesOfLettersAndDigitsRoundTrip) {
    const struct {
        char letter;
        KeyCode code;
    } cases[] = {{'x', kbAltX}, {'X', kbAltX}, {'f', kbAltF}, {'q', kbAltQ}, {'m', kbAltM},
                 {'a', kbAltA}, {'z', kbAltZ}, {'1', kbAlt1}, {'9', kbAlt9}, {'0', kbAlt0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(AltCodeOf(c.letter), c.code);
        EXPECT_EQ(LetterOfAltCode(c.code), std::toupper(static_cast<unsigned char>(c.letter)));
    }
    // Every letter has its own code.
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = static_cast<char>(a + 1); b <= 'Z'; ++b)
            EXPECT_NE(AltCodeOf(a), AltCodeOf(b));
    // Keys that are no Alt+letter.
    for (KeyCode k : {kbF3, kbCtrlY, KeyCode{'x'}, kbNoKey, kbAltF3})
        EXPECT_EQ(LetterOfAltCode(k), 0);
    EXPECT_EQ(AltCodeOf('~'), 0);
}

}  // namespace
