#pragma once
// Reads the first bytes of a plain file in order, a window at a time, with a thread of its
// own that keeps a few windows read ahead while the caller scans the one it has.
//
// The bytes are copied with pread() rather than mapped: a mapped page past the end of a
// file that another program cuts short kills the whole process when touched, and the
// formatter runs inside the IDE. A file that ends before the size asked for was cut short
// under us: that is a read error (EIO), never a shorter text.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace formatter {

class WindowReader {
  public:
    // Windows small enough to stay in the processor's caches from the thread's copy to the
    // caller's scan, and enough of them that the caller seldom waits for the thread.
    static constexpr std::size_t WindowSize = 1024 * 1024;
    static constexpr int WindowCount = 4;

    // Reads `size` bytes of `fd` from offset 0; the descriptor must stay open until the
    // reader is gone.
    WindowReader(int fd, std::uint64_t size);
    ~WindowReader();  // waits for the thread
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    struct Window {
        const char* bytes = nullptr;  // valid until the next call
        std::size_t length = 0;       // 0 at the end or on an error
        int error = 0;                // the errno of a failed read, EIO when the file ended early
    };
    // The next window of the file, from its start.
    Window Next();

  private:
    struct Slot {
        std::unique_ptr<char[]> bytes;
        std::size_t length = 0;
        int error = 0;
        bool filled = false;  // read, and not yet given back by Next()
    };
    std::size_t LengthOf(std::uint64_t window) const;
    // Fills the slot with the window; the caller owns the slot meanwhile.
    void Read(Slot& slot, std::uint64_t window);
    void Run();  // the thread's

    const int fd_;
    const std::uint64_t size_;
    const std::uint64_t windows_;  // the number of windows in size_
    Slot slots_[WindowCount];
    std::uint64_t taken_ = 0;  // windows Next() has handed out
    bool holding_ = false;     // the caller has the slot of window taken_ - 1

    std::mutex mutex_;  // guards the slots' `filled` and `stopping_`
    std::condition_variable changed_;
    bool stopping_ = false;
    bool ahead_ = false;  // the thread runs; otherwise Next() reads each window itself
    std::thread thread_;
};

}  // namespace formatter
