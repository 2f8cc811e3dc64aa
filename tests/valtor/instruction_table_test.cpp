// The instruction table against the 6502 instruction set as the processor's programming
// manual lists it: per mnemonic, the opcode of each addressing mode. This list is written
// independently of the table (by mnemonic, not by opcode), so a slip in one shows up.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "valtor/instruction_table.h"

namespace valtor {
namespace {

// imp = implied or accumulator, imm = #, zp, zpx, zpy, abs, abx, aby, ind = (abs),
// izx = (zp,X), izy = (zp),Y, rel = branch.
constexpr const char* DocumentedSet[] = {
    "ADC imm=69 zp=65 zpx=75 abs=6D abx=7D aby=79 izx=61 izy=71",
    "AND imm=29 zp=25 zpx=35 abs=2D abx=3D aby=39 izx=21 izy=31",
    "ASL imp=0A zp=06 zpx=16 abs=0E abx=1E",
    "BCC rel=90",
    "BCS rel=B0",
    "BEQ rel=F0",
    "BMI rel=30",
    "BNE rel=D0",
    "BPL rel=10",
    "BVC rel=50",
    "BVS rel=70",
    "BIT zp=24 abs=2C",
    "BRK imp=00",
    "CLC imp=18",
    "CLD imp=D8",
    "CLI imp=58",
    "CLV imp=B8",
    "CMP imm=C9 zp=C5 zpx=D5 abs=CD abx=DD aby=D9 izx=C1 izy=D1",
    "CPX imm=E0 zp=E4 abs=EC",
    "CPY imm=C0 zp=C4 abs=CC",
    "DEC zp=C6 zpx=D6 abs=CE abx=DE",
    "DEX imp=CA",
    "DEY imp=88",
    "EOR imm=49 zp=45 zpx=55 abs=4D abx=5D aby=59 izx=41 izy=51",
    "INC zp=E6 zpx=F6 abs=EE abx=FE",
    "INX imp=E8",
    "INY imp=C8",
    "JMP abs=4C ind=6C",
    "JSR abs=20",
    "LDA imm=A9 zp=A5 zpx=B5 abs=AD abx=BD aby=B9 izx=A1 izy=B1",
    "LDX imm=A2 zp=A6 zpy=B6 abs=AE aby=BE",
    "LDY imm=A0 zp=A4 zpx=B4 abs=AC abx=BC",
    "LSR imp=4A zp=46 zpx=56 abs=4E abx=5E",
    "NOP imp=EA",
    "ORA imm=09 zp=05 zpx=15 abs=0D abx=1D aby=19 izx=01 izy=11",
    "PHA imp=48",
    "PHP imp=08",
    "PLA imp=68",
    "PLP imp=28",
    "ROL imp=2A zp=26 zpx=36 abs=2E abx=3E",
    "ROR imp=6A zp=66 zpx=76 abs=6E abx=7E",
    "RTI imp=40",
    "RTS imp=60",
    "SBC imm=E9 zp=E5 zpx=F5 abs=ED abx=FD aby=F9 izx=E1 izy=F1",
    "SEC imp=38",
    "SED imp=F8",
    "SEI imp=78",
    "STA zp=85 zpx=95 abs=8D abx=9D aby=99 izx=81 izy=91",
    "STX zp=86 zpy=96 abs=8E",
    "STY zp=84 zpx=94 abs=8C",
    "TAX imp=AA",
    "TAY imp=A8",
    "TSX imp=BA",
    "TXA imp=8A",
    "TXS imp=9A",
    "TYA imp=98",
};

struct DocumentedMode {
    std::uint8_t modeByte;      // as the disassembler's mode byte defines it
    std::uint8_t operandBytes;  // bytes after the opcode
};

// The mode byte of each documented form; JMP and JSR absolute name a code address.
DocumentedMode ModeOf(const std::string& mnemonic, const std::string& form) {
    const bool jump = mnemonic == "JMP" || mnemonic == "JSR";
    static const std::map<std::string, DocumentedMode> forms = {
        {"imp", {0x00, 0}}, {"imm", {0x01, 1}}, {"zp", {0x02, 1}},  {"zpx", {0x22, 1}},
        {"zpy", {0x42, 1}}, {"abs", {0x04, 2}}, {"abx", {0x24, 2}}, {"aby", {0x44, 2}},
        {"ind", {0x0C, 2}}, {"izx", {0x28, 1}}, {"izy", {0x48, 1}}, {"rel", {0x18, 1}},
    };
    DocumentedMode mode = forms.at(form);
    if (jump && form == "abs") mode.modeByte = 0x14;
    return mode;
}

struct DocumentedOpcode {
    std::string mnemonic;
    DocumentedMode mode;
};

std::map<int, DocumentedOpcode> ReadDocumentedSet() {
    std::map<int, DocumentedOpcode> opcodes;
    for (const char* row : DocumentedSet) {
        std::istringstream words(row);
        std::string mnemonic, form;
        words >> mnemonic;
        while (words >> form) {
            const std::size_t eq = form.find('=');
            const int opcode = std::stoi(form.substr(eq + 1), nullptr, 16);
            EXPECT_FALSE(opcodes.contains(opcode)) << "opcode listed twice: " << row;
            opcodes[opcode] = {mnemonic, ModeOf(mnemonic, form.substr(0, eq))};
        }
    }
    return opcodes;
}

TEST(InstructionTable, HoldsExactlyTheDocumentedOpcodes) {
    const std::map<int, DocumentedOpcode> documented = ReadDocumentedSet();
    ASSERT_EQ(documented.size(), 151u);
    ASSERT_EQ(std::size(DocumentedSet), 56u);

    std::set<std::string_view> mnemonics;
    int defined = 0;
    for (int opcode = 0; opcode < 256; ++opcode) {
        SCOPED_TRACE(::testing::Message() << "opcode " << std::hex << opcode);
        const Instruction& row = InstructionTable[opcode];
        const auto it = documented.find(opcode);
        if (it == documented.end()) {
            EXPECT_FALSE(row.Defined()) << row.mnemonic;
            continue;
        }
        ++defined;
        mnemonics.insert(row.mnemonic);
        EXPECT_EQ(row.mnemonic, it->second.mnemonic);
        EXPECT_EQ(ModeByte(row.mode), it->second.mode.modeByte);
        EXPECT_EQ(row.length, 1 + it->second.mode.operandBytes);
    }
    EXPECT_EQ(defined, 151);
    EXPECT_EQ(mnemonics.size(), 56u);
}

}  // namespace
}  // namespace valtor
