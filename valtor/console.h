#pragma once
// Where the program's messages go: standard output in the program, a string in tests.

#include <string>
#include <string_view>

namespace valtor {

class Console {
  public:
    virtual ~Console() = default;
    virtual void Write(std::string_view text) = 0;
};

// Collects everything written, byte for byte.
class StringConsole final : public Console {
  public:
    void Write(std::string_view text) override { text_.append(text); }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace valtor
