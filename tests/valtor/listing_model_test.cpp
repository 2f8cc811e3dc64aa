// The listing against a plain model of the rules, written for this test without the
// second pass's word tricks: decoding by table row and mode, one std::string per line.
// Images of every kind of byte mix, so that each label, operand form, line end and the
// end of memory meet the fast formatter in many combinations.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/valtor/disassemble_support.h"
#include "valtor/instruction_table.h"

namespace valtor {
namespace {

struct ModelInstruction {
    const Instruction* row;  // nullptr for "BYT"
    unsigned length;
    unsigned operand;
};

ModelInstruction DecodeModel(const std::array<std::uint8_t, 0x10000>& memory, unsigned at) {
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

std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string ModelListing(const std::vector<std::uint8_t>& program) {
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

// Instructions that name addresses from 0801h on (`span` of them; by default up to a few
// past the program's end), so that most lines carry labels, mixed with single random bytes.
std::vector<std::uint8_t> LabelHeavy(std::size_t size, std::mt19937& random, std::size_t span = 0) {
    if (span == 0) span = size + 3;
    std::vector<std::uint8_t> program;
    while (program.size() < size) {
        const unsigned target = 0x0801 + static_cast<unsigned>(random() % span);
        const auto low = static_cast<std::uint8_t>(target);
        const auto high = static_cast<std::uint8_t>(target >> 8);
        switch (random() % 7) {
            case 0:
                program.insert(program.end(), {0x20, low, high});
                break;  // JSR
            case 1:
                program.insert(program.end(), {0xBD, low, high});
                break;  // LDA abs,X
            case 2:
                program.insert(program.end(), {0x6C, low, high});
                break;  // JMP (abs)
            case 3:
                program.insert(program.end(), {0xD0, static_cast<std::uint8_t>(random())});
                break;
            case 4:
                program.push_back(0x60);
                break;  // RTS
            default:
                program.push_back(static_cast<std::uint8_t>(random()));
                break;
        }
    }
    program.resize(size);
    return program;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
    std::vector<std::uint8_t> program(size);
    for (std::uint8_t& b : program)
        b = static_cast<std::uint8_t>(random());
    return program;
}

TEST(ListingModel, MatchesThePlainModelOnVariedImages) {
    std::mt19937 random(6510);
    struct Image {
        std::string name;
        std::vector<std::uint8_t> program;
    };
    std::vector<Image> images = {
        {"empty", {}},
        {"full image of random bytes", RandomBytes(MaxImageBytes, random)},
        {"full image of label-heavy code", LabelHeavy(MaxImageBytes, random)},
    };
    for (std::size_t size : {1, 2, 3, 4, 7, 100, 255, 4096, 40000}) {
        images.push_back({"random, " + std::to_string(size), RandomBytes(size, random)});
        images.push_back({"label-heavy, " + std::to_string(size), LabelHeavy(size, random)});
    }
    for (int opcode = 0; opcode < 256; ++opcode) {
        // Every opcode as the last byte, its operand missing, after code that names the
        // two addresses after it, past the image's end.
        std::vector<std::uint8_t> program = {0x20, 0x0C, 0x08, 0xAD, 0x0D,
                                             0x08, 0xEA, 0xEA, 0xEA, 0xEA};
        program.push_back(static_cast<std::uint8_t>(opcode));
        images.push_back({"last byte " + Hex(static_cast<unsigned>(opcode), 2), program});
    }
    // At the top of memory operands wrap to 0000h: an opcode of each length and operand
    // form, and an undefined one, at FFFFh, and the three-byte ones at FFFEh too, after code
    // that names the addresses after them (0000h and 0001h by zero-page stores, which a
    // wrapping look at the labels would show).
    const std::vector<int> representatives = {0x02, 0x60, 0xEA, 0xA9, 0xA5, 0xD0,
                                              0xB1, 0xAD, 0x20, 0x6C, 0xBD};
    for (int opcode : representatives) {
        for (std::size_t fromEnd : {1, 2}) {
            if (fromEnd == 2 && InstructionTable[opcode].length != 3) continue;
            std::vector<std::uint8_t> top = LabelHeavy(MaxImageBytes, random, MaxImageBytes - 8);
            top.insert(top.begin(), {0x85, 0x00, 0x85, 0x01});
            if (fromEnd == 2) top.insert(top.begin(), {0xAD, 0xFF, 0xFF});
            top.resize(MaxImageBytes, 0xEA);
            top[MaxImageBytes - 4] = 0xEA;  // so that the walk meets the last bytes in step
            top[MaxImageBytes - 3] = 0xEA;
            top[MaxImageBytes - 2] = 0xEA;
            top[MaxImageBytes - fromEnd] = static_cast<std::uint8_t>(opcode);
            images.push_back({"opcode " + Hex(static_cast<unsigned>(opcode), 2) + " at " +
                                  Hex(0x10000 - static_cast<unsigned>(fromEnd), 4),
                              top});
        }
    }
    for (const Image& image : images) {
        SCOPED_TRACE(image.name);
        const std::string listing = testing::Disassemble(image.program).listing;
        const std::string model = ModelListing(image.program);
        ASSERT_EQ(listing.size(), model.size());
        // The first differing line, not a megabyte of text, when they differ.
        const auto [ours, theirs] = std::mismatch(listing.begin(), listing.end(), model.begin());
        if (ours != listing.end()) {
            const auto at = static_cast<std::size_t>(ours - listing.begin());
            const std::size_t from =
                listing.rfind('\n', at) == std::string::npos ? 0 : listing.rfind('\n', at) + 1;
            FAIL() << "listing: " << listing.substr(from, 40)
                   << "\nmodel:   " << model.substr(from, 40);
        }
    }
}

}  // namespace
}  // namespace valtor
