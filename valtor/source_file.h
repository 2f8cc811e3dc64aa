#pragma once
// Reading the program to disassemble into the memory image.

#include <string>

#include "valtor/memory_image.h"

namespace valtor {

enum class SourceLoad {
    Loaded,      // the whole file is in the image
    Truncated,   // the file is longer than MaxImageBytes; the rest was not read
    CannotOpen,  // no such file, no permission, or a folder
    CannotRead,  // opened, but reading failed
};

// Reads at most MaxImageBytes of the file at `path` into `image` from ImageStart on.
SourceLoad LoadSource(const std::string& path, MemoryImage& image);

}  // namespace valtor
