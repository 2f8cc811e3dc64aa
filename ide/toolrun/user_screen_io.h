#pragma once
// What the tool runs do on the user screen, the terminal's normal screen: clear it, write
// a line, show "Strike any key..." and wait, wait for a key without a prompt.  Tests put
// in a screen of their own to see these steps; vorn uses the terminal's.

#include <string_view>

namespace ide {

class UserScreenIo {
  public:
    virtual ~UserScreenIo() = default;
    // Clears the screen and puts the cursor in its top-left corner.
    virtual void Clear() = 0;
    // Writes one line at the cursor.
    virtual void WriteLine(std::string_view text) = 0;
    // CR, LF and "Strike any key...", the waiting keys discarded, one key, and the prompt
    // erased again, so the screen is what the tools left.
    virtual void StrikeAnyKey() = 0;
    // The waiting keys discarded, then one key.
    virtual void WaitForKey() = 0;
};

// The screen the tool runs use; the terminal's unless a test set another.
UserScreenIo& UserScreen();
// nullptr puts the terminal's back.
void SetUserScreen(UserScreenIo* screen);

}  // namespace ide
