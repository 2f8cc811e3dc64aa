/*
 * Puts a FileError into words, preferring a ready-made message to a line built from step, file and
 * errno.
 */
#include "common/file_error.h"

#include <cstring>
#include <iterator>

namespace common {

std::string FileError::Reason() const {
    return std::strerror(error);
}

std::string FileError::Text() const {
    if (!message.empty()) return message;
    // Indexed by FileStep, so the order must follow the enum.
    static constexpr const char* Verbs[] = {"open",   "read",   "write", "close",
                                            "create", "rename", "start"};
    static_assert(std::size(Verbs) == static_cast<std::size_t>(FileStep::Start) + 1);
    return std::string("cannot ") + Verbs[static_cast<std::size_t>(step)] + " " + file + ": " +
           Reason();
}

}  // namespace common
