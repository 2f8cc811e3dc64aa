#include "valtor/listing_line.h"

namespace valtor {

namespace {
constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr std::size_t MnemonicColumn = 8;

constexpr auto SeparatorLine = [] {
    std::array<char, 2 + SeparatorStars + 2> line{};
    line[0] = ';';
    line[1] = ' ';
    for (std::size_t i = 0; i < SeparatorStars; ++i)
        line[2 + i] = '*';
    line[2 + SeparatorStars] = '\r';
    line[3 + SeparatorStars] = '\n';
    return line;
}();

constexpr std::uint8_t OpcodeBrk = 0x00;
constexpr std::uint8_t OpcodeRts = 0x60;
}  // namespace

void ListingLine::PutHex2(unsigned value) {
    Put(HexDigits[(value >> 4) & 0xF]);
    Put(HexDigits[value & 0xF]);
}

void ListingLine::PutHex4(unsigned value) {
    PutHex2(value >> 8);
    PutHex2(value);
}

// A label where the address lies in the loaded image and carries one, else "$" and the
// number. Zero-page addresses lie below the image, so they always come out as numbers.
void ListingLine::PutAddress(const MemoryImage& image, unsigned address) {
    if (image.InImage(address)) {
        const std::uint8_t flags = image.labels[address];
        if (flags & label_flag::Code) {
            Put("LOC");
        } else if (flags & label_flag::Data) {
            Put("DAT");
        } else {
            Put('$');
        }
    } else {
        Put('$');
    }
    PutHex4(address);
}

void ListingLine::PutOperand(const MemoryImage& image, const DecodedInstruction& instruction) {
    const unsigned operand = instruction.operand;
    if (!instruction.defined) {
        Put('$');
        PutHex2(operand);
        return;
    }
    switch (instruction.row->mode) {
        case AddressingMode::Implied:
            return;
        case AddressingMode::Immediate:
            Put("#$");
            PutHex2(operand);
            return;
        case AddressingMode::ZeroPage:
            Put('$');
            PutHex2(operand);
            return;
        case AddressingMode::ZeroPageX:
            Put('$');
            PutHex2(operand);
            Put(",X");
            return;
        case AddressingMode::ZeroPageY:
            Put('$');
            PutHex2(operand);
            Put(",Y");
            return;
        case AddressingMode::Absolute:
        case AddressingMode::CodeAbsolute:
        case AddressingMode::Relative:
            PutAddress(image, operand);
            return;
        case AddressingMode::AbsoluteX:
            PutAddress(image, operand);
            Put(",X");
            return;
        case AddressingMode::AbsoluteY:
            PutAddress(image, operand);
            Put(",Y");
            return;
        case AddressingMode::IndirectX:
            Put('(');
            PutAddress(image, operand);
            Put(",X)");
            return;
        case AddressingMode::IndirectY:
            Put('(');
            PutAddress(image, operand);
            Put("),Y");
            return;
        case AddressingMode::AbsoluteIndirect:
            Put('(');
            PutAddress(image, operand);
            Put(')');
            return;
    }
}

std::string_view ListingLine::Format(const MemoryImage& image,
                                     const DecodedInstruction& instruction) {
    size_ = 0;
    // The label: the first of the instruction's bytes that carries one. Only bytes inside
    // the image count: an address past its end never gets a line of its own, so a label
    // there could not be right.
    for (std::uint32_t i = 0; i < instruction.row->length; ++i) {
        const std::uint32_t address = instruction.address + i;
        if (address >= image.imageEnd) break;
        const std::uint8_t flags = image.labels[address];
        if (flags & (label_flag::Code | label_flag::Data)) {
            Put((flags & label_flag::Code) ? "LOC" : "DAT");
            PutHex4(address);
            break;
        }
    }
    if (size_ < MnemonicColumn) {
        std::memset(text_.data() + size_, ' ', MnemonicColumn - size_);
        size_ = MnemonicColumn;
    }
    Put(instruction.row->mnemonic);
    Put(' ');
    PutOperand(image, instruction);
    Put("\r\n");
    if (instruction.defined &&
        (instruction.opcode == OpcodeBrk || instruction.opcode == OpcodeRts)) {
        Put(std::string_view(SeparatorLine.data(), SeparatorLine.size()));
    }
    return {text_.data(), size_};
}

}  // namespace valtor
