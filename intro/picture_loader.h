#pragma once
// Reads the pixel bytes of "bump2.bmp" into the picture map.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "intro/vga.h"

namespace intro {

inline constexpr char PictureFileName[] = "bump2.bmp";
// File header (14), information header (40) and 256-entry colour table (4 each), skipped
// unread.
inline constexpr std::size_t PictureHeaderBytes = 1078;
inline constexpr std::size_t PictureReadPiece = 32768;

struct PictureLoad {
    bool ok = false;
    int errorNumber = 0;         // errno of the failed open or read
    std::size_t pixelBytes = 0;  // pixel bytes placed in the map (at most 64000)
};

// Clears the picture, skips the header and reads the pixel bytes row after row from the
// top-left corner, in pieces of up to 32768 bytes, until the file ends or the map is
// full; bytes beyond 64000 are ignored.  A file shorter than its header gives an empty
// picture.  Fails only when the file cannot be opened or read.
PictureLoad LoadPicture(const std::string& path, std::span<std::uint8_t, ScreenBytes> picture);

}  // namespace intro
