#pragma once
// Field types of the byte records that the settings, the dialogs and the files share:
// a length-prefixed string of at most N characters (N + 1 bytes) and little-endian
// numbers.  Each type is a plain array of bytes, so a record built from them has no
// padding and is, byte for byte, its file and dialog image.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace ide {

// One length byte, then N character bytes (code page 437) of which the first `length`
// count; the bytes behind the text carry no meaning.
template <std::size_t N>
struct FixedString {
    static_assert(N >= 1 && N <= 255, "the length must fit its byte");
    static constexpr std::size_t Capacity = N;

    std::uint8_t length = 0;
    char text[N] = {};

    // The text; a length byte larger than N (possible in a damaged file) reads as N.
    std::string_view View() const { return {text, std::min<std::size_t>(length, N)}; }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return length == 0; }
    std::size_t Size() const { return View().size(); }

    // Stores the text, cut to N characters; false when it had to be cut.
    bool Assign(std::string_view value) {
        const std::size_t n = std::min(value.size(), N);
        std::copy_n(value.data(), n, text);
        std::fill(text + n, text + N, '\0');
        length = static_cast<std::uint8_t>(n);
        return n == value.size();
    }
    FixedString& operator=(std::string_view value) {
        Assign(value);
        return *this;
    }

    friend bool operator==(const FixedString& a, std::string_view b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& out, const FixedString& s) {
        return out << '"' << s.View() << '"';
    }
};

// A little-endian number of Bytes bytes holding T (std::int32_t or std::uint16_t).
template <typename T, std::size_t Bytes>
struct LittleEndian {
    static_assert(sizeof(T) == Bytes);
    std::uint8_t bytes[Bytes] = {};

    constexpr LittleEndian() = default;
    constexpr LittleEndian(T value) { Set(value); }  // NOLINT: reads like the number

    constexpr T Get() const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < Bytes; ++i)
            v |= std::uint32_t{bytes[i]} << (8 * i);
        return static_cast<T>(v);
    }
    constexpr void Set(T value) {
        const auto v = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < Bytes; ++i)
            bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    constexpr operator T() const { return Get(); }  // NOLINT: reads like the number
    constexpr LittleEndian& operator=(T value) {
        Set(value);
        return *this;
    }
    friend std::ostream& operator<<(std::ostream& out, const LittleEndian& n) {
        return out << static_cast<std::int64_t>(n.Get());
    }
};

// A 16-bit word: a number, or a set of check boxes (bit 0 for the first box).
using Word = LittleEndian<std::uint16_t, 2>;
// A 32-bit signed number.
using Int32 = LittleEndian<std::int32_t, 4>;

static_assert(sizeof(FixedString<129>) == 130 && alignof(FixedString<129>) == 1);
static_assert(sizeof(Word) == 2 && alignof(Word) == 1);
static_assert(sizeof(Int32) == 4 && alignof(Int32) == 1);

}  // namespace ide
