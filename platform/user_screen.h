#pragma once
// The user screen: the terminal's normal screen, where the banner, the tools' output
// and the shell live while the IDE draws on the alternate screen.  These write to it
// while the terminal backend is suspended.

#include <string_view>

namespace platform {

// Clears the normal screen and puts the cursor in its top-left corner; the scrollback
// keeps what was there.
void ClearUserScreen();

// Writes text at the cursor, then CR LF.
void WriteUserScreenLine(std::string_view text);

// Writes CR, LF and "Strike any key..." at the cursor.
void WriteStrikeAnyKey();

// Discards the keys already waiting, then waits for one key in raw mode without echo
// (an escape sequence counts as one key).  False when there is no terminal to read.
bool WaitForKey();

// Erases the line of the prompt again, leaving the cursor at its start.
void EraseStrikeAnyKey();

}  // namespace platform
