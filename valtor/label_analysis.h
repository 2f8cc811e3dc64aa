#pragma once
// The first pass: which addresses are jump targets and which are data.

#include <cstdint>

#include "valtor/line_format.h"
#include "valtor/memory_image.h"

namespace valtor {

// Marks the address the instruction at `address` (below 10000h), `opcode`, refers to: a code label
// for jump, call and branch targets, a data label for memory operands; nothing for the others.
// Whichever kind an address gets first stays.
inline void MarkOperand(MemoryImage& image, std::uint32_t address, std::uint8_t opcode) {
    const LineFormat& format = LineFormats[opcode];
    // An operand that is not marked still gives an address; marking it with no label costs
    // less than a branch on the instruction's kind.
    image.Mark(OperandOf(image, address, format), format.mark);
}

}  // namespace valtor
