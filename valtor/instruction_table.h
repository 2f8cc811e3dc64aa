#pragma once
// The 6502/6510 instruction set: one row per opcode byte, in opcode order. The 151
// documented opcodes carry their mnemonic and addressing mode; the other 105 byte values
// are undefined and come out as "BYT" pseudo-instructions.

#include <array>
#include <cstdint>
#include <string_view>

#include "valtor/addressing_mode.h"

namespace valtor {

struct Instruction {
    std::string_view mnemonic;  // three upper-case letters; empty when undefined
    AddressingMode mode = AddressingMode::Implied;
    std::uint8_t length = 1;  // bytes, opcode included

    constexpr bool Defined() const { return !mnemonic.empty(); }
};

namespace table_rows {
using M = AddressingMode;
constexpr Instruction Op(std::string_view mnemonic, AddressingMode mode) {
    return {mnemonic, mode, LengthOfMode(mode)};
}
inline constexpr Instruction Undefined{};
}  // namespace table_rows

inline constexpr int OpcodeCount = 256;

// std::to_array counts the rows, so a forgotten or doubled row fails the size check below.
inline constexpr auto InstructionTable = [] {
    using namespace table_rows;
    return std::to_array<Instruction>({
        Op("BRK", M::Implied),           // 00
        Op("ORA", M::IndirectX),         // 01
        Undefined,                       // 02
        Undefined,                       // 03
        Undefined,                       // 04
        Op("ORA", M::ZeroPage),          // 05
        Op("ASL", M::ZeroPage),          // 06
        Undefined,                       // 07
        Op("PHP", M::Implied),           // 08
        Op("ORA", M::Immediate),         // 09
        Op("ASL", M::Implied),           // 0A
        Undefined,                       // 0B
        Undefined,                       // 0C
        Op("ORA", M::Absolute),          // 0D
        Op("ASL", M::Absolute),          // 0E
        Undefined,                       // 0F
        Op("BPL", M::Relative),          // 10
        Op("ORA", M::IndirectY),         // 11
        Undefined,                       // 12
        Undefined,                       // 13
        Undefined,                       // 14
        Op("ORA", M::ZeroPageX),         // 15
        Op("ASL", M::ZeroPageX),         // 16
        Undefined,                       // 17
        Op("CLC", M::Implied),           // 18
        Op("ORA", M::AbsoluteY),         // 19
        Undefined,                       // 1A
        Undefined,                       // 1B
        Undefined,                       // 1C
        Op("ORA", M::AbsoluteX),         // 1D
        Op("ASL", M::AbsoluteX),         // 1E
        Undefined,                       // 1F
        Op("JSR", M::CodeAbsolute),      // 20
        Op("AND", M::IndirectX),         // 21
        Undefined,                       // 22
        Undefined,                       // 23
        Op("BIT", M::ZeroPage),          // 24
        Op("AND", M::ZeroPage),          // 25
        Op("ROL", M::ZeroPage),          // 26
        Undefined,                       // 27
        Op("PLP", M::Implied),           // 28
        Op("AND", M::Immediate),         // 29
        Op("ROL", M::Implied),           // 2A
        Undefined,                       // 2B
        Op("BIT", M::Absolute),          // 2C
        Op("AND", M::Absolute),          // 2D
        Op("ROL", M::Absolute),          // 2E
        Undefined,                       // 2F
        Op("BMI", M::Relative),          // 30
        Op("AND", M::IndirectY),         // 31
        Undefined,                       // 32
        Undefined,                       // 33
        Undefined,                       // 34
        Op("AND", M::ZeroPageX),         // 35
        Op("ROL", M::ZeroPageX),         // 36
        Undefined,                       // 37
        Op("SEC", M::Implied),           // 38
        Op("AND", M::AbsoluteY),         // 39
        Undefined,                       // 3A
        Undefined,                       // 3B
        Undefined,                       // 3C
        Op("AND", M::AbsoluteX),         // 3D
        Op("ROL", M::AbsoluteX),         // 3E
        Undefined,                       // 3F
        Op("RTI", M::Implied),           // 40
        Op("EOR", M::IndirectX),         // 41
        Undefined,                       // 42
        Undefined,                       // 43
        Undefined,                       // 44
        Op("EOR", M::ZeroPage),          // 45
        Op("LSR", M::ZeroPage),          // 46
        Undefined,                       // 47
        Op("PHA", M::Implied),           // 48
        Op("EOR", M::Immediate),         // 49
        Op("LSR", M::Implied),           // 4A
        Undefined,                       // 4B
        Op("JMP", M::CodeAbsolute),      // 4C
        Op("EOR", M::Absolute),          // 4D
        Op("LSR", M::Absolute),          // 4E
        Undefined,                       // 4F
        Op("BVC", M::Relative),          // 50
        Op("EOR", M::IndirectY),         // 51
        Undefined,                       // 52
        Undefined,                       // 53
        Undefined,                       // 54
        Op("EOR", M::ZeroPageX),         // 55
        Op("LSR", M::ZeroPageX),         // 56
        Undefined,                       // 57
        Op("CLI", M::Implied),           // 58
        Op("EOR", M::AbsoluteY),         // 59
        Undefined,                       // 5A
        Undefined,                       // 5B
        Undefined,                       // 5C
        Op("EOR", M::AbsoluteX),         // 5D
        Op("LSR", M::AbsoluteX),         // 5E
        Undefined,                       // 5F
        Op("RTS", M::Implied),           // 60
        Op("ADC", M::IndirectX),         // 61
        Undefined,                       // 62
        Undefined,                       // 63
        Undefined,                       // 64
        Op("ADC", M::ZeroPage),          // 65
        Op("ROR", M::ZeroPage),          // 66
        Undefined,                       // 67
        Op("PLA", M::Implied),           // 68
        Op("ADC", M::Immediate),         // 69
        Op("ROR", M::Implied),           // 6A
        Undefined,                       // 6B
        Op("JMP", M::AbsoluteIndirect),  // 6C
        Op("ADC", M::Absolute),          // 6D
        Op("ROR", M::Absolute),          // 6E
        Undefined,                       // 6F
        Op("BVS", M::Relative),          // 70
        Op("ADC", M::IndirectY),         // 71
        Undefined,                       // 72
        Undefined,                       // 73
        Undefined,                       // 74
        Op("ADC", M::ZeroPageX),         // 75
        Op("ROR", M::ZeroPageX),         // 76
        Undefined,                       // 77
        Op("SEI", M::Implied),           // 78
        Op("ADC", M::AbsoluteY),         // 79
        Undefined,                       // 7A
        Undefined,                       // 7B
        Undefined,                       // 7C
        Op("ADC", M::AbsoluteX),         // 7D
        Op("ROR", M::AbsoluteX),         // 7E
        Undefined,                       // 7F
        Undefined,                       // 80
        Op("STA", M::IndirectX),         // 81
        Undefined,                       // 82
        Undefined,                       // 83
        Op("STY", M::ZeroPage),          // 84
        Op("STA", M::ZeroPage),          // 85
        Op("STX", M::ZeroPage),          // 86
        Undefined,                       // 87
        Op("DEY", M::Implied),           // 88
        Undefined,                       // 89
        Op("TXA", M::Implied),           // 8A
        Undefined,                       // 8B
        Op("STY", M::Absolute),          // 8C
        Op("STA", M::Absolute),          // 8D
        Op("STX", M::Absolute),          // 8E
        Undefined,                       // 8F
        Op("BCC", M::Relative),          // 90
        Op("STA", M::IndirectY),         // 91
        Undefined,                       // 92
        Undefined,                       // 93
        Op("STY", M::ZeroPageX),         // 94
        Op("STA", M::ZeroPageX),         // 95
        Op("STX", M::ZeroPageY),         // 96
        Undefined,                       // 97
        Op("TYA", M::Implied),           // 98
        Op("STA", M::AbsoluteY),         // 99
        Op("TXS", M::Implied),           // 9A
        Undefined,                       // 9B
        Undefined,                       // 9C
        Op("STA", M::AbsoluteX),         // 9D
        Undefined,                       // 9E
        Undefined,                       // 9F
        Op("LDY", M::Immediate),         // A0
        Op("LDA", M::IndirectX),         // A1
        Op("LDX", M::Immediate),         // A2
        Undefined,                       // A3
        Op("LDY", M::ZeroPage),          // A4
        Op("LDA", M::ZeroPage),          // A5
        Op("LDX", M::ZeroPage),          // A6
        Undefined,                       // A7
        Op("TAY", M::Implied),           // A8
        Op("LDA", M::Immediate),         // A9
        Op("TAX", M::Implied),           // AA
        Undefined,                       // AB
        Op("LDY", M::Absolute),          // AC
        Op("LDA", M::Absolute),          // AD
        Op("LDX", M::Absolute),          // AE
        Undefined,                       // AF
        Op("BCS", M::Relative),          // B0
        Op("LDA", M::IndirectY),         // B1
        Undefined,                       // B2
        Undefined,                       // B3
        Op("LDY", M::ZeroPageX),         // B4
        Op("LDA", M::ZeroPageX),         // B5
        Op("LDX", M::ZeroPageY),         // B6
        Undefined,                       // B7
        Op("CLV", M::Implied),           // B8
        Op("LDA", M::AbsoluteY),         // B9
        Op("TSX", M::Implied),           // BA
        Undefined,                       // BB
        Op("LDY", M::AbsoluteX),         // BC
        Op("LDA", M::AbsoluteX),         // BD
        Op("LDX", M::AbsoluteY),         // BE
        Undefined,                       // BF
        Op("CPY", M::Immediate),         // C0
        Op("CMP", M::IndirectX),         // C1
        Undefined,                       // C2
        Undefined,                       // C3
        Op("CPY", M::ZeroPage),          // C4
        Op("CMP", M::ZeroPage),          // C5
        Op("DEC", M::ZeroPage),          // C6
        Undefined,                       // C7
        Op("INY", M::Implied),           // C8
        Op("CMP", M::Immediate),         // C9
        Op("DEX", M::Implied),           // CA
        Undefined,                       // CB
        Op("CPY", M::Absolute),          // CC
        Op("CMP", M::Absolute),          // CD
        Op("DEC", M::Absolute),          // CE
        Undefined,                       // CF
        Op("BNE", M::Relative),          // D0
        Op("CMP", M::IndirectY),         // D1
        Undefined,                       // D2
        Undefined,                       // D3
        Undefined,                       // D4
        Op("CMP", M::ZeroPageX),         // D5
        Op("DEC", M::ZeroPageX),         // D6
        Undefined,                       // D7
        Op("CLD", M::Implied),           // D8
        Op("CMP", M::AbsoluteY),         // D9
        Undefined,                       // DA
        Undefined,                       // DB
        Undefined,                       // DC
        Op("CMP", M::AbsoluteX),         // DD
        Op("DEC", M::AbsoluteX),         // DE
        Undefined,                       // DF
        Op("CPX", M::Immediate),         // E0
        Op("SBC", M::IndirectX),         // E1
        Undefined,                       // E2
        Undefined,                       // E3
        Op("CPX", M::ZeroPage),          // E4
        Op("SBC", M::ZeroPage),          // E5
        Op("INC", M::ZeroPage),          // E6
        Undefined,                       // E7
        Op("INX", M::Implied),           // E8
        Op("SBC", M::Immediate),         // E9
        Op("NOP", M::Implied),           // EA
        Undefined,                       // EB
        Op("CPX", M::Absolute),          // EC
        Op("SBC", M::Absolute),          // ED
        Op("INC", M::Absolute),          // EE
        Undefined,                       // EF
        Op("BEQ", M::Relative),          // F0
        Op("SBC", M::IndirectY),         // F1
        Undefined,                       // F2
        Undefined,                       // F3
        Undefined,                       // F4
        Op("SBC", M::ZeroPageX),         // F5
        Op("INC", M::ZeroPageX),         // F6
        Undefined,                       // F7
        Op("SED", M::Implied),           // F8
        Op("SBC", M::AbsoluteY),         // F9
        Undefined,                       // FA
        Undefined,                       // FB
        Undefined,                       // FC
        Op("SBC", M::AbsoluteX),         // FD
        Op("INC", M::AbsoluteX),         // FE
        Undefined,                       // FF
    });
}();

static_assert(InstructionTable.size() == OpcodeCount);

// Every row's length is the one its mode gives.
static_assert([] {
    for (const Instruction& row : InstructionTable) {
        if (row.length != LengthOfMode(row.mode)) return false;
    }
    return true;
}());

}  // namespace valtor
