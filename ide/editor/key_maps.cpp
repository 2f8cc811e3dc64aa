#include "ide/editor/key_maps.h"

#include "ide/commands/commands.h"

namespace ide::editor {

namespace {
constexpr std::uint16_t Ctrl(char letter) {
    return static_cast<std::uint16_t>(letter - '@');
}
constexpr std::uint16_t Letter(char letter) {
    return static_cast<std::uint16_t>(letter);
}
}  // namespace

const std::array<KeyMapEntry, 37> MainKeyMap = {{
    {Ctrl('A'), ecPrevWord},
    {Ctrl('C'), ecPageDown},
    {Ctrl('D'), ecRight},
    {Ctrl('E'), ecUp},
    {Ctrl('F'), ecNextWord},
    {Ctrl('G'), ecDelete},
    {Ctrl('H'), ecBackspace},
    {Ctrl('K'), PrefixCommand | 2},
    {Ctrl('L'), ecFindAgain},
    {Ctrl('M'), ecEnter},
    {Ctrl('O'), ecToggleAutoIndent},
    {Ctrl('Q'), PrefixCommand | 1},
    {Ctrl('R'), ecPageUp},
    {Ctrl('S'), ecLeft},
    {Ctrl('T'), ecDeleteWord},
    {Ctrl('U'), cmUndo},
    {Ctrl('V'), ecToggleInsert},
    {Ctrl('X'), ecDown},
    {Ctrl('Y'), ecDeleteLine},
    {0x4B00, ecLeft},          // Left
    {0x4D00, ecRight},         // Right
    {0x7300, ecPrevWord},      // Ctrl+Left
    {0x7400, ecNextWord},      // Ctrl+Right
    {0x4700, ecHome},          // Home
    {0x4F00, ecEnd},           // End
    {0x4800, ecUp},            // Up
    {0x5000, ecDown},          // Down
    {0x4900, ecPageUp},        // PgUp
    {0x5100, ecPageDown},      // PgDn
    {0x8400, ecTop},           // Ctrl+PgUp
    {0x7600, ecBottom},        // Ctrl+PgDn
    {0x5200, ecToggleInsert},  // Ins
    {0x5300, ecDelete},        // Del
    {0x0500, cmPaste},         // Shift+Ins
    {0x0700, cmCut},           // Shift+Del
    {0x0400, cmCopy},          // Ctrl+Ins
    {0x0600, cmClear},         // Ctrl+Del
}};

const std::array<KeyMapEntry, 8> CtrlQKeyMap = {{
    {Letter('A'), ecReplace},
    {Letter('C'), ecBottom},
    {Letter('D'), ecEnd},
    {Letter('F'), ecFind},
    {Letter('G'), ecGotoLine},
    {Letter('H'), ecDeleteToLineStart},
    {Letter('R'), ecTop},
    {Letter('S'), ecHome},
}};

const std::array<KeyMapEntry, 5> CtrlKKeyMap = {{
    {Letter('B'), ecBeginSelection},
    {Letter('C'), cmPaste},
    {Letter('H'), ecUnselect},
    {Letter('K'), cmCopy},
    {Letter('Y'), cmCut},
}};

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
    if (shiftHeld && scan >= 0x47 && scan <= 0x51) keyCode &= 0xFF00;

    std::uint16_t key = keyCode;
    if (keyPrefix != 0) {
        unsigned low = key & 0xFF;
        if (low >= 1 && low <= 26) low += 0x40;  // Ctrl+letter counts as the letter
        if (low >= 0x61 && low <= 0x7A) low -= 0x20;
        key = static_cast<std::uint16_t>((key & 0xFF00) | low);
    }
    std::span<const KeyMapEntry> map = MainKeyMap;
    if (keyPrefix == 1) map = CtrlQKeyMap;
    if (keyPrefix == 2) map = CtrlKKeyMap;
    const std::uint16_t command = LookUpKey(map, key);
    keyPrefix = 0;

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
