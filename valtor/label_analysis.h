#pragma once
// The first pass: which addresses are jump targets and which are data.

#include <cstdint>

#include "valtor/line_format.h"
#include "valtor/memory_image.h"

namespace valtor {

// Marks the address the instruction at `address` (below 10000h) refers to: a code label for jump,
// call and branch targets, a data label for memory operands; nothing for the others. Whichever kind
// an address gets first stays.
inline void MarkOperand(MemoryImage& image, std::uint32_t address) {
    const LineFormat& format = LineFormats[image.bytes[address]];
    // An operand that is not marked still gives an address; storing its flags back unchanged
    // costs less than a branch on the instruction's kind, and the flags are combined by
    // masks because whether an address has a label yet cannot be predicted either.
    std::uint8_t& flags = image.labels[OperandOf(image, address, format)];
    const std::uint32_t old = flags;
    const std::uint32_t unlabelled = 0u - std::uint32_t{old == 0};
    flags = static_cast<std::uint8_t>(old | (format.mark & unlabelled));
}

}  // namespace valtor
