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

// A word with a dot ends three characters after the dot: "prog.binary" names
// "prog.bin". The dot is looked for in the last part of a path only, so that "./" and
// "../" and dotted folder names stay whole.
std::string ApplyExtensionRule(std::string_view word);

// Nothing when fewer than two words are given; words after the second are not looked at.
std::optional<FileNames> NamesFromArguments(std::span<const std::string_view> arguments);

}  // namespace valtor
