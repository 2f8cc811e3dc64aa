// Both passes on small images: operand texts, labels, address forms and the line layout.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/valtor/disassemble_support.h"
#include "valtor/instruction_table.h"

namespace valtor {
namespace {

using testing::CodeLines;
using testing::Disassemble;

// Holds no line end, so it can be compared with an entry of result.lines as it stands.
const std::string Separator = "; " + std::string(70, '*');

// The operands must point outside the image because an address inside it is printed as a label,
// which would hide the number format under test.
struct ModeCase {
    const char* name;
    std::vector<std::uint8_t> program;  // one instruction at 0801h, operands outside the image
    std::string line;
};

// Eight blanks stand where a label would, and the blank after the mnemonic stays even without an
// operand. Branch operands count from the next instruction, here 0803h: 10h gives 0813h, and 80h,
// being -128, gives 0783h. Zero-page pointers in brackets are printed with four digits, plain
// zero-page addresses with two.
TEST(Listing, OperandTextOfEveryAddressingMode) {
    const ModeCase cases[] = {
        {"implied", {0xE8}, "        INX "},
        {"accumulator", {0x0A}, "        ASL "},
        {"immediate", {0xA9, 0x0F}, "        LDA #$0F"},
        {"zero page", {0xA5, 0xFB}, "        LDA $FB"},
        {"zero page,X", {0xB5, 0x10}, "        LDA $10,X"},
        {"zero page,Y", {0xB6, 0x10}, "        LDX $10,Y"},
        {"absolute", {0x8D, 0x20, 0xD0}, "        STA $D020"},
        {"absolute,X", {0xBD, 0x00, 0x04}, "        LDA $0400,X"},
        {"absolute,Y", {0xB9, 0x00, 0x04}, "        LDA $0400,Y"},
        {"JSR", {0x20, 0xD2, 0xFF}, "        JSR $FFD2"},
        {"JMP absolute", {0x4C, 0xE2, 0xFC}, "        JMP $FCE2"},
        {"branch forward", {0xD0, 0x10}, "        BNE $0813"},
        {"branch backward", {0x10, 0x80}, "        BPL $0783"},
        {"(zero page,X)", {0x81, 0xFB}, "        STA ($00FB,X)"},
        {"(zero page),Y", {0xB1, 0xFB}, "        LDA ($00FB),Y"},
        {"JMP indirect", {0x6C, 0x14, 0x03}, "        JMP ($0314)"},
        {"undefined opcode", {0xFF}, "        BYT $FF"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = Disassemble(c.program);
        // The next line reads entry 0, so a wrong count has to end the test here; the remaining
        // cases are then not run.
        ASSERT_EQ(CodeLines(result).size(), 1u);
        EXPECT_EQ(CodeLines(result)[0], c.line);
    }
}

struct ProgramCase {
    const char* name;
    std::vector<std::uint8_t> program;
    std::vector<std::string> lines;  // separators left out
};

// The first reference to an address fixes its kind: a direct jump or branch gives LOC, a read,
// write or JMP vector gives DAT, and later references reuse that name. With an image of six bytes
// the last address that can have a label is 0806h, and 0807h stays a number. In the first case the
// instruction after BNE is at 0806h, and FDh, or -3, leads back to DEX at 0803h.
TEST(Listing, LabelsAndAddressForms) {
    const ProgramCase cases[] = {
        {"branches backward and forward",
         {0xA2, 0x05, 0xCA, 0xD0, 0xFD, 0xF0, 0x01, 0xEA, 0x60},
         {"        LDX #$05", "LOC0803 DEX ", "        BNE LOC0803", "        BEQ LOC0809",
          "        NOP ", "LOC0809 RTS "}},
        {"data label on an indexed operand and its definition",
         {0xBD, 0x06, 0x08, 0x60, 0xEA, 0x02},
         {"        LDA DAT0806,X", "        RTS ", "        NOP ", "DAT0806 BYT $02"}},
        {"JMP vector inside the image",
         {0x6C, 0x05, 0x08, 0xEA, 0x34, 0x12},
         {"        JMP (DAT0805)", "        NOP ", "DAT0805 BYT $34", "        BYT $12"}},
        {"JSR and JMP targets inside the image",
         {0x20, 0x07, 0x08, 0x4C, 0x08, 0x08, 0xEA, 0xEA, 0x60},
         {"        JSR LOC0807", "        JMP LOC0808", "LOC0807 NOP ", "LOC0808 NOP ",
          "        RTS "}},
        {"read first, jumped to later: stays data",
         {0xAD, 0x07, 0x08, 0x4C, 0x07, 0x08, 0x60},
         {"        LDA DAT0807", "        JMP DAT0807", "DAT0807 RTS "}},
        {"jumped to first, read later: stays code",
         {0x4C, 0x07, 0x08, 0xAD, 0x07, 0x08, 0x60},
         {"        JMP LOC0807", "        LDA LOC0807", "LOC0807 RTS "}},
        {"branched to first, written later: stays code",
         {0xF0, 0x02, 0xEA, 0xEA, 0x8D, 0x05, 0x08},
         {"        BEQ LOC0805", "        NOP ", "        NOP ", "LOC0805 STA LOC0805"}},
        {"label on the second byte of an instruction",
         {0xAD, 0x00, 0x09, 0x4C, 0x02, 0x08},
         {"LOC0802 LDA $0900", "        JMP LOC0802"}},
        {"second byte's label is never defined when the first byte has one",
         {0xAD, 0x00, 0x09, 0x4C, 0x01, 0x08, 0x4C, 0x02, 0x08},
         {"LOC0801 LDA $0900", "        JMP LOC0801", "        JMP LOC0802"}},
        {"addresses just below and at the image's end are numbers",
         {0xAD, 0x00, 0x08, 0x4C, 0x07, 0x08},
         {"        LDA $0800", "        JMP $0807"}},
        {"zero-page pointers are never labels",
         {0x85, 0xFB, 0x91, 0xFB, 0xA1, 0xFB},
         {"        STA $FB", "        STA ($00FB),Y", "        LDA ($00FB,X)"}},
        {"missing operand bytes read as zero", {0xEA, 0xAD}, {"        NOP ", "        LDA $0000"}},
        {"a label past the end is not shown on the last line",
         {0x20, 0x05, 0x08, 0xAD},
         {"        JSR $0805", "        LDA $0000"}},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeLines(Disassemble(c.program)), c.lines);
    }
}

// Works on the raw text, so it also pins the \r\n after both lines.
TEST(Listing, SingleRtsIsOneLineAndTheSeparator) {
    const auto result = Disassemble({0x60});
    EXPECT_EQ(result.listing, "        RTS \r\n" + Separator + "\r\n");
}

TEST(Listing, SeparatorFollowsBrkAndRtsOnly) {
    // BRK, RTI, RTS, JMP: only BRK and RTS end a block.
    const auto result = Disassemble({0x00, 0x40, 0x60, 0x4C, 0xE2, 0xFC});
    const std::vector<std::string> expected = {"        BRK ", Separator, "        RTI ",
                                               "        RTS ", Separator, "        JMP $FCE2"};
    EXPECT_EQ(result.lines, expected);
    // JMP gets no separator, so here the final line end has to come from the instruction line
    // itself.
    EXPECT_EQ(result.listing.substr(result.listing.size() - 2), "\r\n");
}

// With no bytes there is no instruction line, and the run ends before the 128th step, where the
// first progress line is due.
TEST(Listing, EmptyImageWritesNothing) {
    const auto result = Disassemble({});
    EXPECT_EQ(result.listing, "");
    EXPECT_EQ(result.console, "");
}

// Undefined opcodes take no operand bytes, so a program made only of them gives as many lines as
// it has bytes. If one swallowed its neighbour, the line count would fall short.
TEST(Listing, EveryUndefinedOpcodeIsOneByteOfData) {
    std::vector<std::uint8_t> program;
    for (int opcode = 0; opcode < 256; ++opcode) {
        if (!InstructionTable[opcode].Defined()) program.push_back(static_cast<uint8_t>(opcode));
    }
    ASSERT_EQ(program.size(), 105u);
    const auto lines = CodeLines(Disassemble(program));
    ASSERT_EQ(lines.size(), program.size());
    for (std::size_t i = 0; i < program.size(); ++i) {
        char expected[20];
        std::snprintf(expected, sizeof expected, "        BYT $%02X", program[i]);
        EXPECT_EQ(lines[i], expected);
    }
}

TEST(Listing, DecodingStaysInStepThroughEveryDocumentedOpcode) {
    // Each opcode followed by its operand bytes as NOP opcodes: a wrong length would make
    // a NOP line appear or an instruction vanish.
    std::vector<std::uint8_t> program;
    std::vector<std::string_view> mnemonics;
    for (int opcode = 0; opcode < 256; ++opcode) {
        const Instruction& row = InstructionTable[opcode];
        if (!row.Defined()) continue;
        program.push_back(static_cast<uint8_t>(opcode));
        program.insert(program.end(), row.length - 1u, 0xEA);
        mnemonics.push_back(row.mnemonic);
    }
    const auto lines = CodeLines(Disassemble(program));
    ASSERT_EQ(lines.size(), 151u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // Starts after the eight label columns, since some lines do carry a label: EAh as a branch
        // operand means 22 bytes back, which for later branches lies inside the image.
        EXPECT_EQ(lines[i].substr(8, 4), std::string(mnemonics[i]) + " ");
    }
}

TEST(Listing, FullImageWrapsAtTheTopOfMemory) {
    // 63487 bytes fill memory up to FFFFh; the JSR there reads its operand from 0000h on.
    std::vector<std::uint8_t> program(MaxImageBytes, 0xEA);
    // Indices are addresses less ImageStart: FFFCh - 0801h is F7FBh, the fourth byte from the end.
    program[0xFFFC - ImageStart] = 0xD0;  // BNE +10h from FFFEh wraps to 000Eh
    program[0xFFFD - ImageStart] = 0x10;
    program[0xFFFE - ImageStart] = 0xEA;
    program[0xFFFF - ImageStart] = 0x20;
    const auto lines = CodeLines(Disassemble(program));
    // BNE takes two bytes and gives one line, hence one line fewer than bytes. JSR uses up only
    // the last image byte, because its operand lies beyond the image, at 0000h and 0001h, which
    // read as zero.
    ASSERT_EQ(lines.size(), MaxImageBytes - 1u);
    EXPECT_EQ(lines[lines.size() - 3], "        BNE $000E");
    EXPECT_EQ(lines[lines.size() - 2], "        NOP ");
    EXPECT_EQ(lines[lines.size() - 1], "        JSR $0000");
}

}  // namespace
}  // namespace valtor
