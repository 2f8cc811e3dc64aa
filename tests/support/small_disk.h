#pragma once
// A file system of a few kilobytes for tests of full disks: a tmpfs mounted on a fresh
// directory in a mount namespace of the test process's own, so that nothing outside
// the process sees it and it goes away with the process.  Root mounts it directly;
// another user through a user namespace where the system allows one.  Where neither
// works, Mount says why and the test skips.

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace vorn_test {

class SmallDisk {
  public:
    SmallDisk() = default;
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Mounts a tmpfs of the given size; an empty answer when it worked, else the reason.
    std::string Mount(std::size_t bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorn-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return Failure("mkdtemp");
        path_ = pattern;
        if (!EnterOwnNamespace()) return Failure("unshare");
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return Failure("mount");
        mounted_ = true;
        return {};
    }

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    static std::string Failure(const char* what) {
        return std::string("cannot mount a small tmpfs here (") + what + ": " +
               std::strerror(errno) + "); needs root or user namespaces";
    }

    static bool WriteProc(const char* name, const std::string& text) {
        const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        return ok;
    }

    // A mount namespace whose mounts do not reach the rest of the system.
    static bool EnterOwnNamespace() {
        if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0) return false;
            return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        return WriteProc("/proc/self/setgroups", "deny") &&
               WriteProc("/proc/self/uid_map",
                         std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
               WriteProc("/proc/self/gid_map",
                         std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }

    std::string path_;
    bool mounted_ = false;
};

}  // namespace vorn_test
