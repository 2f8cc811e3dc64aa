#pragma once
// The mark at the start of the IDE's own files ("vorn.cfg" and project files): the
// signature text as a length-prefixed string at offset 0, then a version byte.  A file is
// read only when both are exactly what this program writes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ide {

struct FileSignature {
    std::string_view text;
    std::uint8_t version;

    constexpr std::size_t VersionOffset() const { return 1 + text.size(); }
    // The bytes the mark takes: the length byte, the text and the version.
    constexpr std::size_t Size() const { return VersionOffset() + 1; }

    // Whether the bytes begin with the mark (false when they are too few to hold it).
    bool HeldBy(std::span<const std::uint8_t> bytes) const {
        if (bytes.size() < Size()) return false;
        if (bytes[0] != text.size()) return false;
        if (!std::equal(text.begin(), text.end(), bytes.begin() + 1)) return false;
        return bytes[VersionOffset()] == version;
    }
    // Writes the mark at the start of the bytes, which must be at least Size() long.
    void WriteTo(std::span<std::uint8_t> bytes) const {
        bytes[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), bytes.begin() + 1);
        bytes[VersionOffset()] = version;
    }
};

}  // namespace ide
