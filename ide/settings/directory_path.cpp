#include "ide/settings/directory_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "common/paths.h"

namespace ide {

std::optional<common::FileError> CreateDirectoryPath(std::string_view path) {
    // Walk the path one element at a time, each prefix naming the next directory.  Empty
    // elements (doubled or trailing slashes) are skipped.
    std::string prefix;
    std::size_t pos = 0;
    if (!path.empty() && path.front() == '/') {
        prefix = "/";
        pos = 1;
    }
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view element = path.substr(pos, end - pos);
        pos = end + 1;
        if (element.empty()) continue;
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        prefix += element;
        if (common::DirExists(prefix)) continue;
        if (::mkdir(prefix.c_str(), 0777) == 0) continue;
        // Made meanwhile by someone else is as good; DirExists may change errno.
        const int error = errno;
        if (!(error == EEXIST && common::DirExists(prefix)))
            return common::FileError{common::FileStep::Create, prefix, error};
    }
    return std::nullopt;
}

}  // namespace ide
