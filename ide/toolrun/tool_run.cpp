/*
 * Brackets outside programs between one SuspendScreen and one ResumeScreen. The constructor opens
 * the bracket, any number of Start and Say calls follow, and Finish or else the destructor closes
 * it.
 */
#include "ide/toolrun/tool_run.h"

#include "ide/toolrun/user_screen_io.h"
#include "platform/program_run.h"

namespace ide {

ToolRun::ToolRun(tui::Program& program) : program_(program) {
    program_.SuspendScreen();
    UserScreen().Clear();
}

// Covers callers that leave early or by an exception, so the IDE's screen still comes back.
ToolRun::~ToolRun() {
    if (!finished_) Finish(false);
}

bool ToolRun::Start(const std::string& path, std::string_view tail) {
    return Start(path, platform::SplitCommandTail(tail));
}

bool ToolRun::Start(const std::string& path, const std::vector<std::string>& args) {
    const platform::ProgramResult result = platform::RunProgram(path, args);
    // Reports only a failure to start; a program that ran and ended with an error gets no line
    // from here.
    if (!result.started) Say(CannotStartLine(result.failure));
    return result.started;
}

void ToolRun::Say(std::string_view line) {
    UserScreen().WriteLine(line);
}

void ToolRun::Finish(bool wait) {
    if (finished_) return;
    // Makes a second call, including the destructor's, do nothing, so the screen is resumed once.
    finished_ = true;
    if (wait) UserScreen().StrikeAnyKey();
    program_.ResumeScreen();
}

std::string CannotStartLine(const common::FileError& failure) {
    if (failure.file.empty()) return "vorn: no program to start: its path is empty";
    return "vorn: " + failure.Text();
}

}  // namespace ide
