#pragma once
// DOS programs on this platform: a ".com" or ".exe" file that is not a Linux executable
// runs in dosbox, with its directory mounted as drive C: and the parameters on its DOS
// command line; dosbox ends when the program ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

// True for a file named ".com" or ".exe" (in any letter case) that does not begin as a
// Linux executable does (an ELF header or "#!").
bool IsDosProgram(const std::string& path);

// The dosbox program on the PATH, if there is one.
std::optional<std::string> FindDosBox();

// dosbox's arguments for running the program (a full or relative file name) with the DOS
// command tail made of a blank and the parameters.  dosbox runs them as lines of a batch
// file, so each "%" is doubled to stay a "%" rather than start a variable.
std::vector<std::string> DosBoxArguments(const std::string& program, std::string_view parameters);

// Why the program cannot be run in dosbox with these parameters as they are, as a line for
// the user screen; empty when it can.  dosbox finds a program only by a DOS name (at most
// 8 characters and the extension, no blanks); its shell takes "<", ">" and "|" on a
// command line for redirections and a pipe: "a > x.txt" would write over x.txt instead
// of reaching the program.
std::string DosBoxRefusal(const std::string& program, std::string_view parameters);

}  // namespace ide
