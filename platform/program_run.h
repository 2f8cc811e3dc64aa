#pragma once
// Starting other programs, as DOS's load-and-execute did: the path as given (no search
// along PATH), the arguments split from a command tail as a shell splits words, but no
// shell runs and nothing is expanded.

#include <string>
#include <string_view>
#include <vector>

#include "common/file_error.h"

namespace platform {

// The words of a command tail.  Blanks (space, tab, newline) separate words; '...'
// groups everything literally; "..." groups, with \" \\ \$ \` as escapes inside;
// outside quotes a backslash takes the next character literally.  An unclosed quote
// runs to the end of the tail.  No variable, wildcard or tilde is expanded.
std::vector<std::string> SplitCommandTail(std::string_view tail);

// name as one word of a command tail: unchanged when it holds no blank, quote or
// backslash; otherwise in single quotes (a ' inside written as '\'').
std::string QuoteForCommandTail(std::string_view name);

// A file name as one word of a command tail that no program takes for an option: a name
// beginning with "-" gets "./" in front (the same file, from the current directory),
// then it is quoted as QuoteForCommandTail does.
std::string FileNameForCommandTail(std::string_view name);

struct ProgramResult {
    bool started = false;  // false: the program could not be run, failure says why
    int exitStatus = 0;    // its exit code, or 128 + the signal that ended it
    int signal = 0;        // the signal that ended it, 0 if it exited
    // When it could not be started: a Start of the path and errno (EISDIR for a
    // directory).
    common::FileError failure;
};

// Runs the program at path (used as given, relative to the current directory when it
// has no "/") with these arguments, and waits for it to end.  The child gets default
// signal dispositions; while it runs this process ignores SIGINT and SIGQUIT, so Ctrl+C
// ends only the child.  On a terminal the child runs in a process group of its own, the
// terminal's foreground one until it ends.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args);

// Runs the user's shell ($SHELL, else /bin/sh) interactively and waits for it.
ProgramResult RunShell();

}  // namespace platform
