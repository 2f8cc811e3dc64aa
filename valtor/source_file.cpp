#include "valtor/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace valtor {

namespace {

// Closes the descriptor however the load ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Reads until `buffer` is full or the file ends; -1 on a read error.
long ReadFully(int fd, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

}  // namespace

SourceLoad LoadSource(const std::string& path, MemoryImage& image) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return SourceLoad::CannotOpen;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || S_ISDIR(info.st_mode)) return SourceLoad::CannotOpen;

    // Straight into the image; one byte more than fits tells a file of exactly F7FFh bytes
    // from a longer one.
    const std::span<std::uint8_t> area = image.ProgramArea();
    const long got = ReadFully(file.Get(), area.data(), area.size());
    if (got < 0) return SourceLoad::CannotRead;
    const auto count = static_cast<std::size_t>(got);
    image.SetProgramSize(count);
    if (count < MaxImageBytes) return SourceLoad::Loaded;
    std::uint8_t beyond = 0;
    const long more = ReadFully(file.Get(), &beyond, 1);
    if (more < 0) return SourceLoad::CannotRead;
    return more > 0 ? SourceLoad::Truncated : SourceLoad::Loaded;
}

}  // namespace valtor
