#pragma once
// The C64's 64 KiB as the disassembler sees it: the loaded program's bytes from 0801h on,
// zero everywhere else, and the label of every address.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace valtor {

inline constexpr std::uint32_t AddressSpace = 0x10000;
inline constexpr std::uint32_t ImageStart = 0x0801;
inline constexpr std::uint32_t MaxImageBytes = AddressSpace - ImageStart;  // F7FFh = 63487

// The label an address carries: two bits, four addresses to a byte, the lowest address in
// the lowest bits. Packed so tightly that the whole map (16 KiB) stays in the processor's
// first-level cache while the passes look up the addresses operands name, which on
// arbitrary bytes are anywhere.
namespace label_kind {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Code = 1;  // jumped to, called or branched to
inline constexpr std::uint32_t Data = 2;  // read or written
inline constexpr std::uint32_t Bits = 2;
inline constexpr std::uint32_t Mask = 3;
}  // namespace label_kind

// Bytes past the end of memory and of the label map, always zero, so that the passes can
// read an instruction's bytes, or the labels of its three bytes, as one word without
// wrapping the address. For the memory they stand for 0000h and 0001h, which lie below the
// image and are zero too; for the labels, addresses past the image, which are never shown
// with a label.
inline constexpr std::uint32_t TailPadding = 4;

struct MemoryImage {
    std::array<std::uint8_t, AddressSpace + TailPadding> bytes{};
    std::array<std::uint8_t, AddressSpace / 4 + TailPadding> labels{};
    // The first address after the loaded bytes; up to 10000h, so it is wider than an address.
    std::uint32_t imageEnd = ImageStart;

    // Places `program` (at most MaxImageBytes of it) at ImageStart and clears the labels of
    // the loaded range.
    void Load(std::span<const std::uint8_t> program);

    // Where a program is read to in place: from ImageStart up to FFFFh.
    std::span<std::uint8_t> ProgramArea() { return {bytes.data() + ImageStart, MaxImageBytes}; }
    // Takes the first `count` bytes of ProgramArea as the program: clears the memory after
    // them and the labels of the loaded range.
    void SetProgramSize(std::size_t count);

    // Clears the labels outside the loaded range: they have done their part once the first
    // pass is over, and then the second pass needs no range checks.
    void ClearLabelsOutside();

    // The label of `address` (up to 10000h + 15, past FFFFh the padding's none).
    std::uint32_t LabelAt(std::uint32_t address) const {
        return labels[address / 4] >> (label_kind::Bits * (address % 4)) & label_kind::Mask;
    }
    // The labels from `address` (below 10000h) on: that of `address` in the lowest bits, at
    // least the next twelve above it.
    std::uint32_t LabelsFrom(std::uint32_t address) const {
        std::uint32_t word;
        std::memcpy(&word, labels.data() + address / 4, sizeof word);
        return word >> (label_kind::Bits * (address % 4));
    }
    // Gives `address` (below 10000h) the label `kind` unless it has one; 0 changes nothing.
    // No branch: whether an address is labelled already cannot be predicted.
    void Mark(std::uint32_t address, std::uint32_t kind) {
        std::uint8_t& cell = labels[address / 4];
        const std::uint32_t shift = label_kind::Bits * (address % 4);
        const std::uint32_t unlabelled =
            0u - std::uint32_t{(cell >> shift & label_kind::Mask) == 0};
        cell = static_cast<std::uint8_t>(cell | (kind & unlabelled) << shift);
    }
    // Sets the labels of [from, to) to none.
    void ClearLabels(std::uint32_t from, std::uint32_t to);
};

}  // namespace valtor
