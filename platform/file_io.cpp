#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero return sets no errno, and trying again could loop forever, so it becomes an error
        // here.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    return WriteAll(fd,
                    std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

common::FileResult<std::size_t> ReadUpTo(int fd, std::span<std::uint8_t> bytes,
                                         std::string_view name) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return common::FileError{common::FileStep::Read, std::string(name), errno};
        }
        // End of file is not an error: the caller sees it as a count below bytes.size().
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

common::FileResult<int> OpenRegularFile(const std::string& name, int flags, unsigned mode) {
    const int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return common::FileError{common::FileStep::Open, name, errno};
    struct stat info {};
    // The check is made on the open descriptor, not the name, so it holds even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return common::FileError{common::FileStep::Open, name, error};
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

SettingsFile OpenSettingsFile(const char* name) {
    struct stat info {};
    if (::stat(name, &info) != 0) {
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? SettingsOpen::Missing : SettingsOpen::Unusable, -1};
    }
    if (S_ISDIR(info.st_mode)) return {SettingsOpen::Missing, -1};
    if (!S_ISREG(info.st_mode)) return {SettingsOpen::Unusable, -1};
    // The name may have become a FIFO since the stat: OpenRegularFile does not wait for a
    // writer and checks what it opened.
    const common::FileResult<int> fd = OpenRegularFile(name, O_RDONLY | O_NOCTTY);
    if (!fd) return {SettingsOpen::Unusable, -1};
    return {SettingsOpen::Opened, *fd};
}

common::FileResult<RewriteFile> OpenForRewrite(const std::string& name) {
    for (;;) {
        common::FileResult<int> fd = OpenRegularFile(name, O_WRONLY);
        if (fd) return RewriteFile{*fd, false};
        if (fd.Error().error != ENOENT) return fd.Error();
        const common::FileError missing = fd.Error();
        fd = OpenRegularFile(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd) return RewriteFile{*fd, true};
        if (fd.Error().error != EEXIST) return fd.Error();
        // A symbolic link that leads nowhere exists for O_EXCL but not for the open: its
        // target is not made, wherever it points.
        struct stat link {};
        if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return missing;
        // Made by another program meanwhile: open that.
    }
}

std::optional<common::FileError> RewriteWhole(const std::string& name,
                                              std::span<const std::uint8_t> bytes) {
    using common::FileStep;
    // The old contents are overwritten in place and only then cut to size, so a failed
    // write never leaves an empty file where a good one was.
    const common::FileResult<RewriteFile> file = OpenForRewrite(name);
    if (!file) return file.Error();
    const int fd = file->fd;
    std::optional<common::FileError> failure;
    // A failed write skips the truncation, so errno still belongs to the step that failed. Writing
    // 60 bytes over a 100-byte file replaces the first 60, then cuts off the other 40.
    if (!WriteAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        failure = common::FileError{FileStep::Write, name, errno};
    // The descriptor is closed on failure too, but an earlier error is kept because it is the
    // cause.
    if (::close(fd) != 0 && !failure) failure = common::FileError{FileStep::Close, name, errno};
    // A file that existed before is never removed, though after a failed write it may hold new
    // bytes followed by old ones.
    if (failure && file->created) ::unlink(name.c_str());
    return failure;
}

}  // namespace platform
