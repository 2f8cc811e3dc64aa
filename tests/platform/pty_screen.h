#pragma once
// A pseudo terminal that stands in for standard input and output while a test drives
// CursesTerminal: what the backend writes is collected, and the test types into it.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class PtyScreen {
  public:
    PtyScreen(int columns, int rows) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) return;
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(slave_, TIOCSWINSZ, &ws);
        savedIn_ = ::dup(STDIN_FILENO);
        savedOut_ = ::dup(STDOUT_FILENO);
        ::dup2(slave_, STDIN_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
        reader_ = std::thread([this] { Read(); });
        ok_ = true;
    }
    ~PtyScreen() { Close(); }

    bool Ok() const { return ok_; }

    // Gives standard input and output back; the output collected so far stays readable.
    void Close() {
        if (savedOut_ >= 0) {
            ::dup2(savedIn_, STDIN_FILENO);
            ::dup2(savedOut_, STDOUT_FILENO);
            ::close(savedIn_);
            ::close(savedOut_);
            savedIn_ = savedOut_ = -1;
        }
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
        slave_ = master_ = -1;
    }

    void Type(std::string_view bytes) {
        [[maybe_unused]] ssize_t n = ::write(master_, bytes.data(), bytes.size());
    }

    // What was written since the last call, once the output has been quiet a moment.
    std::string TakeOutput() {
        std::size_t last = Size();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            const std::size_t now = Size();
            if (now == last) break;
            last = now;
        }
        std::lock_guard lock(mutex_);
        std::string out = output_.substr(taken_);
        taken_ = output_.size();
        return out;
    }

  private:
    std::size_t Size() {
        std::lock_guard lock(mutex_);
        return output_.size();
    }

    void Read() {
        char buffer[4096];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
    bool ok_ = false;
    std::atomic<bool> stop_ = false;
    std::thread reader_;
    std::mutex mutex_;
    std::string output_;
    std::size_t taken_ = 0;
};

}  // namespace platform
