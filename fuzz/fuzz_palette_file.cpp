// vorn.pal: any bytes as the file, read through the real loader from a scratch file.
// A palette is taken only whole; a short file leaves it as it was.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ide/settings/palette_file.h"

namespace {

std::string scratch;

void RemoveScratch() {
    ::unlink(scratch.c_str());
}

std::string ScratchFile() {
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-palette-XXXXXX";
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit(RemoveScratch);
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string name = ScratchFile();
    const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    ::close(fd);
    ide::PaletteImage palette{};
    palette.fill(0x5A);
    const ide::PaletteLoad result = ide::LoadPaletteFile(palette, name);
    const bool whole = size >= palette.size();
    if ((result == ide::PaletteLoad::Loaded) != whole) std::abort();
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] != (whole ? data[i] : 0x5A)) std::abort();
    return 0;
}
