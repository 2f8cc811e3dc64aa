#pragma once
// What vorn does before the framework takes the terminal: the banner line, the syntax
// switch, and the command processor named in the environment.

#include <string>
#include <string_view>

#include "common/options.h"

namespace ide {

inline constexpr std::string_view IdeVersion = "0.2.0";
// One line of an 80-column screen.
inline constexpr std::string_view Banner =
    "Vornex Version 0.2.0  Assembler IDE  Copyright (C) 2026 the vorn kit developers";
inline constexpr std::string_view SyntaxLine = "Syntax: VORN [file1] [[file2] ...]";
// What "vorn --help" adds below the syntax line: one line per option.
inline constexpr std::string_view OptionLines[] = {
    "  file       opened in an editor window; a name with * or ? opens the file dialog",
    "  /?, -?     print the banner and the syntax line, then end",
    "  --help     print this text, then end",
    "  --version  print the banner line, then end",
};

// True for "/?" or "-?" anywhere on the command line, or a first parameter of exactly
// "?".  A "?" later on is a wildcard for the file dialog.
bool SyntaxRequested(const common::CommandLine& params);

// The value of COMSPEC, read once at start-up; empty when it is not set.
extern std::string ComSpecPath;
void ReadComSpecPath();

}  // namespace ide
