/*
 * Gives each key a 16-bit number fixed at compile time, with no code or state behind it. No two
 * constants here are equal, so a switch can have a case for each. Compare whole codes, since
 * neither byte is enough alone: 0x09 is the character of both kbTab and kbCtrlI, and 0x1C is the
 * scan code of Enter with or without Ctrl or Alt.
 */
#pragma once
// Key codes of key-down events: scan code << 8 | character, as the PC BIOS reports them.
// Keys that differ only by Shift share a code; the event's shift state tells them apart.
// The one table of them: the input decoder makes these codes, the framework (tui/keys.h)
// and the IDE's key maps read them.

#include <cstdint>

namespace platform::keys {

using KeyCode = std::uint16_t;

// Zero belongs to no key in this table, and keyCode of a fresh InputEvent holds it, so an event
// not filled in matches no key.
inline constexpr KeyCode kbNoKey = 0x0000;

// Editing and control keys.
inline constexpr KeyCode kbEsc = 0x011B;
inline constexpr KeyCode kbBack = 0x0E08;
inline constexpr KeyCode kbTab = 0x0F09;
// An exception to the sharing of codes: Shift keeps scan code 0x0F but drops the character 0x09,
// so this differs from kbTab even without the shift state.
inline constexpr KeyCode kbShiftTab = 0x0F00;
inline constexpr KeyCode kbEnter = 0x1C0D;
// Enter keeps scan code 0x1C and changes its character: 0x0D plain, 0x0A with Ctrl, none with Alt.
inline constexpr KeyCode kbCtrlEnter = 0x1C0A;
inline constexpr KeyCode kbSpace = 0x3920;
inline constexpr KeyCode kbAltBack = 0x0800;
inline constexpr KeyCode kbCtrlBack = 0x0E7F;
inline constexpr KeyCode kbAltEnter = 0x1C00;
inline constexpr KeyCode kbAltTab = 0xA500;

// Cursor block.
inline constexpr KeyCode kbHome = 0x4700;
inline constexpr KeyCode kbUp = 0x4800;
inline constexpr KeyCode kbPgUp = 0x4900;
inline constexpr KeyCode kbLeft = 0x4B00;
inline constexpr KeyCode kbRight = 0x4D00;
inline constexpr KeyCode kbEnd = 0x4F00;
inline constexpr KeyCode kbDown = 0x5000;
inline constexpr KeyCode kbPgDn = 0x5100;
inline constexpr KeyCode kbIns = 0x5200;
inline constexpr KeyCode kbDel = 0x5300;
// No fixed distance leads from a plain cursor key to its Ctrl code: Left goes from 0x4B to 0x73
// (0x28 more), Right from 0x4D to 0x74 (0x27 more).
inline constexpr KeyCode kbCtrlLeft = 0x7300;
inline constexpr KeyCode kbCtrlRight = 0x7400;
inline constexpr KeyCode kbCtrlEnd = 0x7500;
inline constexpr KeyCode kbCtrlPgDn = 0x7600;
inline constexpr KeyCode kbCtrlHome = 0x7700;
// Does not follow kbCtrlHome (0x7700) directly, because 0x7800 to 0x8300 belong to Alt with the
// digits, minus and equal.
inline constexpr KeyCode kbCtrlPgUp = 0x8400;
inline constexpr KeyCode kbCtrlUp = 0x8D00;
inline constexpr KeyCode kbCtrlDown = 0x9100;
// The shifted Ins and Del and the Ctrl ones have codes of their own (the editing keys).
inline constexpr KeyCode kbCtrlIns = 0x0400;
inline constexpr KeyCode kbShiftIns = 0x0500;
inline constexpr KeyCode kbCtrlDel = 0x0600;
inline constexpr KeyCode kbShiftDel = 0x0700;
// Alt adds 0x5000 to the plain code for all ten keys of the cursor block: kbUp 0x4800 becomes
// 0x9800.
inline constexpr KeyCode kbAltUp = 0x9800;
inline constexpr KeyCode kbAltDown = 0xA000;
inline constexpr KeyCode kbAltRight = 0x9D00;
inline constexpr KeyCode kbAltLeft = 0x9B00;
inline constexpr KeyCode kbAltHome = 0x9700;
inline constexpr KeyCode kbAltEnd = 0x9F00;
inline constexpr KeyCode kbAltPgUp = 0x9900;
inline constexpr KeyCode kbAltPgDn = 0xA100;
inline constexpr KeyCode kbAltIns = 0xA200;
inline constexpr KeyCode kbAltDel = 0xA300;

// Function keys.
inline constexpr KeyCode kbF1 = 0x3B00;
// F1 to F10 are consecutive, so Fn is kbF1 + (n - 1) * 0x0100: F10 is 0x3B00 + 0x0900 = 0x4400.
// The rule ends there; 0x4500 is not F11.
inline constexpr KeyCode kbF2 = 0x3C00;
inline constexpr KeyCode kbF3 = 0x3D00;
inline constexpr KeyCode kbF4 = 0x3E00;
inline constexpr KeyCode kbF5 = 0x3F00;
inline constexpr KeyCode kbF6 = 0x4000;
inline constexpr KeyCode kbF7 = 0x4100;
inline constexpr KeyCode kbF8 = 0x4200;
inline constexpr KeyCode kbF9 = 0x4300;
inline constexpr KeyCode kbF10 = 0x4400;
// F11 and F12 come after the others, each with its own Shift, Ctrl and Alt codes.
inline constexpr KeyCode kbF11 = 0x8500;
inline constexpr KeyCode kbF12 = 0x8600;
// For F11 and F12, Shift adds 0x0200, Ctrl 0x0400 and Alt 0x0600: F12 goes from 0x8600 to 0x8800,
// 0x8A00 and 0x8C00.
inline constexpr KeyCode kbShiftF11 = 0x8700;
inline constexpr KeyCode kbShiftF12 = 0x8800;
inline constexpr KeyCode kbCtrlF11 = 0x8900;
inline constexpr KeyCode kbCtrlF12 = 0x8A00;
inline constexpr KeyCode kbAltF11 = 0x8B00;
inline constexpr KeyCode kbAltF12 = 0x8C00;
// Shift, Ctrl and Alt with F1 to F10 lie 0x1900, 0x2300 and 0x2D00 above the plain keys, without
// gaps. One step too far lands in the next group: kbShiftF10 + 0x0100 is kbCtrlF1.
inline constexpr KeyCode kbShiftF1 = 0x5400;
inline constexpr KeyCode kbShiftF2 = 0x5500;
inline constexpr KeyCode kbShiftF3 = 0x5600;
inline constexpr KeyCode kbShiftF4 = 0x5700;
inline constexpr KeyCode kbShiftF5 = 0x5800;
inline constexpr KeyCode kbShiftF6 = 0x5900;
inline constexpr KeyCode kbShiftF7 = 0x5A00;
inline constexpr KeyCode kbShiftF8 = 0x5B00;
inline constexpr KeyCode kbShiftF9 = 0x5C00;
inline constexpr KeyCode kbShiftF10 = 0x5D00;
inline constexpr KeyCode kbCtrlF1 = 0x5E00;
inline constexpr KeyCode kbCtrlF2 = 0x5F00;
inline constexpr KeyCode kbCtrlF3 = 0x6000;
inline constexpr KeyCode kbCtrlF4 = 0x6100;
inline constexpr KeyCode kbCtrlF5 = 0x6200;
inline constexpr KeyCode kbCtrlF6 = 0x6300;
inline constexpr KeyCode kbCtrlF7 = 0x6400;
inline constexpr KeyCode kbCtrlF8 = 0x6500;
inline constexpr KeyCode kbCtrlF9 = 0x6600;
inline constexpr KeyCode kbCtrlF10 = 0x6700;
inline constexpr KeyCode kbAltF1 = 0x6800;
inline constexpr KeyCode kbAltF2 = 0x6900;
inline constexpr KeyCode kbAltF3 = 0x6A00;
inline constexpr KeyCode kbAltF4 = 0x6B00;
inline constexpr KeyCode kbAltF5 = 0x6C00;
inline constexpr KeyCode kbAltF6 = 0x6D00;
inline constexpr KeyCode kbAltF7 = 0x6E00;
inline constexpr KeyCode kbAltF8 = 0x6F00;
inline constexpr KeyCode kbAltF9 = 0x7000;
inline constexpr KeyCode kbAltF10 = 0x7100;

// Alt+digits.
inline constexpr KeyCode kbAlt1 = 0x7800;
inline constexpr KeyCode kbAlt2 = 0x7900;
inline constexpr KeyCode kbAlt3 = 0x7A00;
inline constexpr KeyCode kbAlt4 = 0x7B00;
inline constexpr KeyCode kbAlt5 = 0x7C00;
inline constexpr KeyCode kbAlt6 = 0x7D00;
inline constexpr KeyCode kbAlt7 = 0x7E00;
inline constexpr KeyCode kbAlt8 = 0x7F00;
inline constexpr KeyCode kbAlt9 = 0x8000;
// Zero comes after nine, so in kbAlt1 + (d - 1) * 0x0100 the digit 0 has to count as 10: 0x7800 +
// 0x0900 = 0x8100.
inline constexpr KeyCode kbAlt0 = 0x8100;
inline constexpr KeyCode kbAltMinus = 0x8200;
inline constexpr KeyCode kbAltEqual = 0x8300;
inline constexpr KeyCode kbAltLeftBracket = 0x1A00;

// Alt+letters: the scan code of the letter, no character.
inline constexpr KeyCode kbAltQ = 0x1000;
// The codes run in keyboard order, Q to P from 0x10, A to L from 0x1E and Z to M from 0x2C, so
// they cannot be computed from the letter's place in the alphabet.
inline constexpr KeyCode kbAltW = 0x1100;
inline constexpr KeyCode kbAltE = 0x1200;
inline constexpr KeyCode kbAltR = 0x1300;
inline constexpr KeyCode kbAltT = 0x1400;
inline constexpr KeyCode kbAltY = 0x1500;
inline constexpr KeyCode kbAltU = 0x1600;
inline constexpr KeyCode kbAltI = 0x1700;
inline constexpr KeyCode kbAltO = 0x1800;
inline constexpr KeyCode kbAltP = 0x1900;
inline constexpr KeyCode kbAltA = 0x1E00;
inline constexpr KeyCode kbAltS = 0x1F00;
inline constexpr KeyCode kbAltD = 0x2000;
inline constexpr KeyCode kbAltF = 0x2100;
inline constexpr KeyCode kbAltG = 0x2200;
inline constexpr KeyCode kbAltH = 0x2300;
inline constexpr KeyCode kbAltJ = 0x2400;
inline constexpr KeyCode kbAltK = 0x2500;
inline constexpr KeyCode kbAltL = 0x2600;
inline constexpr KeyCode kbAltZ = 0x2C00;
inline constexpr KeyCode kbAltX = 0x2D00;
inline constexpr KeyCode kbAltC = 0x2E00;
inline constexpr KeyCode kbAltV = 0x2F00;
inline constexpr KeyCode kbAltB = 0x3000;
inline constexpr KeyCode kbAltN = 0x3100;
inline constexpr KeyCode kbAltM = 0x3200;

// Ctrl+letters: the letter's scan code and its control character.
inline constexpr KeyCode kbCtrlA = 0x1E01;
// The low byte is the letter's place in the alphabet and the high byte is that of the Alt code: B
// is the second letter, so kbAltB 0x3000 + 2 = 0x3002.
inline constexpr KeyCode kbCtrlB = 0x3002;
inline constexpr KeyCode kbCtrlC = 0x2E03;
inline constexpr KeyCode kbCtrlD = 0x2004;
inline constexpr KeyCode kbCtrlE = 0x1205;
inline constexpr KeyCode kbCtrlF = 0x2106;
inline constexpr KeyCode kbCtrlG = 0x2207;
inline constexpr KeyCode kbCtrlH = 0x2308;
inline constexpr KeyCode kbCtrlI = 0x1709;
inline constexpr KeyCode kbCtrlJ = 0x240A;
inline constexpr KeyCode kbCtrlK = 0x250B;
inline constexpr KeyCode kbCtrlL = 0x260C;
inline constexpr KeyCode kbCtrlM = 0x320D;
inline constexpr KeyCode kbCtrlN = 0x310E;
inline constexpr KeyCode kbCtrlO = 0x180F;
inline constexpr KeyCode kbCtrlP = 0x1910;
inline constexpr KeyCode kbCtrlQ = 0x1011;
inline constexpr KeyCode kbCtrlR = 0x1312;
inline constexpr KeyCode kbCtrlS = 0x1F13;
inline constexpr KeyCode kbCtrlT = 0x1414;
inline constexpr KeyCode kbCtrlU = 0x1615;
inline constexpr KeyCode kbCtrlV = 0x2F16;
inline constexpr KeyCode kbCtrlW = 0x1117;
inline constexpr KeyCode kbCtrlX = 0x2D18;
inline constexpr KeyCode kbCtrlY = 0x1519;
inline constexpr KeyCode kbCtrlZ = 0x2C1A;
// The other control characters, on the keys of the US layout that make them.
inline constexpr KeyCode kbCtrlBackslash = 0x2B1C;
inline constexpr KeyCode kbCtrlRightBracket = 0x1B1D;
inline constexpr KeyCode kbCtrl6 = 0x071E;      // Ctrl+^
inline constexpr KeyCode kbCtrlMinus = 0x0C1F;  // Ctrl+_

}  // namespace platform::keys
