/*
 * Moves the palette between memory and its file as one whole image, so callers get every colour or
 * none.
 */
#include "ide/settings/palette_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/file_io.h"

namespace ide {

PaletteLoad LoadPaletteFile(PaletteImage& palette, std::string_view fileName) {
    const std::string name(fileName);
    const platform::SettingsFile file = platform::OpenSettingsFile(name.c_str());
    if (file.result == platform::SettingsOpen::Missing) return PaletteLoad::NoFile;
    if (file.result == platform::SettingsOpen::Unusable) return PaletteLoad::Failed;
    const int fd = file.fd;
    // Reading into a local array keeps the caller's palette intact when the file turns out too
    // short.
    PaletteImage read{};
    const common::FileResult<std::size_t> got = platform::ReadUpTo(fd, read, name);
    ::close(fd);
    // At most 127 bytes are asked for, so the line end behind the colours is neither read nor
    // checked.
    if (!got || *got != read.size()) return PaletteLoad::Failed;
    palette = read;
    return PaletteLoad::Loaded;
}

bool SavePaletteFile(const PaletteImage& palette, std::string_view fileName) {
    std::array<std::uint8_t, PaletteFileSize> image{};
    std::copy(palette.begin(), palette.end(), image.begin());
    // PaletteEntries is the first index behind the colours, so these two fill bytes 127 and 128.
    image[PaletteEntries] = '\r';
    image[PaletteEntries + 1] = '\n';

    // Overwritten in place, then cut: a failed write never empties a good file first.
    return !platform::RewriteWhole(std::string(fileName), image);
}

}  // namespace ide
