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
    PaletteImage read{};
    const long got = platform::ReadUpTo(fd, read);
    ::close(fd);
    if (got != static_cast<long>(read.size())) return PaletteLoad::Failed;
    palette = read;
    return PaletteLoad::Loaded;
}

bool SavePaletteFile(const PaletteImage& palette, std::string_view fileName) {
    std::array<std::uint8_t, PaletteFileSize> image{};
    std::copy(palette.begin(), palette.end(), image.begin());
    image[PaletteEntries] = '\r';
    image[PaletteEntries + 1] = '\n';

    const std::string name(fileName);
    // Overwritten in place, then cut: a failed write never empties a good file first, and
    // a file made anew is removed again when it could not be written.
    bool created = false;
    const int fd = platform::OpenForRewrite(name, created);
    if (fd < 0) return false;
    bool ok = platform::WriteAll(fd, image);
    if (ok && ::ftruncate(fd, static_cast<off_t>(image.size())) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok && created) ::unlink(name.c_str());
    return ok;
}

}  // namespace ide
