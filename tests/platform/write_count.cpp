#include "write_count.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>

namespace {
std::atomic<int> stdoutWrites = 0;
}

// The names the linker's --wrap gives the real write and its stand-in.
extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);
extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size) {
    if (fd == STDOUT_FILENO) ++stdoutWrites;
    return __real_write(fd, data, size);
}

namespace platform {

int StdoutWrites() {
    return stdoutWrites;
}

}  // namespace platform
