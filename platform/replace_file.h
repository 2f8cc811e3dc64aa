#pragma once
// Writing a file so that a failed write leaves the previous version as it was.  The new
// contents go into a temporary file in the same directory, which takes the file's name
// by rename() only once it is written completely and on the disk.

#include <functional>
#include <optional>
#include <string>

#include "common/file_error.h"

namespace platform {

// The name a write of `path` replaces: the file a symbolic link names (also one that
// does not exist yet, relative to the link's directory), else path itself.
std::string WrittenName(const std::string& path);

// Writes the file `path` through `fill`, which gets a descriptor open for writing (and
// seeking) on the new, empty contents and returns false when it could not write them.
// The replaced file keeps its permissions (a new one gets 0666 less the umask) and, where
// the user may, its owner.  A symbolic link stays a link and its target is replaced.  A
// name that exists but is not a regular file (a directory, a FIFO, a device) is refused.
// fill reports a failure as write() does, by errno.  On any failure the temporary file is
// removed, the old file is untouched, and the error says which step failed: an Open of
// path that is no regular file (EISDIR for a directory), or the Create, Write, Close or
// Rename of the temporary file.
std::optional<common::FileError> ReplaceFile(const std::string& path,
                                             const std::function<bool(int fd)>& fill);

}  // namespace platform
