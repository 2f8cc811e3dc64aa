#pragma once
// Where the tool commands look for files: a source's parts, the object next to it or in
// the current directory, and the program built from it, in the order each command
// searches.  NeedsRebuild compares the packed DOS stamps of source and program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

// The current directory with a trailing "/".
std::string CurrentDirectoryWithSlash();

// Who searches for the program built from a source.
enum class ProgramSearch {
    Rebuild,  // NeedsRebuild: ".com" here, ".com" in the current directory, ".exe" here, ...
    Run,      // ".com" here and in the current directory, ".exe" in the current directory
    Debug,    // ".com" and ".exe" here, then both in the current directory
};

// The candidate program files, in the order of the search: the DOS names first, then, in
// the same directories, the name without any extension (a program linked for Linux).
std::vector<std::string> ProgramCandidates(ProgramSearch search, std::string_view source);

// The first candidate that exists: a DOS name as a file, an extensionless name as an
// executable file (never the source itself).
std::optional<std::string> FindProgram(ProgramSearch search, std::string_view source);

// True when the program must be built again: the source or the program is missing, a
// stamp cannot be read, or the source's packed DOS stamp is not lower than the
// program's (an equal stamp means rebuild).
bool NeedsRebuild(std::string_view source);

}  // namespace ide
