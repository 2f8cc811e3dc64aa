#pragma once
// Whole reads and writes on a file descriptor, retried when a signal interrupts them.
// Both use only read() and write(), so they are safe inside a signal handler.  And the
// opening of a settings file for reading, which never blocks.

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

// Reads until bytes is full or the file ends: the count read, or -1 on an error.
long ReadUpTo(int fd, std::span<std::uint8_t> bytes);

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

// Opens a small file of fixed size for writing over in place (its old bytes are
// overwritten and only then is it cut to size, so a failed write never empties a good
// file); created tells whether it did not exist, so that a failed first write can remove
// it rather than leave a broken file behind.  Anything but a regular file is refused (a
// FIFO without waiting for a reader).  -1 (errno set) on failure.
int OpenForRewrite(const std::string& name, bool& created);

// Writes a small file of fixed size whole with OpenForRewrite: on failure a file made
// anew is removed again and the error names the step that failed.
std::optional<common::FileError> RewriteWhole(const std::string& name,
                                              std::span<const std::uint8_t> bytes);

}  // namespace platform
