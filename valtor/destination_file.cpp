#include "valtor/destination_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace valtor {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

DestinationFile::~DestinationFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool DestinationFile::Create(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
    used_ = 0;
    return true;
}

bool DestinationFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    if (used_ + text.size() > BufferSize) {
        if (!Flush()) return false;
        // A text larger than the buffer goes out on its own.
        if (text.size() > BufferSize) return WriteOut(text.data(), text.size());
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    return true;
}

bool DestinationFile::WriteOut(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool DestinationFile::Flush() {
    const bool written = WriteOut(buffer_.get(), used_);
    used_ = 0;
    return written;
}

bool DestinationFile::Close() {
    if (fd_ < 0) return false;
    const bool flushed = Flush();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return flushed && closed;
}

}  // namespace valtor
