#pragma once
// The C64's 64 KiB as the disassembler sees it: the loaded program's bytes from 0801h on,
// zero everywhere else, and one label flag byte per address.

#include <array>
#include <cstdint>
#include <span>

namespace valtor {

inline constexpr std::uint32_t AddressSpace = 0x10000;
inline constexpr std::uint32_t ImageStart = 0x0801;
inline constexpr std::uint32_t MaxImageBytes = AddressSpace - ImageStart;  // F7FFh = 63487

namespace label_flag {
inline constexpr std::uint8_t Code = 0x10;  // jumped to, called or branched to
inline constexpr std::uint8_t Data = 0x20;  // read or written
}  // namespace label_flag

// Bytes past FFFFh, always zero, so that the passes can read an instruction's operand
// bytes, or the flags of its three bytes, as one word without wrapping the address. For
// the memory they stand for 0000h and 0001h, which lie below the image and are zero too;
// for the flags, addresses past the image, which are never shown with a label.
inline constexpr std::uint32_t TailPadding = 4;

struct MemoryImage {
    std::array<std::uint8_t, AddressSpace + TailPadding> bytes{};
    std::array<std::uint8_t, AddressSpace + TailPadding> labels{};
    // The first address after the loaded bytes; up to 10000h, so it is wider than an address.
    std::uint32_t imageEnd = ImageStart;

    // Places `program` (at most MaxImageBytes of it) at ImageStart and clears the label
    // flags of the loaded range.
    void Load(std::span<const std::uint8_t> program);

    // Where a program is read to in place: from ImageStart up to FFFFh.
    std::span<std::uint8_t> ProgramArea() { return {bytes.data() + ImageStart, MaxImageBytes}; }
    // Takes the first `count` bytes of ProgramArea as the program: clears the memory after
    // them and the label flags of the loaded range.
    void SetProgramSize(std::size_t count);

    // Clears the label flags outside the loaded range: they have done their part once the
    // first pass is over, and then the second pass needs no range checks.
    void ClearLabelsOutside();

    // The byte at `address`, which wraps at 10000h like the CPU's address bus.
    std::uint8_t ByteAt(std::uint32_t address) const { return bytes[address & 0xFFFF]; }

    bool InImage(std::uint32_t address) const {
        return address >= ImageStart && address < imageEnd;
    }
};

}  // namespace valtor
