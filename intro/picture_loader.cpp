/*
 * Reads a picture file by skipping a fixed-size header, whose contents are not checked, and
 * filling the screen buffer with the bytes after it. Both loops accept short reads and stop at the
 * end of the file or on an error.
 */
#include "intro/picture_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace intro {

namespace {

// One read() that retries when a signal interrupts it.  Returns -1 on failure.
ssize_t ReadSome(int fd, std::uint8_t* into, std::size_t count) {
    for (;;) {
        const ssize_t got = read(fd, into, count);
        if (got >= 0 || errno != EINTR) return got;
    }
}

}  // namespace

PictureLoad LoadPicture(const std::string& path, std::span<std::uint8_t, ScreenBytes> picture) {
    PictureLoad result;
    // A file that ends early therefore leaves the remaining pixels 0.
    std::fill(picture.begin(), picture.end(), std::uint8_t{0});

    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.errorNumber = errno;
        return result;
    }

    std::array<std::uint8_t, PictureHeaderBytes> header;
    std::size_t skipped = 0;
    bool failed = false;
    while (skipped < header.size()) {
        const ssize_t got = ReadSome(fd, header.data() + skipped, header.size() - skipped);
        if (got < 0) failed = true;
        // The end of the file inside the header is no failure: the pixel loop then reads nothing
        // and the result is ok with pixelBytes 0.
        if (got <= 0) break;
        skipped += static_cast<std::size_t>(got);
    }

    std::size_t filled = 0;
    while (!failed && filled < picture.size()) {
        const std::size_t piece = std::min(PictureReadPiece, picture.size() - filled);
        const ssize_t got = ReadSome(fd, picture.data() + filled, piece);
        if (got < 0) failed = true;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }

    if (failed) {
        // Saved before close, which may change errno.
        result.errorNumber = errno;
        close(fd);
        // Drops pixels read before the error, so a failed load leaves an all-zero picture.
        std::fill(picture.begin(), picture.end(), std::uint8_t{0});
        return result;
    }
    close(fd);
    result.ok = true;
    result.pixelBytes = filled;
    return result;
}

}  // namespace intro
