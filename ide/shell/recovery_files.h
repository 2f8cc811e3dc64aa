#pragma once
// When the IDE is ended by SIGHUP or SIGTERM (the terminal closed, the system going
// down), every modified text is written to a recovery file beside its file: "NAME.recovered",
// or "NAME.recovered-2" .. "-99" when that exists; an untitled text becomes
// "untitled.recovered" in the current directory.  No existing file is ever overwritten.
// When the file's directory takes no new file, the current directory is tried.

#include <cstddef>

#include "ide/editor/editor_core.h"

namespace ide {

inline constexpr const char* RecoverySuffix = ".recovered";
inline constexpr const char* UntitledRecoveryName = "untitled";

// Writes the text to the first free name made from base; chosen receives it.  Safe in a
// signal handler: no allocation, only open, write, fsync and close.
bool WriteRecoveryFile(const editor::EditorCore& text, const char* base, char* chosen,
                       std::size_t chosenSize);
// Every modified text of the registered editor windows.
void WriteRecoveryFiles(int signal);
// Makes WriteRecoveryFiles the program's action on SIGHUP and SIGTERM.
void InstallRecoveryOnTermination();

}  // namespace ide
