#pragma once
// The addressing-mode byte of an instruction: the low nibble says how many operand bytes
// follow and how they are read, the high bits say what the operand is and how it is indexed.

#include <cstdint>

namespace valtor {

enum class AddressingMode : std::uint8_t {
    Implied = 0x00,           // also the accumulator forms (ASL A is written "ASL")
    Immediate = 0x01,         // #$nn
    ZeroPage = 0x02,          // $nn
    ZeroPageX = 0x22,         // $nn,X
    ZeroPageY = 0x42,         // $nn,Y
    Absolute = 0x04,          // $nnnn
    AbsoluteX = 0x24,         // $nnnn,X
    AbsoluteY = 0x44,         // $nnnn,Y
    CodeAbsolute = 0x14,      // JMP $nnnn, JSR $nnnn
    Relative = 0x18,          // branches: one signed offset byte
    IndirectX = 0x28,         // ($nn,X)
    IndirectY = 0x48,         // ($nn),Y
    AbsoluteIndirect = 0x0C,  // JMP ($nnnn)
};

namespace mode_bits {
inline constexpr std::uint8_t KindMask = 0x0F;
inline constexpr std::uint8_t None = 0x00;
inline constexpr std::uint8_t Immediate = 0x01;
inline constexpr std::uint8_t ZeroPage = 0x02;
inline constexpr std::uint8_t Absolute = 0x04;
inline constexpr std::uint8_t Indirect = 0x08;
inline constexpr std::uint8_t AbsoluteIndirect = 0x0C;
inline constexpr std::uint8_t CodeAddress = 0x10;
inline constexpr std::uint8_t IndexX = 0x20;
inline constexpr std::uint8_t IndexY = 0x40;
}  // namespace mode_bits

constexpr std::uint8_t ModeByte(AddressingMode mode) {
    return static_cast<std::uint8_t>(mode);
}

// Bytes of the whole instruction (opcode included) as the mode's low nibble says.
constexpr std::uint8_t LengthOfMode(AddressingMode mode) {
    switch (ModeByte(mode) & mode_bits::KindMask) {
        case mode_bits::None:
            return 1;
        case mode_bits::Immediate:
        case mode_bits::ZeroPage:
        case mode_bits::Indirect:
            return 2;
        case mode_bits::Absolute:
        case mode_bits::AbsoluteIndirect:
            return 3;
    }
    return 0;  // no such mode
}

// The operand is a jump, call or branch target.
constexpr bool IsCodeAddress(AddressingMode mode) {
    return (ModeByte(mode) & mode_bits::CodeAddress) != 0;
}

// The operand names memory that is read or written (zero page, absolute, their indexed
// forms, the zero-page pointers of the indirect forms, the JMP vector).
constexpr bool HasMemoryOperand(AddressingMode mode) {
    if (IsCodeAddress(mode)) return false;
    const std::uint8_t kind = ModeByte(mode) & mode_bits::KindMask;
    return kind == mode_bits::ZeroPage || kind == mode_bits::Absolute ||
           kind == mode_bits::Indirect || kind == mode_bits::AbsoluteIndirect;
}

}  // namespace valtor
