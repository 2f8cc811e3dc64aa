#pragma once
// What both passes need to know of an opcode byte, laid out for a walk without branches on
// the addressing mode: how long the instruction is, where its operand comes from, which
// label it gives that operand, and the fixed texts around the operand in its listing line.
//
//   "LDA (" + address form + "),Y\r\n"
//    head                    tail

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "valtor/addressing_mode.h"
#include "valtor/instruction_table.h"
#include "valtor/memory_image.h"

namespace valtor {

// How the operand value is written.
enum class OperandText : std::uint8_t {
    None,     // implied and accumulator forms
    Hex2,     // two hex digits: immediate, zero page and its indexed forms, "BYT"
    Address,  // a label, or "$" and four hex digits
};

struct LineFormat {
    std::array<char, 8> head{};  // the mnemonic, a blank and the operand's prefix ("LDA #$")
    std::array<char, 8> tail{};  // the operand's suffix and CR LF (",X)\r\n")
    // The bits of MemoryImage::LabelsFrom(address) that hold the labels of the
    // instruction's own bytes.
    std::uint32_t ownLabels = 0;
    // The operand is the little-endian word of the bytes from the opcode on, shifted right
    // and masked: by 8 and FFh for one operand byte, 8 and FFFFh for two, 0 and FFh for
    // "BYT", whose operand is the opcode byte itself.
    std::uint16_t operandMask = 0;
    std::uint8_t operandShift = 8;
    std::uint8_t headSize = 0;
    std::uint8_t tailSize = 0;
    std::uint8_t length = 1;  // bytes of the instruction, opcode included
    OperandText text = OperandText::None;
    bool relative = false;   // the operand byte is a branch offset from the next instruction
    std::uint8_t mark = 0;   // the label_kind the first pass gives the operand
    bool separator = false;  // BRK and RTS: a separator line follows
    // The first of the opcode's line templates in the second pass's table (listing_line.h):
    // one, or three when the operand may be written as a label.
    std::uint16_t firstTemplate = 0;
};
// Two rows to a cache line, found by a shift.
static_assert(sizeof(LineFormat) == 32);

namespace line_format_detail {

constexpr std::uint32_t OwnLabels(std::uint32_t length) {
    return (1u << (label_kind::Bits * length)) - 1;
}

constexpr void Append(std::array<char, 8>& to, std::uint8_t& size, std::string_view text) {
    for (char c : text)
        to[size++] = c;
}

constexpr std::string_view PrefixOf(AddressingMode mode) {
    switch (mode) {
        case AddressingMode::Immediate:
            return "#$";
        case AddressingMode::ZeroPage:
        case AddressingMode::ZeroPageX:
        case AddressingMode::ZeroPageY:
            return "$";
        case AddressingMode::IndirectX:
        case AddressingMode::IndirectY:
        case AddressingMode::AbsoluteIndirect:
            return "(";
        default:
            return "";
    }
}

constexpr std::string_view SuffixOf(AddressingMode mode) {
    switch (mode) {
        case AddressingMode::ZeroPageX:
        case AddressingMode::AbsoluteX:
            return ",X";
        case AddressingMode::ZeroPageY:
        case AddressingMode::AbsoluteY:
            return ",Y";
        case AddressingMode::IndirectX:
            return ",X)";
        case AddressingMode::IndirectY:
            return "),Y";
        case AddressingMode::AbsoluteIndirect:
            return ")";
        default:
            return "";
    }
}

constexpr OperandText TextOf(AddressingMode mode) {
    switch (ModeByte(mode) & mode_bits::KindMask) {
        case mode_bits::None:
            return OperandText::None;
        case mode_bits::Immediate:
        case mode_bits::ZeroPage:
            return OperandText::Hex2;
        default:
            return OperandText::Address;
    }
}

constexpr LineFormat FormatOf(std::uint8_t opcode) {
    LineFormat format;
    const Instruction& row = InstructionTable[opcode];
    if (!row.Defined()) {
        Append(format.head, format.headSize, "BYT $");
        Append(format.tail, format.tailSize, "\r\n");
        format.text = OperandText::Hex2;
        format.operandShift = 0;
        format.operandMask = 0xFF;
        format.ownLabels = OwnLabels(1);
        return format;
    }
    Append(format.head, format.headSize, row.mnemonic);
    Append(format.head, format.headSize, " ");
    Append(format.head, format.headSize, PrefixOf(row.mode));
    Append(format.tail, format.tailSize, SuffixOf(row.mode));
    Append(format.tail, format.tailSize, "\r\n");
    format.length = row.length;
    format.text = TextOf(row.mode);
    format.operandMask = row.length == 3 ? 0xFFFF : row.length == 2 ? 0xFF : 0;
    format.relative = row.mode == AddressingMode::Relative;
    if (IsCodeAddress(row.mode)) {
        format.mark = label_kind::Code;
    } else if (HasMemoryOperand(row.mode)) {
        format.mark = label_kind::Data;
    }
    format.separator = opcode == 0x00 || opcode == 0x60;  // BRK, RTS
    format.ownLabels = OwnLabels(row.length);
    return format;
}

}  // namespace line_format_detail

// Whether the operand can be written as a label: an address word or a branch target. A
// zero-page pointer lies below the image and never can.
constexpr bool MayBeLabel(const LineFormat& format) {
    return format.text == OperandText::Address && (format.length == 3 || format.relative);
}

inline constexpr auto LineFormats = [] {
    std::array<LineFormat, OpcodeCount> formats{};
    std::uint16_t templates = 0;
    for (std::size_t opcode = 0; opcode < formats.size(); ++opcode) {
        LineFormat& format = formats[opcode];
        format = line_format_detail::FormatOf(static_cast<std::uint8_t>(opcode));
        format.firstTemplate = templates;
        templates = static_cast<std::uint16_t>(templates + (MayBeLabel(format) ? 3 : 1));
    }
    return formats;
}();

// The length of the instruction of every opcode byte alone: the walk from instruction to
// instruction waits for this load, so it comes from a table of 256 bytes.
inline constexpr auto InstructionLengths = [] {
    std::array<std::uint8_t, OpcodeCount> lengths{};
    for (std::size_t opcode = 0; opcode < lengths.size(); ++opcode)
        lengths[opcode] = LineFormats[opcode].length;
    return lengths;
}();

// The operand value of the instruction at `address` (below 10000h): the byte or word after
// the opcode, the branch target (modulo 10000h), or for "BYT" the byte itself. Bytes past
// the image's end read as the cleared memory there; past FFFFh the padding reads as the
// zeros at 0000h and 0001h, the addresses the CPU would wrap to.
inline std::uint32_t OperandOf(const MemoryImage& image, std::uint32_t address,
                               const LineFormat& format) {
    // One load of the instruction's bytes that does not wait for the format.
    std::uint32_t bytes;
    std::memcpy(&bytes, image.bytes.data() + address, sizeof bytes);
    const std::uint32_t value = (bytes >> format.operandShift) & format.operandMask;
    // A branch's offset byte is signed and counts from the next instruction; worked in for
    // every instruction by masks, since on arbitrary bytes a branch on its kind is a guess.
    const std::uint32_t sign = std::uint32_t{format.relative} << 7;
    const std::uint32_t next = (address + 2) & (0u - std::uint32_t{format.relative});
    return (((value ^ sign) - sign) + next) & 0xFFFF;
}

}  // namespace valtor
