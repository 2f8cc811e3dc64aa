#pragma once
// A plain model of valtor's listing, written without the second pass's word tricks:
// decoding by table row and mode, one std::string per line.  The listing tests and the
// listing's fuzz target compare the real listing with it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "valtor/instruction_table.h"

namespace valtor::testing {

struct ModelInstruction {
    const Instruction* row;  // nullptr for "BYT"
    unsigned length;
    unsigned operand;
};

inline ModelInstruction DecodeModel(const std::array<std::uint8_t, 0x10000>& memory, unsigned at) {
    const Instruction& row = InstructionTable[memory[at]];
    if (!row.Defined()) return {nullptr, 1, memory[at]};
    const unsigned low = memory[(at + 1) & 0xFFFF];
    const unsigned high = memory[(at + 2) & 0xFFFF];
    unsigned operand = 0;
    if (row.mode == AddressingMode::Relative) {
        operand = (at + 2 + static_cast<unsigned>(static_cast<std::int8_t>(low))) & 0xFFFF;
    } else if (row.length == 2) {
        operand = low;
    } else if (row.length == 3) {
        operand = low | high << 8;
    }
    return {&row, row.length, operand};
}

inline std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

inline std::string ModelListing(const std::vector<std::uint8_t>& program) {
    std::array<std::uint8_t, 0x10000> memory{};
    std::array<char, 0x10000> label{};  // 'C', 'D' or 0
    const unsigned start = 0x0801;
    const unsigned end = start + static_cast<unsigned>(program.size());
    for (std::size_t i = 0; i < program.size(); ++i)
        memory[start + i] = program[i];

    for (unsigned at = start; at < end;) {
        const ModelInstruction in = DecodeModel(memory, at);
        if (in.row != nullptr && in.row->mode != AddressingMode::Immediate) {
            const bool code = in.row->mode == AddressingMode::CodeAbsolute ||
                              in.row->mode == AddressingMode::Relative;
            const bool memoryOperand = in.row->mode != AddressingMode::Implied;
            if (label[in.operand] == 0 && (code || memoryOperand)) {
                label[in.operand] = code ? 'C' : 'D';
            }
        }
        at += in.length;
    }

    const auto shown = [&](unsigned address) -> char {
        return address >= start && address < end ? label[address] : char{0};
    };
    const auto addressForm = [&](unsigned address) {
        const char kind = shown(address);
        return std::string(kind == 'C' ? "LOC" : kind == 'D' ? "DAT" : "$") + Hex(address, 4);
    };
    std::string listing;
    for (unsigned at = start; at < end;) {
        const ModelInstruction in = DecodeModel(memory, at);
        std::string line;
        for (unsigned i = 0; i < in.length && line.empty(); ++i) {
            if (const char kind = shown(at + i))
                line = (kind == 'C' ? "LOC" : "DAT") + Hex(at + i, 4);
        }
        line.resize(8, ' ');
        if (in.row == nullptr) {
            line += "BYT $" + Hex(in.operand, 2);
        } else {
            line += std::string(in.row->mnemonic) + " ";
            const std::string hex2 = Hex(in.operand, 2);
            switch (in.row->mode) {
                case AddressingMode::Implied:
                    break;
                case AddressingMode::Immediate:
                    line += "#$" + hex2;
                    break;
                case AddressingMode::ZeroPage:
                    line += "$" + hex2;
                    break;
                case AddressingMode::ZeroPageX:
                    line += "$" + hex2 + ",X";
                    break;
                case AddressingMode::ZeroPageY:
                    line += "$" + hex2 + ",Y";
                    break;
                case AddressingMode::Absolute:
                case AddressingMode::CodeAbsolute:
                case AddressingMode::Relative:
                    line += addressForm(in.operand);
                    break;
                case AddressingMode::AbsoluteX:
                    line += addressForm(in.operand) + ",X";
                    break;
                case AddressingMode::AbsoluteY:
                    line += addressForm(in.operand) + ",Y";
                    break;
                case AddressingMode::IndirectX:
                    line += "(" + addressForm(in.operand) + ",X)";
                    break;
                case AddressingMode::IndirectY:
                    line += "(" + addressForm(in.operand) + "),Y";
                    break;
                case AddressingMode::AbsoluteIndirect:
                    line += "(" + addressForm(in.operand) + ")";
                    break;
            }
        }
        listing += line + "\r\n";
        const std::uint8_t opcode = memory[at];
        if (in.row != nullptr && (opcode == 0x00 || opcode == 0x60)) {
            listing += "; " + std::string(70, '*') + "\r\n";
        }
        at += in.length;
    }
    return listing;
}

}  // namespace valtor::testing
