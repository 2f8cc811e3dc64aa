#pragma once
// Key codes of key-down events and the Alt+letter codes of menu and button hot keys.

#include <cstdint>

#include "platform/pc_keys.h"

namespace tui {

// The PC key codes (platform/pc_keys.h), as the framework's own names.
using KeyCode = platform::keys::KeyCode;
using namespace platform::keys;

// The Alt+letter code of a letter ('a'..'z', 'A'..'Z', '0'..'9'), or 0 when it has none.
KeyCode AltCodeOf(char letter);
// The letter ('A'..'Z', '0'..'9') whose Alt code this is, or 0.
char LetterOfAltCode(KeyCode code);

}  // namespace tui
