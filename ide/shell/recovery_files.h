#pragma once
// When the IDE is ended by a signal (the terminal closed, the system going down: SIGHUP,
// SIGTERM and the others whose default ends a program), every modified text is written
// to a recovery file "NAME.recovered", or "NAME.recovered-2" .. "-99" when that exists
// (NAME cut to its first 242 bytes when the whole would not fit in a directory entry);
// no existing file is ever overwritten.  The places are tried in turn: the file's own
// directory, the current directory, $HOME, the system's temporary directory (an
// untitled text, "untitled.recovered", starts with the current directory).  A recovery
// file counts only when every byte was written, flushed and closed; otherwise it is
// removed and the next place is tried.  Afterwards one line per text on the normal
// screen says where it went, or that it could not be kept.  The files have the line ends
// the text would be saved with.

#include <cstddef>

#include "ide/editor/file_text_editor.h"

namespace ide {

inline constexpr const char* RecoverySuffix = ".recovered";
inline constexpr const char* UntitledRecoveryName = "untitled";

// Writes the editor's text to the first place that takes all of it; chosen receives the
// file's full name (empty when no place did).  Safe in a signal handler: no allocation,
// only getcwd, open, write, fsync, close and unlink.
bool WriteRecoveryFile(const editor::FileTextEditor& editor, char* chosen, std::size_t chosenSize);
// Every modified text of the registered editor windows, and the lines that say where
// they went, written to the terminal.
void WriteRecoveryFiles(int signal);
// Those lines of the last WriteRecoveryFiles.
const char* RecoveryReport();
// Reads $HOME and the temporary directory ($TMPDIR, else /tmp) for the recovery places
// now, so that the signal handler reads no environment.
void RememberRecoveryPlaces();
// Remembers the places and makes WriteRecoveryFiles the program's action on the signals
// that end it.
void InstallRecoveryOnTermination();

}  // namespace ide
