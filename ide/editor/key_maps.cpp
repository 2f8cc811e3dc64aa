/*
 * Turns a key-down code into an editor command, in one keystroke or two. ConvertKeyCode chooses a
 * map by the pending prefix that the caller keeps between calls, and LookUpKey searches it in
 * order. The result tells the caller to pass the key on, swallow it as a prefix or run a command.
 */
#include "ide/editor/key_maps.h"

namespace ide::editor {

std::uint16_t LookUpKey(std::span<const KeyMapEntry> map, std::uint16_t key) {
    for (const KeyMapEntry& entry : map) {
        const unsigned entryHigh = entry.key >> 8;
        if ((entry.key & 0xFF) == (key & 0xFF) && (entryHigh == 0 || entryHigh == (key >> 8u)))
            return entry.command;
    }
    return 0;
}

KeyConversion ConvertKeyCode(std::uint16_t& keyPrefix, std::uint16_t keyCode, bool shiftHeld) {
    // Shift with the numeric pad's cursor keys moves instead of typing digits.
    const unsigned scan = keyCode >> 8;
    if (shiftHeld && scan >= (tui::kbHome >> 8) && scan <= (tui::kbPgDn >> 8)) keyCode &= 0xFF00;

    std::uint16_t key = keyCode;
    if (keyPrefix != prefixNone) {
        unsigned low = key & 0xFF;
        // After a prefix, 0x13 (Ctrl+S), 0x73 (s) and 0x53 (S) all end up as 0x53, so one map
        // entry serves the three.
        if (low >= 1 && low <= 26) low += 0x40;  // Ctrl+letter counts as the letter
        if (low >= 0x61 && low <= 0x7A) low -= 0x20;
        key = static_cast<std::uint16_t>((key & 0xFF00) | low);
    }
    std::span<const KeyMapEntry> map = MainKeyMap;
    if (keyPrefix == prefixCtrlQ) map = CtrlQKeyMap;
    if (keyPrefix == prefixCtrlK) map = CtrlKKeyMap;
    const std::uint16_t command = LookUpKey(map, key);
    // A prefix lasts for one key, even an unknown one; the next key goes through MainKeyMap again.
    keyPrefix = prefixNone;

    KeyConversion result;
    result.keyCode = keyCode;
    if (command == 0) return result;
    if ((command & 0xFF00) == PrefixCommand) {
        keyPrefix = command & 0xFF;
        result.kind = KeyConversion::Kind::Prefix;
        return result;
    }
    result.kind = KeyConversion::Kind::Command;
    result.command = command;
    return result;
}

}  // namespace ide::editor
