#pragma once
// Whole reads and writes on a file descriptor, retried when a signal interrupts them.
// Both use only read() and write(), so they are safe inside a signal handler.

#include <cstdint>
#include <span>

namespace platform {

// Writes every byte; false on the first error (errno tells which).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// Reads until bytes is full or the file ends: the count read, or -1 on an error.
long ReadUpTo(int fd, std::span<std::uint8_t> bytes);

}  // namespace platform
