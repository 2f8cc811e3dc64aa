#include "formatter/window_reader.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace formatter {

WindowReader::WindowReader(int fd, std::uint64_t size)
    : fd_(fd), size_(size), windows_((size + WindowSize - 1) / WindowSize) {
    // A thread for one window would only add its start to the wait.
    if (windows_ < 2) return;
    try {
        thread_ = std::thread([this] { Run(); });
        ahead_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: each window is read when it is asked for.
    }
}

WindowReader::~WindowReader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::size_t WindowReader::LengthOf(std::uint64_t window) const {
    return std::size_t(std::min<std::uint64_t>(WindowSize, size_ - window * WindowSize));
}

void WindowReader::Read(Slot& slot, std::uint64_t window) {
    // The first window a slot takes is the largest it will ever take.
    const std::size_t length = LengthOf(window);
    // Memory that cannot be had is a failed read, here and on the thread alike.
    if (!slot.bytes) slot.bytes.reset(new (std::nothrow) char[length]);
    if (!slot.bytes) {
        slot.error = ENOMEM;
        slot.length = 0;
        return;
    }
    const std::uint64_t offset = window * WindowSize;
    slot.length = length;
    slot.error = 0;
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = ::pread(fd_, slot.bytes.get() + done, length - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            slot.error = got < 0 ? errno : EIO;
            slot.length = 0;
            return;
        }
        done += std::size_t(got);
    }
}

void WindowReader::Run() {
    for (std::uint64_t window = 0; window < windows_; ++window) {
        Slot& slot = slots_[window % WindowCount];
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !slot.filled || stopping_; });
            if (stopping_) return;
        }
        Read(slot, window);
        const bool failed = slot.error != 0;
        {
            std::lock_guard lock(mutex_);
            slot.filled = true;
        }
        changed_.notify_all();
        if (failed) return;  // nothing is read after a failed read
    }
}

WindowReader::Window WindowReader::Next() {
    const std::uint64_t window = taken_;
    if (window >= windows_) return {};
    Slot& slot = slots_[window % WindowCount];
    if (!ahead_) {
        Read(slot, window);
    } else {
        std::unique_lock lock(mutex_);
        if (holding_) slots_[(window - 1) % WindowCount].filled = false;  // free to refill
        holding_ = false;
        changed_.notify_all();
        changed_.wait(lock, [&] { return slot.filled; });
        holding_ = true;
    }
    if (slot.error != 0) {
        taken_ = windows_;  // nothing more after a failed read
        return {nullptr, 0, slot.error};
    }
    ++taken_;
    return {slot.bytes.get(), slot.length, 0};
}

}  // namespace formatter
