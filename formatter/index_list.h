#pragma once
// The index list: entries in ascending byte order without duplicates.
//
// Entries are kept as views into large blocks rather than as separate strings, and sorted
// in batches: new entries gather unsorted and are merged in when they have doubled the
// list, so the list never holds more than twice its distinct entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace formatter {

class IndexList {
  public:
    void Add(std::string_view entry);
    // The entries, sorted and without duplicates.
    std::span<const std::string_view> Entries();

  private:
    // Owns the bytes of the entries.
    class Store {
      public:
        std::string_view Keep(std::string_view text);
        std::size_t Bytes() const { return bytes_; }

      private:
        static constexpr std::size_t BlockSize = 64 * 1024;
        std::vector<std::unique_ptr<char[]>> blocks_;
        std::size_t used_ = BlockSize;
        std::size_t bytes_ = 0;
    };

    // An entry with its first 8 bytes as a big-endian number, which settles most
    // comparisons without touching the text.
    struct Item {
        std::uint64_t key;
        std::string_view text;
    };
    static Item MakeItem(std::string_view text);
    static bool Less(const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : TextLess(a.text, b.text);
    }
    // Unsigned bytes, position by position; a prefix first. Eight bytes at a time as
    // big-endian numbers: entries of one term differ only near their end. Equal keys mean
    // equal first 8 bytes when both texts have that many.
    static bool TextLess(std::string_view a, std::string_view b) {
        std::size_t common = std::min(a.size(), b.size());
        std::size_t i = common >= 8 ? 8 : 0;
        for (; i + 8 <= common; i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y);
        }
        for (; i < common; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        return a.size() < b.size();
    }

    void Merge();

    Store store_;
    std::vector<Item> items_;
    std::vector<std::string_view> entries_;  // what Entries() hands out
    std::size_t sorted_ = 0;                 // items_[0, sorted_) is sorted and distinct
    std::size_t mergeAt_ = 1024;
};

}  // namespace formatter
