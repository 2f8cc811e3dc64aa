#include "close_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
bool failing = false;
}

// The names the linker's --wrap gives the real close and its stand-in.
extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd) {
    if (failing) {
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat info {};
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &info) == 0 &&
            S_ISREG(info.st_mode)) {
            __real_close(fd);
            errno = EIO;
            return -1;
        }
    }
    return __real_close(fd);
}

namespace ide::editor::testing {

void FailClosingWrittenFiles(bool on) {
    failing = on;
}

}  // namespace ide::editor::testing
