#pragma once
// Where the second pass writes its lines: the destination file, or a string in tests.

#include <string>
#include <string_view>

namespace valtor {

class ListingSink {
  public:
    virtual ~ListingSink() = default;
    // False when the text could not be written.
    virtual bool Write(std::string_view text) = 0;
};

class StringSink final : public ListingSink {
  public:
    bool Write(std::string_view text) override {
        text_.append(text);
        return true;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace valtor
