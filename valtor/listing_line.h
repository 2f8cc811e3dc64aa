#pragma once
// The second pass's text: one source line per instruction, with its label and operand.
//
//   LOC0810 LDA #$00
//           STA DAT0900,X
//           RTS
//   ; ******...

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "valtor/decoder.h"
#include "valtor/memory_image.h"

namespace valtor {

inline constexpr std::size_t SeparatorStars = 70;

// One output line, and the separator line that follows BRK and RTS, built completely
// before it is written.
class ListingLine {
  public:
    // Builds the line of `instruction`; each line ends with CR LF.
    std::string_view Format(const MemoryImage& image, const DecodedInstruction& instruction);

  private:
    void Put(char c) { text_[size_++] = c; }
    void Put(std::string_view s) {
        std::memcpy(text_.data() + size_, s.data(), s.size());
        size_ += s.size();
    }
    void PutHex2(unsigned value);
    void PutHex4(unsigned value);
    void PutAddress(const MemoryImage& image, unsigned address);
    void PutOperand(const MemoryImage& image, const DecodedInstruction& instruction);

    // Longest line: 8 + 4 + 9 characters and CR LF, then 2 + 70 + 2 for the separator.
    std::array<char, 128> text_{};
    std::size_t size_ = 0;
};

}  // namespace valtor
