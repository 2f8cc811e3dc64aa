/*
 * Converts between characters and Alt key codes, which hold the scan code in the high byte and
 * zero in the low byte.
 */
#include "tui/keys.h"

#include <array>
#include <cctype>

namespace tui {

namespace {
// Scan codes of the letters A..Z on the PC keyboard.
constexpr std::array<std::uint8_t, 26> LetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

KeyCode AltCodeOf(char letter) {
    const int c = std::toupper(static_cast<unsigned char>(letter));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(LetterScan[c - 'A'] << 8);
    // The digit codes rise by one scan code each, so '3' is kbAlt1 + 0x200.
    if (c >= '1' && c <= '9') return static_cast<KeyCode>(kbAlt1 + ((c - '1') << 8));
    if (c == '0') return kbAlt0;
    return 0;
}

char LetterOfAltCode(KeyCode code) {
    // A low byte other than zero means the key carries a character, so it is no Alt code.
    if ((code & 0xFF) != 0) return 0;
    for (int i = 0; i < 26; ++i)
        if (LetterScan[i] << 8 == code) return static_cast<char>('A' + i);
    if (code >= kbAlt1 && code <= kbAlt9) return static_cast<char>('1' + ((code - kbAlt1) >> 8));
    if (code == kbAlt0) return '0';
    return 0;
}

}  // namespace tui
