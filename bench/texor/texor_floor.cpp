// texor_floor SOURCE OUTPUT: the least that a formatter of two passes through an
// intermediate file must do, with nothing formatted: read every byte of the source (here:
// count its carriage returns) and write it to "floor.$$$", then read every byte of that
// file and copy it to OUTPUT in the kernel, and delete it. The source is mapped in 8 MB
// windows, as texor reads it; one thread, no buffers of its own.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t WindowSize = 8 * 1024 * 1024;
constexpr const char* TempName = "floor.$$$";

// With memchr(), as fast as the C library finds a byte.
std::size_t CountReturns(const char* bytes, std::size_t length) {
    std::size_t count = 0;
    const char* end = bytes + length;
    for (const char* at = bytes; at < end; ++count) {
        at = static_cast<const char*>(std::memchr(at, '\r', std::size_t(end - at)));
        if (at == nullptr) break;
        ++at;
    }
    return count;
}

bool WriteAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t put = ::write(fd, bytes, length);
        if (put <= 0) return false;
        bytes += put;
        length -= std::size_t(put);
    }
    return true;
}

// Reads the file window by window; after each window, passes it on: into `to` with
// write(), or with copy_file_range() when copy is set. Returns the carriage returns seen,
// or -1 on an error.
long long Pass(const char* name, int to, bool copy) {
    int from = ::open(name, O_RDONLY);
    struct stat info;
    if (from < 0 || ::fstat(from, &info) != 0) return -1;
    const auto size = std::size_t(info.st_size);
    long long returns = 0;
    for (std::size_t offset = 0; offset < size; offset += WindowSize) {
        const std::size_t length = size - offset < WindowSize ? size - offset : WindowSize;
        void* window =
            ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, from, off_t(offset));
        if (window == MAP_FAILED) return -1;
        const auto* bytes = static_cast<const char*>(window);
        returns += (long long)CountReturns(bytes, length);
        bool ok = true;
        if (copy) {
            auto at = off_t(offset);
            for (std::size_t left = length; left > 0 && ok;) {
                ssize_t put = ::copy_file_range(from, &at, to, nullptr, left, 0);
                ok = put > 0;
                if (ok) left -= std::size_t(put);
            }
        } else {
            ok = WriteAll(to, bytes, length);
        }
        ::munmap(window, length);
        if (!ok) return -1;
    }
    ::close(from);
    return returns;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: texor_floor SOURCE OUTPUT\n");
        return 2;
    }
    int temp = ::open(TempName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    long long first = temp < 0 ? -1 : Pass(argv[1], temp, false);
    if (temp < 0 || first < 0 || ::close(temp) != 0) {
        std::perror("texor_floor: first pass");
        return 1;
    }
    int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    long long second = out < 0 ? -1 : Pass(TempName, out, true);
    if (out < 0 || second != first || ::close(out) != 0 || ::unlink(TempName) != 0) {
        std::perror("texor_floor: second pass");
        return 1;
    }
    std::printf("%lld line ends\n", first);
    return 0;
}
