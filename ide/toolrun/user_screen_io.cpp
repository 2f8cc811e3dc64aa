/*
 * Routes the tool runs' screen steps through one replaceable pointer, which starts at the
 * terminal's implementation. Callers fetch the screen through UserScreen() at each use, so a
 * replacement takes effect from the next step.
 */
#include "ide/toolrun/user_screen_io.h"

#include "platform/user_screen.h"

namespace ide {
namespace {

class TerminalUserScreen final : public UserScreenIo {
  public:
    void Clear() override { platform::ClearUserScreen(); }
    void WriteLine(std::string_view text) override { platform::WriteUserScreenLine(text); }
    void StrikeAnyKey() override {
        platform::WriteStrikeAnyKey();
        platform::WaitForKey();
        platform::EraseStrikeAnyKey();
    }
    void WaitForKey() override { platform::WaitForKey(); }
};

TerminalUserScreen terminalScreen;
UserScreenIo* current = &terminalScreen;

}  // namespace

UserScreenIo& UserScreen() {
    return *current;
}

// Only the pointer is kept: the caller owns the screen and must keep it alive until another is
// set.
void SetUserScreen(UserScreenIo* screen) {
    current = screen != nullptr ? screen : &terminalScreen;
}

}  // namespace ide
