#pragma once
// The set of enabled commands.  Every 16-bit command can be disabled; all start enabled.

#include <bitset>
#include <initializer_list>

#include "tui/commands.h"

namespace tui {

class CommandSet {
  public:
    bool Enabled(Command command) const { return !disabled_.test(command); }
    void Enable(Command command) { disabled_.reset(command); }
    void Disable(Command command) { disabled_.set(command); }
    void Enable(std::initializer_list<Command> commands) {
        for (Command c : commands)
            Enable(c);
    }
    void Disable(std::initializer_list<Command> commands) {
        for (Command c : commands)
            Disable(c);
    }
    friend bool operator==(const CommandSet&, const CommandSet&) = default;

  private:
    std::bitset<65536> disabled_;
};

}  // namespace tui
