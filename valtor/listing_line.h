#pragma once
// The second pass's text: one source line per instruction, with its label and operand.
//
//   LOC0810 LDA #$00
//           STA DAT0900,X
//           RTS
//   ; ******...
//
// A line is the label column, eight characters stored as one word, then the rest of the
// line from a template chosen by the opcode and, for an address operand, by the kind of
// label the address has: 16 characters stored whole, with the operand's digits stored over
// their place. Choices are made by table look-ups, not by branching, because on arbitrary
// bytes (data read as instructions) no branch on the addressing mode or on a label could be
// predicted. Defined here so that the second pass's loop inlines it.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "valtor/line_format.h"
#include "valtor/memory_image.h"

namespace valtor {

static_assert(std::endian::native == std::endian::little);

inline constexpr std::size_t SeparatorStars = 70;

// Room PutListingLine needs after `out`: the longest line (8 + 4 + 9 characters and CR LF)
// and its separator (2 + 70 + 2), with slack for the whole pieces it stores.
inline constexpr std::size_t MaxLineBytes = 128;

namespace listing_line_detail {

// Two hex digits of every byte value, the high digit first in the text.
inline constexpr auto Hex2 = [] {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::array<std::uint16_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value)
        table[value] = static_cast<std::uint16_t>(Digits[value >> 4] | Digits[value & 0xF] << 8);
    return table;
}();

// Four hex digits as four characters, the first in the lowest byte.
inline std::uint64_t Hex4(std::uint32_t address) {
    return Hex2[(address >> 8) & 0xFF] | std::uint64_t{Hex2[address & 0xFF]} << 16;
}

constexpr std::uint64_t Text(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return word;
}

// The label column for the labels of an instruction's three bytes (two bits each, the
// first lowest): the first byte that has a label gives it. `text` is the column without
// the digits, `digitMask` keeps the four digits of the byte's address shifted to characters
// 3 to 6, and `offset` says which byte it is (3 and blanks for none).
struct alignas(32) LabelColumn {
    std::uint64_t text = Text("        ");
    std::uint64_t digitMask = 0;
    std::uint32_t offset = 3;
};
static_assert(label_kind::None == 0 && label_kind::Code == 1 && label_kind::Data == 2);
inline constexpr auto LabelColumns = [] {
    std::array<LabelColumn, 64> table{};
    for (std::uint32_t labels = 0; labels < table.size(); ++labels) {
        for (std::uint32_t i = 3; i-- > 0;) {
            const std::uint32_t kind = labels >> (label_kind::Bits * i) & label_kind::Mask;
            if (kind == label_kind::None) continue;
            const std::uint64_t prefix = kind == label_kind::Code ? Text("LOC") : Text("DAT");
            table[labels] = {prefix | Text(" ") << 56, 0x00FFFFFFFF000000, i};
        }
    }
    return table;
}();

// The line after the label column: mnemonic, blank, operand and CR LF, with the operand's
// digits as placeholders. The digits are stored as four characters at digitsAt: all four
// of an address, or for two digits the low byte's two followed by the two template
// characters after them (`follow`, in the word's upper half). Without an operand they go
// just past the line's end, where the next line overwrites them.
struct alignas(32) LineTemplate {
    std::array<char, 16> text{};
    std::uint32_t follow = 0;
    std::uint8_t size = 0;
    std::uint8_t digitsAt = 0;
    std::uint8_t digitShift = 0;  // 16 for two digits, 0 for four
};

constexpr LineTemplate MakeTemplate(const LineFormat& format, std::string_view addressPrefix) {
    LineTemplate line;
    std::size_t size = 0;
    const auto append = [&](std::string_view part) {
        for (char c : part)
            line.text[size++] = c;
    };
    append({format.head.data(), format.headSize});
    append(addressPrefix);
    line.digitsAt = static_cast<std::uint8_t>(size);
    if (format.text == OperandText::Hex2) {
        append("00");
        line.digitShift = 16;
        line.follow = static_cast<std::uint32_t>(Text({format.tail.data(), 2})) << 16;
    } else if (format.text == OperandText::Address) {
        append("0000");
    }
    append({format.tail.data(), format.tailSize});
    line.size = static_cast<std::uint8_t>(size);
    if (format.text == OperandText::None) line.digitsAt = line.size;
    return line;
}

// One template for each opcode, and for each opcode whose operand may be a label two more,
// for an address with a code label and with a data label: firstTemplate + label kind.
inline constexpr std::size_t TemplateCount = [] {
    std::size_t count = 0;
    for (const LineFormat& format : LineFormats)
        count += MayBeLabel(format) ? 3 : 1;
    return count;
}();

inline constexpr auto Templates = [] {
    std::array<LineTemplate, TemplateCount> templates{};
    for (const LineFormat& format : LineFormats) {
        std::size_t next = format.firstTemplate;
        if (MayBeLabel(format)) {
            templates[next++] = MakeTemplate(format, "$");
            templates[next++] = MakeTemplate(format, "LOC");
            templates[next++] = MakeTemplate(format, "DAT");
        } else {
            templates[next++] =
                MakeTemplate(format, format.text == OperandText::Address ? "$" : "");
        }
    }
    return templates;
}();

// Every template fits its 16 characters, and the digits go inside it or just past it.
static_assert([] {
    for (const LineTemplate& row : Templates) {
        if (row.size > row.text.size() || row.digitsAt > row.size) return false;
    }
    return true;
}());

inline constexpr auto SeparatorLine = [] {
    std::array<char, 2 + SeparatorStars + 2> line{};
    line[0] = ';';
    line[1] = ' ';
    for (std::size_t i = 0; i < SeparatorStars; ++i)
        line[2 + i] = '*';
    line[2 + SeparatorStars] = '\r';
    line[3 + SeparatorStars] = '\n';
    return line;
}();

}  // namespace listing_line_detail

// Writes the line of the instruction at `address` (below the image's end), `opcode`, and the
// separator line after BRK and RTS, at `out`; each line ends with CR LF. Answers the end
// of what it wrote. The bytes up to MaxLineBytes past `out` may be overwritten. The image's
// labels outside the loaded range must be clear (MemoryImage::ClearLabelsOutside).
inline char* PutListingLine(const MemoryImage& image, std::uint32_t address, std::uint8_t opcode,
                            char* out) {
    using namespace listing_line_detail;
    const LineFormat& format = LineFormats[opcode];

    // The label: that of the first of the instruction's bytes that carries one. Bytes past
    // the image's end have none, so an address that never gets a line of its own is never
    // given as a line's label.
    const LabelColumn& column = LabelColumns[image.LabelsFrom(address) & format.ownLabels];
    const std::uint64_t labelText =
        column.text | (Hex4(address + column.offset) << 24 & column.digitMask);
    std::memcpy(out, &labelText, sizeof labelText);

    // The operand: an address inside the image with a label is written as the label, every
    // other address as "$" and four hex digits. Only an operand that may be a label can
    // have flags set: the others are below 100h, outside the image.
    const std::uint32_t operand = OperandOf(image, address, format);
    const LineTemplate& line = Templates[format.firstTemplate + image.LabelAt(operand)];
    std::memcpy(out + 8, line.text.data(), line.text.size());
    const auto digits = static_cast<std::uint32_t>(Hex4(operand) >> line.digitShift) | line.follow;
    std::memcpy(out + 8 + line.digitsAt, &digits, sizeof digits);
    out += 8 + line.size;

    if (format.separator) {
        std::memcpy(out, SeparatorLine.data(), SeparatorLine.size());
        out += SeparatorLine.size();
    }
    return out;
}

}  // namespace valtor
