#pragma once
// Decoding of the one instruction at an address, shared by both passes.

#include <cstdint>

#include "valtor/instruction_table.h"
#include "valtor/memory_image.h"

namespace valtor {

inline constexpr Instruction ByteRow{"BYT", AddressingMode::ZeroPage, 1};

struct DecodedInstruction {
    std::uint32_t address = 0;
    std::uint8_t opcode = 0;
    bool defined = false;
    // The table row; for an undefined opcode the "BYT" row, one byte long.
    const Instruction* row = nullptr;
    // The operand byte, the operand word, or the branch target (modulo 10000h); for "BYT"
    // the byte itself.
    std::uint16_t operand = 0;
};

// Operand bytes at or beyond the image's end are read from the cleared memory there, and
// an address past FFFFh wraps to 0000h, so decoding never reads outside the image.
inline DecodedInstruction Decode(const MemoryImage& image, std::uint32_t address) {
    DecodedInstruction result;
    result.address = address;
    const std::uint8_t opcode = image.ByteAt(address);
    result.opcode = opcode;
    const Instruction& row = InstructionTable[opcode];
    if (!row.Defined()) {
        result.row = &ByteRow;
        result.operand = opcode;
        return result;
    }
    result.row = &row;
    result.defined = true;
    const std::uint8_t low = image.ByteAt(address + 1);
    switch (row.length) {
        case 1:
            break;
        case 2:
            if (row.mode == AddressingMode::Relative) {
                const int offset = static_cast<std::int8_t>(low);
                result.operand = static_cast<std::uint16_t>(address + 2 + offset);
            } else {
                result.operand = low;
            }
            break;
        default:
            result.operand = static_cast<std::uint16_t>(low | image.ByteAt(address + 2) << 8);
            break;
    }
    return result;
}

}  // namespace valtor
