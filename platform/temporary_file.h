#pragma once
// A new version of a file is written beside it under a temporary name and renamed over
// it only when every byte is on the disk, so that a full disk, a quota or an I/O error
// leaves the old version as it was.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "common/file_error.h"

namespace platform {

// Whether a failed write means the disk (or the quota, or the file-size limit) had no
// room: such a failure does no harm to a file written in place after reserving its room.
bool IsNoRoomError(int error);

class TemporaryFile {
  public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it was renamed.
    ~TemporaryFile();

    // Creates an empty ".NAME.vorn-N" in the directory of path (NAME its last element),
    // or ".vorn-N" there when NAME is too long for the longer form.
    // With like, the file gets that file's owner and permissions where the system allows;
    // otherwise those a new file gets.  The error (a Create) when the directory takes no
    // new file.
    std::optional<common::FileError> Create(const std::string& path, const struct stat* like);
    int Descriptor() const { return fd_; }
    const std::string& Name() const { return name_; }
    // Flushes the file to the disk and closes it; the error (a Close) when either fails:
    // a network file system or a quota may report a full disk only here.
    std::optional<common::FileError> Close();
    // Renames the closed file to target, replacing it; the error (a Rename) leaves both.
    std::optional<common::FileError> RenameTo(const std::string& target);
    // Closes and deletes the file; nothing when there is none.
    void Remove();

  private:
    std::string name_;
    int fd_ = -1;
};

// Flushes the directory that holds path, so that a rename in it survives a crash.
void SyncDirectoryOf(const std::string& path);

}  // namespace platform
