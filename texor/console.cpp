/*
 * Gathers text in one buffer and hands it to standard output when the buffer is full or Flush is
 * called, the destructor included.
 */
#include "texor/console.h"

#include <errno.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace texor {

Console::Console() : isTerminal_(::isatty(STDOUT_FILENO) == 1) {}

void Console::WriteSlowly(std::string_view text) {
    while (!text.empty()) {
        if (used_ == Capacity) Flush();
        std::size_t n = std::min(text.size(), Capacity - used_);
        std::memcpy(buffer_ + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void Console::WriteNumber(long long value) {
    // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    Write(std::string_view(digits, std::size_t(result.ptr - digits)));
}

void Console::Flush() {
    std::size_t done = 0;
    while (done < used_) {
        ssize_t put = ::write(STDOUT_FILENO, buffer_ + done, used_ - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;  // nowhere to report a failing console; the run goes on
        done += std::size_t(put);
    }
    // Also drops what a failed write left over, so WriteSlowly finds room again.
    used_ = 0;
}

}  // namespace texor
