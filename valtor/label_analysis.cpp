#include "valtor/label_analysis.h"

namespace valtor {

void MarkOperand(MemoryImage& image, const DecodedInstruction& instruction) {
    if (!instruction.defined) return;
    std::uint8_t& flags = image.labels[instruction.operand];
    const AddressingMode mode = instruction.row->mode;
    if (IsCodeAddress(mode)) {
        if (!(flags & label_flag::Data)) flags |= label_flag::Code;
    } else if (HasMemoryOperand(mode)) {
        if (!(flags & label_flag::Code)) flags |= label_flag::Data;
    }
}

}  // namespace valtor
