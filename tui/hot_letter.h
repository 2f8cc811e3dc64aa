#pragma once
// The hot letter of a control or menu text: the character after the first "~", upper
// case, or 0 when there is none.

#include <cctype>
#include <string_view>

#include "tui/event.h"

namespace tui {

inline char HotLetter(std::string_view text) {
    const auto p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

// Does the key event choose the hot letter?  Alt+letter always; the plain letter only
// when `plainToo` (the control or its owner has the focus and the key is no command).
inline bool IsHotKey(const Event& event, char hot, bool plainToo) {
    if (hot == 0 || event.what != evKeyDown) return false;
    if (LetterOfAltCode(event.key.keyCode) == hot) return true;
    if (!plainToo) return false;
    const char c = event.key.CharCode();
    return c != 0 && std::toupper(static_cast<unsigned char>(c)) == hot;
}

}  // namespace tui
