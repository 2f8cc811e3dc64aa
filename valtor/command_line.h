#pragma once
// The source and destination names: the first two words of the command line. On this
// platform the words are the program's arguments (an empty argument is no word).

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace valtor {

struct FileNames {
    std::string source;
    std::string destination;
};

// A word with a dot ends three characters after its last dot: "prog.binary" names
// "prog.bin", "prog.v1.binary" "prog.v1.bin". The dot is looked for in the last part of
// a path only, so that "./" and "../" and dotted folder names stay whole, and not at its
// start (".listing" is a name).
std::string ApplyExtensionRule(std::string_view word);

// Nothing when fewer than two words are given; words after the second are not looked at.
std::optional<FileNames> NamesFromArguments(std::span<const std::string_view> arguments);

}  // namespace valtor
