/*
 * Decodes one instruction: the opcode picks a table row, whose length and mode decide how the
 * bytes after it become the operand.
 */
#include "valtor/decoder.h"

namespace valtor {

DecodedInstruction Decode(const MemoryImage& image, std::uint32_t address) {
    DecodedInstruction result;
    result.address = address;
    const std::uint8_t opcode = image.ByteAt(address);
    const Instruction& row = InstructionTable[opcode];
    if (!row.Defined()) {
        result.row = Instruction{"BYT", AddressingMode::ZeroPage, 1};
        result.operand = opcode;
        return result;
    }
    result.row = row;
    result.defined = true;
    const std::uint8_t low = image.ByteAt(address + 1);
    switch (row.length) {
        case 1:
            break;
        case 2:
            if (row.mode == AddressingMode::Relative) {
                // The signed offset counts from the instruction after the branch: at 0810h, FEh is
                // -2 and the target is 0810h.
                const int offset = static_cast<std::int8_t>(low);
                result.operand = static_cast<std::uint16_t>(address + 2 + offset);
            } else {
                result.operand = low;
            }
            break;
        default:
            // The low byte comes first: 01h, 08h give 0801h.
            result.operand = static_cast<std::uint16_t>(low | image.ByteAt(address + 2) << 8);
            break;
    }
    return result;
}

}  // namespace valtor
