#pragma once
// Creating every missing directory along a path.

#include <optional>
#include <string_view>

#include "common/file_error.h"

namespace ide {

// Creates each directory of `path` (absolute, or relative to the current directory)
// that does not exist yet, outermost first.  The current directory is never changed.
// The error (a Create of the directory that failed; EEXIST for a part of the path that
// exists but is no directory) when one could not be created; those made before stay.
std::optional<common::FileError> CreateDirectoryPath(std::string_view path);

}  // namespace ide
