#pragma once
// Owns the bytes of many short texts in large blocks, so that they can be held as views
// without one allocation each. The views stay valid as long as the store.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace formatter {

class TextStore {
  public:
    // A copy of `text` in the store; never null, not even for an empty text.
    std::string_view Keep(std::string_view text) {
        if (blocks_.empty() || BlockSize - used_ < text.size()) {
            blocks_.push_back(std::make_unique<char[]>(std::max(BlockSize, text.size())));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        used_ += text.size();
        bytes_ += text.size();
        return {at, text.size()};
    }
    // All the bytes kept so far.
    std::size_t Bytes() const { return bytes_; }

  private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = BlockSize;
    std::size_t bytes_ = 0;
};

}  // namespace formatter
