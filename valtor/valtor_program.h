#pragma once
// The whole run of valtor: banner, command line, loading, the two passes, the messages
// and the exit code.

#include <span>
#include <string_view>

#include "valtor/console.h"

namespace valtor {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;

// `arguments` are the words after the program's name.
int RunValtor(std::span<const std::string_view> arguments, Console& console);

}  // namespace valtor
