#pragma once
// The index list: entries in ascending byte order without duplicates.
//
// Entries are kept as views into large blocks rather than as separate strings, and sorted
// in batches: new entries gather unsorted and are merged in when they have doubled the
// list, so the list never holds more than twice its distinct entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "formatter/text_store.h"

namespace formatter {

class IndexList {
  public:
    void Add(std::string_view entry);
    // The entries, sorted and without duplicates.
    std::span<const std::string_view> Entries();

  private:
    // An entry with its first 32 bytes as four big-endian numbers (zero-filled), which
    // settle nearly every comparison without reaching into the store: entries of one term
    // differ only near their end, and with the usual widths an entry is 32 bytes long.
    static constexpr std::size_t KeyWords = 4;
    static constexpr std::size_t KeyBytes = 8 * KeyWords;
    struct Item {
        std::uint64_t key[KeyWords];
        std::string_view text;
    };
    static Item MakeItem(std::string_view text);
    static bool Less(const Item& a, const Item& b) {
        for (std::size_t k = 0; k < KeyWords; ++k)
            if (a.key[k] != b.key[k]) return a.key[k] < b.key[k];
        // Equal keys: equal first 32 bytes, or a shorter text padded with zeros.
        if (a.text.size() <= KeyBytes || b.text.size() <= KeyBytes)
            return a.text.size() < b.text.size();
        return a.text.substr(KeyBytes) < b.text.substr(KeyBytes);
    }
    static bool Equal(const Item& a, const Item& b) {
        for (std::size_t k = 0; k < KeyWords; ++k)
            if (a.key[k] != b.key[k]) return false;
        return a.text == b.text;
    }

    void Merge();

    TextStore store_;  // the bytes of the entries
    std::vector<Item> items_;
    std::vector<std::string_view> entries_;  // what Entries() hands out
    std::size_t sorted_ = 0;                 // items_[0, sorted_) is sorted and distinct
    std::size_t mergeAt_ = 1024;
};

}  // namespace formatter
