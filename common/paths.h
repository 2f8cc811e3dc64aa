#pragma once
// Taking file names apart and asking the file system about names.
//
// "/" separates directories and there are no drives. The last element of a path is split
// at its last dot into name and extension, as Linux programs do; a leading dot starts no
// extension (".vornrc" is a name).  Neither part has a length limit.

#include <string>
#include <string_view>

namespace common {

inline constexpr char PathSeparator = '/';

// A path taken apart: the directory up to and including its last "/" (empty when there is
// none), then the last element split at its last dot into name and extension (with its
// dot; empty when there is none, a lone "." when the path ends in one).  The three parts
// in order give the path back.
struct PathParts {
    std::string directory;
    std::string name;
    std::string extension;
};
PathParts SplitPath(std::string_view path);

// The same directory and name with another extension, given with its dot:
// "doc/manual.txt" and ".DOC" give "doc/manual.DOC", "README" gives "README.DOC".
std::string WithExtension(std::string_view path, std::string_view extension);

// The name part of the last path element, up to its last dot: "src/prog.v1.asm" ->
// "prog.v1", ".vornrc" -> ".vornrc".
std::string NameOf(std::string_view path);

// The extension of the last path element without its dot: "prog.asm" -> "asm",
// "a.b.c" -> "c", "notes." -> "." (a lone dot stays), "readme" and ".cfg" -> "".
std::string ExtOf(std::string_view path);

// Name and extension of the last path element: "src/prog.asm" -> "prog.asm",
// "notes." -> "notes", ".cfg" -> ".cfg", "src/" -> "".
std::string FileNameOf(std::string_view path);

// Appends a "/" unless the path already ends in one; an empty path becomes "/".
void AddBackslash(std::string& path);

// What an empty name means to FileExists: the IDE treats it as missing, texor as present
// (it leaves the error to the attempt to open it).
enum class EmptyName { Missing, Exists };

// True when the name is an existing entry that is not a directory and the name holds
// neither "?" nor "*" (so a wildcard never counts as an existing file).
bool FileExists(std::string_view name, EmptyName emptyName = EmptyName::Missing);

// True when the path names a directory: the path with "/." appended is asked for.
bool DirExists(std::string_view path);

// Makes a drive current. There are no drives here, so the answer is always false.
bool SelectDrive(char letter);

}  // namespace common
