#pragma once
// "vorn.pal": the 127 colour attributes of the application palette in entry order,
// then carriage return and line feed (129 bytes).  Reading takes the first 127 bytes
// and ignores the rest; a palette is taken whole or not at all.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ide {

inline constexpr std::string_view PaletteFileName = "vorn.pal";
inline constexpr std::size_t PaletteEntries = 127;
inline constexpr std::size_t PaletteFileSize = PaletteEntries + 2;
using PaletteImage = std::array<std::uint8_t, PaletteEntries>;

// Error box texts for a palette file that cannot be read in full or cannot be written.
inline constexpr std::string_view PaletteReadErrorText =
    "\x03"
    "Error reading color file\r\x03"
    "vorn.pal";
inline constexpr std::string_view PaletteWriteErrorText =
    "\x03"
    "Error writing color file\r\x03"
    "vorn.pal";

enum class PaletteLoad : std::uint8_t {
    Loaded,  // the palette holds the file's colours
    NoFile,  // no such file, or a directory: nothing changed, nothing to report
    Failed,  // unreadable, no regular file (a FIFO, a device) or shorter than 127 bytes:
             // nothing changed; report it
};

// Reads the colours from `fileName` into `palette`, which is left alone unless all 127
// entries could be read.
PaletteLoad LoadPaletteFile(PaletteImage& palette, std::string_view fileName = PaletteFileName);

// Writes the 129-byte file; false when it could not be created or written completely.
bool SavePaletteFile(const PaletteImage& palette, std::string_view fileName = PaletteFileName);

}  // namespace ide
