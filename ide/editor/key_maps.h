#pragma once
// The editor's three key maps and the translation of a key through them.  A map entry
// pairs a key word (scan code high, character low; a high byte 0 matches any scan code)
// with a command word; a command word with high byte 0xFF names a prefix key.

#include <array>
#include <cstdint>
#include <span>

namespace ide::editor {

struct KeyMapEntry {
    std::uint16_t key;
    std::uint16_t command;
};

inline constexpr std::uint16_t PrefixCommand = 0xFF00;

extern const std::array<KeyMapEntry, 37> MainKeyMap;
extern const std::array<KeyMapEntry, 8> CtrlQKeyMap;
extern const std::array<KeyMapEntry, 5> CtrlKKeyMap;

// The command of the first entry that matches key; 0 when none does.
std::uint16_t LookUpKey(std::span<const KeyMapEntry> map, std::uint16_t key);

// What a key-down event becomes.
struct KeyConversion {
    enum class Kind : std::uint8_t {
        Key,      // no entry: the key (keyCode, perhaps with its character cleared) stays
        Prefix,   // a prefix key: the event is consumed
        Command,  // the event becomes this command
    };
    Kind kind = Kind::Key;
    std::uint16_t keyCode = 0;
    std::uint16_t command = 0;
};

// Translates one key-down event; keyPrefix is the editor's pending prefix, updated.
KeyConversion ConvertKeyCode(std::uint16_t& keyPrefix, std::uint16_t keyCode, bool shiftHeld);

}  // namespace ide::editor
