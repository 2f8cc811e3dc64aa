#include "platform/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int MaxAttempts = 100;

// Gives "." for a.txt, "/" for /a.txt and "/x" for /x/a.txt.
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool IsNoRoomError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

TemporaryFile::~TemporaryFile() {
    Remove();
}

std::optional<common::FileError> TemporaryFile::Create(const std::string& path,
                                                       const struct stat* like) {
    Remove();
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base =
        directory + "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".vorn-";
    // A name near the system's limit leaves no room for the prefix and suffix: the file
    // is then named without it, still beside the file.
    const std::string shortBase = directory + ".vorn-";
    // The process id keeps two programs apart; the count, two saves of one program.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        std::string name = base + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if (errno == ENAMETOOLONG && base != shortBase) {
                base = shortBase;
                continue;
            }
            return common::FileError{common::FileStep::Create, name, errno};
        }
        name_ = std::move(name);
        fd_ = fd;
        if (like) {
            // The owner first: changing it may clear the set-id bits that fchmod sets.
            // Another owner is for root only; the group, for any of its members.
            if (::fchown(fd_, like->st_uid, like->st_gid) != 0 &&
                ::fchown(fd_, static_cast<uid_t>(-1), like->st_gid) != 0) {
                // Neither: the file is ours, with our group, as a new one is.
            }
            ::fchmod(fd_, like->st_mode & 07777);
        }
        return std::nullopt;
    }
    return common::FileError{common::FileStep::Create, base, EEXIST};
}

std::optional<common::FileError> TemporaryFile::Close() {
    if (fd_ < 0) return std::nullopt;
    const bool synced = ::fsync(fd_) == 0;
    // Saved now because close may change errno.
    const int syncError = errno;
    const int fd = fd_;
    // Forgotten before close, even if that fails, so Remove cannot close the number again; the
    // name stays for Remove to delete.
    fd_ = -1;
    if (::close(fd) != 0) return common::FileError{common::FileStep::Close, name_, errno};
    if (!synced) return common::FileError{common::FileStep::Close, name_, syncError};
    return std::nullopt;
}

std::optional<common::FileError> TemporaryFile::RenameTo(const std::string& target) {
    if (name_.empty()) return common::FileError{common::FileStep::Rename, target, ENOENT};
    if (::rename(name_.c_str(), target.c_str()) != 0)
        return common::FileError{common::FileStep::Rename, name_, errno};
    // The file now belongs to the target name, and the destructor has nothing left to delete.
    name_.clear();
    return std::nullopt;
}

void TemporaryFile::Remove() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!name_.empty()) {
        ::unlink(name_.c_str());
        name_.clear();
    }
}

// Done as far as possible: a failure is not reported, as the rename has already taken place.
void SyncDirectoryOf(const std::string& path) {
    const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace platform
