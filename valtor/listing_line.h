#pragma once
// The second pass's text: one source line per instruction, with its label and operand.
//
//   LOC0810 LDA #$00
//           STA DAT0900,X
//           RTS
//   ; ******...
//
// A line is put together from eight-byte pieces stored whole, each a little-endian word
// whose first character is its lowest byte; the next piece starts where the text ends.
// Choices between texts are made by selecting words, not by branching, because on
// arbitrary bytes (data read as instructions) no branch on the addressing mode or on a
// label could be predicted. Defined here so that the second pass's loop inlines it.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "valtor/line_format.h"
#include "valtor/memory_image.h"

namespace valtor {

static_assert(std::endian::native == std::endian::little);

inline constexpr std::size_t SeparatorStars = 70;

// Room PutListingLine needs after `out`: the longest line (8 + 4 + 9 characters and CR LF)
// and its separator (2 + 70 + 2), with slack for the whole eight-byte pieces it stores.
inline constexpr std::size_t MaxLineBytes = 128;

namespace listing_line_detail {

inline constexpr std::uint64_t Blanks = 0x2020202020202020;
inline constexpr std::uint32_t Loc = 'L' | 'O' << 8 | 'C' << 16;
inline constexpr std::uint32_t Dat = 'D' | 'A' << 8 | 'T' << 16;
inline constexpr std::uint32_t LabelBits = label_flag::Code | label_flag::Data;

// The label bits in a word of flag bytes, kept for the first 0 to 3 bytes.
inline constexpr std::array<std::uint32_t, 4> LabelBitsOfFirst = {0, LabelBits, LabelBits * 0x0101,
                                                                  LabelBits * 0x010101};

// Two hex digits of every byte value, the high digit first in the text.
inline constexpr auto Hex2 = [] {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::array<std::uint16_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value)
        table[value] = static_cast<std::uint16_t>(Digits[value >> 4] | Digits[value & 0xF] << 8);
    return table;
}();

inline std::uint64_t Hex4(std::uint32_t address) {
    return Hex2[(address >> 8) & 0xFF] | std::uint64_t{Hex2[address & 0xFF]} << 16;
}

// `ifTrue` or `ifFalse` by a mask: the compiler turns a conditional expression into a
// branch where it sees fit, and these conditions cannot be predicted.
inline std::uint64_t Select(bool condition, std::uint64_t ifTrue, std::uint64_t ifFalse) {
    const std::uint64_t mask = 0 - std::uint64_t{condition};
    return ifFalse ^ ((ifTrue ^ ifFalse) & mask);
}

// "LOC" where the flags carry a code label, "DAT" otherwise.
inline std::uint64_t LabelPrefix(std::uint32_t flags) {
    return Select((flags & label_flag::Code) != 0, Loc, Dat);
}

inline constexpr auto SeparatorLine = [] {
    std::array<char, 2 + SeparatorStars + 2> line{};
    line[0] = ';';
    line[1] = ' ';
    for (std::size_t i = 0; i < SeparatorStars; ++i)
        line[2 + i] = '*';
    line[2 + SeparatorStars] = '\r';
    line[3 + SeparatorStars] = '\n';
    return line;
}();

inline void Store(char* out, std::uint64_t piece) {
    std::memcpy(out, &piece, sizeof piece);
}

inline std::uint64_t Load(const std::array<char, 8>& piece) {
    std::uint64_t word;
    std::memcpy(&word, piece.data(), sizeof word);
    return word;
}

}  // namespace listing_line_detail

// Writes the line of the instruction at `address` (below the image's end), and the
// separator line after BRK and RTS, at `out`; each line ends with CR LF. Answers the end
// of what it wrote. The bytes up to MaxLineBytes past `out` may be overwritten.
inline char* PutListingLine(const MemoryImage& image, std::uint32_t address, char* out) {
    using namespace listing_line_detail;
    const LineFormat& format = LineFormats[image.bytes[address]];
    const std::uint8_t* labels = image.labels.data();
    const std::uint32_t imageEnd = image.imageEnd;

    // The label: that of the first of the instruction's bytes that carries one. Only bytes
    // inside the image count: an address past its end never gets a line of its own, so a
    // label there could not be right.
    const std::uint32_t ownBytes = std::min<std::uint32_t>(format.length, imageEnd - address);
    const std::uint32_t flagBytes =
        (labels[address] | std::uint32_t{labels[(address + 1) & 0xFFFF]} << 8 |
         std::uint32_t{labels[(address + 2) & 0xFFFF]} << 16) &
        LabelBitsOfFirst[ownBytes];
    const auto labelled = static_cast<std::uint32_t>(std::countr_zero(flagBytes | 1u << 24)) / 8;
    const std::uint32_t labelFlags = (flagBytes >> (8 * labelled)) & 0xFF;
    const std::uint64_t label =
        LabelPrefix(labelFlags) | Hex4(address + labelled) << 24 | std::uint64_t{' '} << 56;
    Store(out, Select(labelFlags != 0, label, Blanks));
    out += 8;

    Store(out, Load(format.head));
    out += format.headSize;

    // The operand: an address inside the image with a label is written as the label, every
    // other address as "$" and four hex digits, so zero-page addresses, which lie below the
    // image, always come out as numbers. The flags are read for any operand and masked;
    // only an address operand can lie inside the image, so only it can have a label.
    const std::uint32_t operand = OperandOf(image, address, format);
    const bool inImage = operand - ImageStart < imageEnd - ImageStart;
    const std::uint32_t operandFlags = labels[operand] & LabelBits & (0u - std::uint32_t{inImage});
    const bool labelledOperand = operandFlags != 0;
    const std::uint64_t digits = Hex4(operand);
    const std::uint64_t addressForm =
        Select(labelledOperand, LabelPrefix(operandFlags) | digits << 24, '$' | digits << 8);
    Store(out, Select(format.text == OperandText::Address, addressForm, Hex2[operand & 0xFF]));
    out += format.textSize + 2 * std::size_t{labelledOperand};

    Store(out, Load(format.tail));
    out += format.tailSize;

    if (format.separator) {
        std::memcpy(out, SeparatorLine.data(), SeparatorLine.size());
        out += SeparatorLine.size();
    }
    return out;
}

}  // namespace valtor
