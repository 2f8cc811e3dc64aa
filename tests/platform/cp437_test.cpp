#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

namespace platform {
namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice";
        const auto back = UnicodeToCp437(glyph);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, b);
    }
}

TEST(Cp437, UpperHalfAgreesWithTheCLibrary) {
    // An independent table: glibc's converter for IBM437 (0x80 .. 0xFF; below that it
    // gives ASCII control characters, not the screen glyphs).
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[4] = {};
        char* inp = &in;
        char* outp = out;
        std::size_t inLeft = 1, outLeft = 4;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1));
        const char32_t expected = static_cast<unsigned char>(out[0]) |
                                  static_cast<unsigned char>(out[1]) << 8 |
                                  static_cast<unsigned char>(out[2]) << 16;
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(b)), expected) << std::hex << b;
    }
    iconv_close(cd);
}

TEST(Cp437, EveryGlyphTakesOneColumn) {
    // A glyph the terminal counts as wide or as a control would shift the rest of its
    // row: the screen must map cell for cell.
    const std::string old = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int b = 1; b < 256; ++b)
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b)))), 1)
            << std::hex << b;
    std::setlocale(LC_CTYPE, old.c_str());
}

TEST(Cp437, ControlRangeShowsThePcGlyphs) {
    EXPECT_EQ(Cp437ToUnicode(0x01), U'☺');
    EXPECT_EQ(Cp437ToUnicode(0x02), U'☻');
    EXPECT_EQ(Cp437ToUnicode(0x03), U'♥');
    EXPECT_EQ(Cp437ToUnicode(0x0D), U'♪');
    EXPECT_EQ(Cp437ToUnicode(0x10), U'►');
    EXPECT_EQ(Cp437ToUnicode(0x1F), U'▼');
    EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(Cp437ToUnicode('A'), U'A');
    EXPECT_FALSE(UnicodeToCp437(U'€'));
    EXPECT_FALSE(UnicodeToCp437(0x110000));
}

}  // namespace
}  // namespace platform
