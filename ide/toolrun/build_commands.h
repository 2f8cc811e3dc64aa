#pragma once
// Assemble (180) and Make (182): which file they work on, which editor windows they save
// first, the command tails they build, and the tool runs.  File names the IDE puts into a
// tail are quoted when they hold blanks or quotes, so each reaches the tool as one word.
// The only message of these commands is the one about a project without primary file.

#include "tui/application.h"

namespace ide {

// The current editor window's file, or the primary file's window when that is open and
// comes later in the table; every window is saved first when a primary file is set.
void AssembleCommand(tui::Application& app, bool wait);

// In project mode: every member assembled in list order, then linked into the primary
// file's program.  Otherwise, or without members, SingleFileMake.
void MakeCommand(tui::Application& app, bool wait);

// The primary file, else the current editor window's file: assembled, then its object
// (next to it, else in the current directory) linked.
void SingleFileMake(tui::Application& app, bool wait);

}  // namespace ide
