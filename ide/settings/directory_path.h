#pragma once
// Creating every missing directory along a path.

#include <string_view>

namespace ide {

// Creates each directory of `path` (absolute, or relative to the current directory)
// that does not exist yet, outermost first.  The current directory is never changed.
// False when a directory could not be created (the ones made before stay) or a part of
// the path exists but is no directory.
bool CreateDirectoryPath(std::string_view path);

}  // namespace ide
