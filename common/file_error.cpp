#include "common/file_error.h"

#include <cstring>

namespace common {

std::string FileError::Reason() const {
    return std::strerror(error);
}

std::string FileError::Text() const {
    static constexpr const char* Verbs[] = {"open", "read", "write", "close"};
    return std::string("cannot ") + Verbs[static_cast<std::size_t>(step)] + " " + file + ": " +
           Reason();
}

}  // namespace common
