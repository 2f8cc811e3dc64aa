#pragma once
// Decoding of the one instruction at an address, shared by both passes.

#include <cstdint>

#include "valtor/instruction_table.h"
#include "valtor/memory_image.h"

namespace valtor {

struct DecodedInstruction {
    std::uint32_t address = 0;
    // The table row; for an undefined opcode a "BYT" row one byte long.
    Instruction row;
    bool defined = false;
    // The operand byte, the operand word, or the branch target (modulo 10000h); for "BYT"
    // the byte itself.
    std::uint16_t operand = 0;
};

// Operand bytes at or beyond the image's end are read from the cleared memory there, and
// an address past FFFFh wraps to 0000h, so decoding never reads outside the image.
DecodedInstruction Decode(const MemoryImage& image, std::uint32_t address);

}  // namespace valtor
