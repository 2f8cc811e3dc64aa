/*
 * Collects texts and hands them out sorted and distinct, putting off the sorting until enough have
 * gathered or the list is asked for. Each item pairs a numeric key with a view into the store, so
 * sorting moves items, not text bytes. Merging restores the order and may also rewrite the store.
 */
#include "formatter/index_list.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace formatter {

IndexList::Item IndexList::MakeItem(std::string_view text) {
    Item item{{}, text};
    unsigned char head[KeyBytes] = {};
    if (!text.empty()) std::memcpy(head, text.data(), std::min(text.size(), KeyBytes));
    for (std::size_t k = 0; k < KeyWords; ++k) {
        std::uint64_t word;
        std::memcpy(&word, head + 8 * k, 8);
        // With the first byte as the highest, comparing words as numbers gives byte order: "ab"
        // before "b".
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        item.key[k] = word;
    }
    return item;
}

void IndexList::Add(std::string_view entry) {
    items_.push_back(MakeItem(store_.Keep(entry)));
    if (items_.size() >= mergeAt_) Merge();
}

void IndexList::Merge() {
    // Unsigned bytes, position by position; a prefix sorts first (as std::string_view does).
    auto middle = items_.begin() + std::ptrdiff_t(sorted_);
    auto less = [](const Item& x, const Item& y) { return Less(x, y); };  // inlined
    std::sort(middle, items_.end(), less);
    std::inplace_merge(items_.begin(), middle, items_.end(), less);
    // Only neighbours are compared, so this relies on the merge having brought equal entries
    // together.
    items_.erase(std::unique(items_.begin(), items_.end(), Equal), items_.end());
    sorted_ = items_.size();
    // Duplicates dropped here still hold bytes in the store; move the survivors to a fresh
    // store once that waste outgrows them.
    std::size_t liveBytes = 0;
    for (const Item& item : items_)
        liveBytes += item.text.size();
    if (store_.Bytes() > 2 * liveBytes + 64 * 1024) {
        TextStore fresh;
        for (Item& item : items_)
            item.text = fresh.Keep(item.text);
        // The old store goes only after every view has been copied out of it.
        store_ = std::move(fresh);
    }
    // With 3000 survivors the next merge waits for 6000 items.
    mergeAt_ = std::max<std::size_t>(1024, items_.size() * 2);
}

std::span<const std::string_view> IndexList::Entries() {
    if (sorted_ != items_.size() || entries_.size() != items_.size()) {
        Merge();
        entries_.clear();
        for (const Item& item : items_)
            entries_.push_back(item.text);
    }
    return entries_;
}

}  // namespace formatter
