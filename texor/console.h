#pragma once
// Standard output with one buffer: texor writes a progress line for every line it works
// on, so these writes must not each cost a system call.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace texor {

class Console {
  public:
    Console();
    ~Console() { Flush(); }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void Write(std::string_view text) {
        if (text.empty()) return;
        lastChar_ = text.back();
        if (Capacity - used_ >= text.size()) {
            std::memcpy(buffer_ + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            WriteSlowly(text);
        }
    }
    void WriteLine(std::string_view text) {
        Write(text);
        Write("\n");
    }
    void WriteNumber(long long value);
    // True before anything was written and after a line end.
    bool AtLineStart() const { return lastChar_ == '\n'; }
    // Back to column 1 of the same row. Only a terminal has columns; in a file or a pipe
    // the progress lines simply follow one another.
    void ReturnToLineStart() {
        if (isTerminal_) Write("\r");
    }
    bool IsTerminal() const { return isTerminal_; }
    void Flush();

  private:
    void WriteSlowly(std::string_view text);

    static constexpr std::size_t Capacity = 64 * 1024;
    char buffer_[Capacity];
    std::size_t used_ = 0;
    char lastChar_ = '\n';
    bool isTerminal_;
};

}  // namespace texor
