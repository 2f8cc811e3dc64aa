#pragma once
// The frame around every run of outside programs.  The IDE's screen gives way to the user
// screen (the terminal's normal screen), which is cleared; the programs run there one
// after the other, each waited for, so their output stays in the terminal and its
// scrollback; "Strike any key..." and one key when asked for; then the IDE's screen comes
// back, redrawn in full.  The IDE reads nothing back from the programs: a program that
// cannot be started gets one line on the user screen saying why, and no box.

#include <string>
#include <string_view>
#include <vector>

#include "common/file_error.h"
#include "tui/program.h"

namespace ide {

class ToolRun {
  public:
    // Leaves the IDE's screen and clears the user screen.
    explicit ToolRun(tui::Program& program);
    // Finishes without waiting, unless Finish ran.
    ~ToolRun();
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // Starts the program at path (as given: no search along PATH, no shell) with the
    // words of the command tail, split as a shell splits words without expanding
    // anything, and waits for it.  False when it could not be started.
    bool Start(const std::string& path, std::string_view tail);
    // The same with the arguments ready.
    bool Start(const std::string& path, const std::vector<std::string>& args);
    // Writes one line on the user screen.
    void Say(std::string_view line);
    // "Strike any key..." and one key when wait is set; then the IDE's screen again.
    void Finish(bool wait);

  private:
    tui::Program& program_;
    bool finished_ = false;
};

// The line for a program that could not be started: its path and the system's reason.
std::string CannotStartLine(const common::FileError& failure);

}  // namespace ide
