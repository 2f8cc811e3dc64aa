#pragma once
// Command numbers the framework itself knows.  Programs number their own commands from
// 100 on (any 16-bit value works; the command set covers all of them).

#include <cstdint>

namespace tui {

using Command = std::uint16_t;

// Standard commands: carried out by the framework's windows, dialogs and application.
inline constexpr Command cmValid = 0;  // the validity query right after creation
inline constexpr Command cmQuit = 1;
inline constexpr Command cmError = 2;
inline constexpr Command cmMenu = 3;
inline constexpr Command cmClose = 4;
inline constexpr Command cmZoom = 5;
inline constexpr Command cmResize = 6;  // size/move the window with the keyboard
inline constexpr Command cmNext = 7;
inline constexpr Command cmPrev = 8;
inline constexpr Command cmHelp = 9;
inline constexpr Command cmOK = 10;
inline constexpr Command cmCancel = 11;
inline constexpr Command cmYes = 12;
inline constexpr Command cmNo = 13;
inline constexpr Command cmDefault = 14;  // Enter in a dialog: the default button presses
inline constexpr Command cmCut = 20;
inline constexpr Command cmCopy = 21;
inline constexpr Command cmPaste = 22;
inline constexpr Command cmUndo = 23;
inline constexpr Command cmClear = 24;
inline constexpr Command cmTile = 25;
inline constexpr Command cmCascade = 26;
inline constexpr Command cmNew = 30;
inline constexpr Command cmOpen = 31;
inline constexpr Command cmSave = 32;
inline constexpr Command cmSaveAs = 33;
inline constexpr Command cmSaveAll = 34;
inline constexpr Command cmChangeDir = 35;
inline constexpr Command cmDosShell = 36;
inline constexpr Command cmCloseAll = 37;

// Broadcasts (the info names the sender unless said otherwise).
inline constexpr Command cmReceivedFocus = 50;  // a view got the focus
inline constexpr Command cmReleasedFocus = 51;  // a view lost it; also the Valid query on leaving
inline constexpr Command cmCommandSetChanged = 52;  // commands were enabled or disabled
inline constexpr Command cmScrollBarChanged = 53;   // a scroll bar's value changed
inline constexpr Command cmScrollBarClicked = 54;   // a scroll bar was clicked
inline constexpr Command cmSelectWindowNum = 55;    // info (integer): the window number to select
inline constexpr Command cmListItemSelected =
    56;                                          // a list box item was chosen (double click, space)
inline constexpr Command cmRecordHistory = 57;   // input lines: keep your text in the history
inline constexpr Command cmGrabDefault = 58;     // a focused button takes the default role
inline constexpr Command cmReleaseDefault = 59;  // ... and gives it back

// Text the terminal pasted, as a command to the focused view: info points to the text
// (a const std::string of code page 437 bytes, each line break CR LF), valid while the
// event is handled; infoInt is 1 when the paste was cut off at the terminal's limit.
inline constexpr Command cmPasteText = 60;

}  // namespace tui
