#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/temporary_file.h"

namespace platform {

std::string WrittenName(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    // A dangling link: write where it points.
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) return path;
    target.resize(static_cast<std::size_t>(n));
    if (target.front() == '/') return target;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

std::optional<common::FileError> ReplaceFile(const std::string& path,
                                             const std::function<bool(int fd)>& fill) {
    const std::string target = WrittenName(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return common::FileError{common::FileStep::Open, path,
                                 S_ISDIR(old.st_mode) ? EISDIR : EINVAL};
    // The destructor removes the temporary file after any failure.
    TemporaryFile file;
    if (auto failure = file.Create(target, exists ? &old : nullptr)) return failure;
    if (!fill(file.Descriptor()))
        return common::FileError{common::FileStep::Write, file.Name(), errno};
    if (auto failure = file.Close()) return failure;
    if (auto failure = file.RenameTo(target)) return failure;
    SyncDirectoryOf(target);
    return std::nullopt;
}

}  // namespace platform
