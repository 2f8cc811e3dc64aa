/*
 * Writes the listing through a POSIX file descriptor; fd_ is negative while no file is open, which
 * Write, Close and the destructor test.
 */
#include "valtor/destination_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace valtor {

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // A name that cannot be examined, such as a destination not yet created, counts as different.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

DestinationFile::~DestinationFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool DestinationFile::Create(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

bool DestinationFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t put = ::write(fd_, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        // write may take only part of the text, so the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool DestinationFile::Close() {
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    // Reset even after a failed close, so the destructor does not close the number again.
    fd_ = -1;
    return closed;
}

}  // namespace valtor
