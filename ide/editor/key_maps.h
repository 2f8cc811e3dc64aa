#pragma once
// The editor's three key maps and the translation of a key through them.  A map entry
// pairs a key word (scan code high, character low; a high byte 0 matches any scan code)
// with a command word; a command word with high byte 0xFF names a prefix key.

#include <array>
#include <cstdint>
#include <span>

#include "ide/commands/commands.h"
#include "tui/keys.h"

namespace ide::editor {

struct KeyMapEntry {
    std::uint16_t key;
    std::uint16_t command;
};

inline constexpr std::uint16_t PrefixCommand = 0xFF00;

// Pending prefix keys: the low byte of a prefix entry's command word.
inline constexpr std::uint16_t prefixNone = 0;
inline constexpr std::uint16_t prefixCtrlQ = 1;
inline constexpr std::uint16_t prefixCtrlK = 2;

namespace keymap {
// A control character: matches the key with any scan code.
constexpr std::uint16_t Ctrl(char letter) {
    return static_cast<std::uint16_t>(letter - '@');
}
// A letter after a prefix key (typed with or without Ctrl, in either case).
constexpr std::uint16_t Letter(char letter) {
    return static_cast<std::uint16_t>(letter);
}
}  // namespace keymap

inline constexpr auto MainKeyMap = std::to_array<KeyMapEntry>({
    {keymap::Ctrl('A'), ecPrevWord},
    {keymap::Ctrl('C'), ecPageDown},
    {keymap::Ctrl('D'), ecRight},
    {keymap::Ctrl('E'), ecUp},
    {keymap::Ctrl('F'), ecNextWord},
    {keymap::Ctrl('G'), ecDelete},
    {keymap::Ctrl('H'), ecBackspace},
    {keymap::Ctrl('K'), PrefixCommand | prefixCtrlK},
    {keymap::Ctrl('L'), ecFindAgain},
    {keymap::Ctrl('M'), ecEnter},
    {keymap::Ctrl('O'), ecToggleAutoIndent},
    {keymap::Ctrl('Q'), PrefixCommand | prefixCtrlQ},
    {keymap::Ctrl('R'), ecPageUp},
    {keymap::Ctrl('S'), ecLeft},
    {keymap::Ctrl('T'), ecDeleteWord},
    {keymap::Ctrl('U'), cmUndo},
    {keymap::Ctrl('V'), ecToggleInsert},
    {keymap::Ctrl('X'), ecDown},
    {keymap::Ctrl('Y'), ecDeleteLine},
    {tui::kbLeft, ecLeft},
    {tui::kbRight, ecRight},
    {tui::kbCtrlLeft, ecPrevWord},
    {tui::kbCtrlRight, ecNextWord},
    {tui::kbHome, ecHome},
    {tui::kbEnd, ecEnd},
    {tui::kbUp, ecUp},
    {tui::kbDown, ecDown},
    {tui::kbPgUp, ecPageUp},
    {tui::kbPgDn, ecPageDown},
    {tui::kbCtrlPgUp, ecTop},
    {tui::kbCtrlPgDn, ecBottom},
    {tui::kbIns, ecToggleInsert},
    {tui::kbDel, ecDelete},
    {tui::kbShiftIns, cmPaste},
    {tui::kbShiftDel, cmCut},
    {tui::kbCtrlIns, cmCopy},
    {tui::kbCtrlDel, cmClear},
});

// The keys after Ctrl+Q.
inline constexpr auto CtrlQKeyMap = std::to_array<KeyMapEntry>({
    {keymap::Letter('A'), ecReplace},
    {keymap::Letter('C'), ecBottom},
    {keymap::Letter('D'), ecEnd},
    {keymap::Letter('F'), ecFind},
    {keymap::Letter('G'), ecGotoLine},
    {keymap::Letter('H'), ecDeleteToLineStart},
    {keymap::Letter('R'), ecTop},
    {keymap::Letter('S'), ecHome},
});

// The keys after Ctrl+K.
inline constexpr auto CtrlKKeyMap = std::to_array<KeyMapEntry>({
    {keymap::Letter('B'), ecBeginSelection},
    {keymap::Letter('C'), cmPaste},
    {keymap::Letter('H'), ecUnselect},
    {keymap::Letter('K'), cmCopy},
    {keymap::Letter('Y'), cmCut},
});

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
