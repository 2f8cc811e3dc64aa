#pragma once
// The first pass: which addresses are jump targets and which are data.

#include "valtor/decoder.h"
#include "valtor/memory_image.h"

namespace valtor {

// Marks the address the instruction refers to: a code label for jump, call and branch
// targets, a data label for memory operands. Whichever kind an address gets first stays.
void MarkOperand(MemoryImage& image, const DecodedInstruction& instruction);

}  // namespace valtor
