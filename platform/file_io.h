#pragma once
// Whole reads and writes on a file descriptor, retried when a signal interrupts them, and
// the opening of a settings file for reading, which never blocks.  WriteAll uses only
// write() and allocates nothing, so it is safe inside a signal handler; it therefore
// reports by errno, and its callers outside a handler turn that into a FileError.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/file_error.h"

namespace platform {

// Writes every byte; false on the first error (errno tells which; EIO when the file took
// no byte at all).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
bool WriteAll(int fd, std::string_view bytes);

// Reads until bytes is full or the file ends: the count read, or the error (a Read of
// name, the file fd reads).
common::FileResult<std::size_t> ReadUpTo(int fd, std::span<std::uint8_t> bytes,
                                         std::string_view name);

// Opens name with flags (O_RDONLY, O_WRONLY | O_CREAT ...; mode for a new file) only when
// it is a regular file, without waiting for a writer or a device on the way (a FIFO
// would block): the descriptor, blocking again, which the caller closes; or the error,
// an Open (EISDIR for a directory, EINVAL for another file that is not regular).
common::FileResult<int> OpenRegularFile(const std::string& name, int flags, unsigned mode = 0666);

// How OpenSettingsFile went.
enum class SettingsOpen : std::uint8_t {
    Opened,    // fd is a regular file, open for reading
    Missing,   // no such file, or a directory of that name: not an error
    Unusable,  // anything else: a FIFO, a device, a socket, a symlink loop, no permission
};

struct SettingsFile {
    SettingsOpen result = SettingsOpen::Missing;
    int fd = -1;  // only with Opened; the caller closes it
};

// Opens a small file that the program reads at start-up.  A FIFO or a device is opened
// without blocking and refused, so a planted `mkfifo` cannot hang the start.
SettingsFile OpenSettingsFile(const char* name);

// A file OpenForRewrite opened; the caller closes fd.
struct RewriteFile {
    int fd = -1;
    bool created = false;  // it did not exist before
};

// Opens a small file of fixed size for writing over in place (its old bytes are
// overwritten and only then is it cut to size, so a failed write never empties a good
// file); created tells whether it did not exist, so that a failed first write can remove
// it rather than leave a broken file behind.  Anything but a regular file is refused (a
// FIFO without waiting for a reader) as OpenRegularFile refuses it.
common::FileResult<RewriteFile> OpenForRewrite(const std::string& name);

// Writes a small file of fixed size whole with OpenForRewrite: on failure a file made
// anew is removed again and the error names the step that failed.
std::optional<common::FileError> RewriteWhole(const std::string& name,
                                              std::span<const std::uint8_t> bytes);

}  // namespace platform
