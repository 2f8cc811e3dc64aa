#include "valtor/destination_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace valtor {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

DestinationFile::~DestinationFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool DestinationFile::Create(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    buffer_.reserve(BufferSize);
    return fd_ >= 0;
}

bool DestinationFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    if (buffer_.size() + text.size() > BufferSize && !Flush()) return false;
    buffer_.insert(buffer_.end(), text.begin(), text.end());
    return true;
}

bool DestinationFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
    return true;
}

bool DestinationFile::Close() {
    if (fd_ < 0) return false;
    const bool flushed = Flush();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return flushed && closed;
}

}  // namespace valtor
