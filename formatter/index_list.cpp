#include "formatter/index_list.h"

#include <algorithm>
#include <cstring>

namespace formatter {

std::string_view IndexList::Store::Keep(std::string_view text) {
    if (blocks_.empty() || BlockSize - used_ < text.size()) {
        blocks_.push_back(std::make_unique<char[]>(std::max(BlockSize, text.size())));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    bytes_ += text.size();
    return {at, text.size()};
}

void IndexList::Add(std::string_view entry) {
    entries_.push_back(store_.Keep(entry));
    if (entries_.size() >= mergeAt_) Merge();
}

void IndexList::Merge() {
    // std::string_view compares like memcmp: unsigned bytes, a prefix first.
    auto middle = entries_.begin() + std::ptrdiff_t(sorted_);
    std::sort(middle, entries_.end());
    std::inplace_merge(entries_.begin(), middle, entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    sorted_ = entries_.size();
    // Duplicates dropped here still hold bytes in the store; move the survivors to a fresh
    // store once that waste outgrows them.
    std::size_t liveBytes = 0;
    for (std::string_view e : entries_)
        liveBytes += e.size();
    if (store_.Bytes() > 2 * liveBytes + 64 * 1024) {
        Store fresh;
        for (std::string_view& e : entries_)
            e = fresh.Keep(e);
        store_ = std::move(fresh);
    }
    mergeAt_ = std::max<std::size_t>(1024, entries_.size() * 2);
}

std::span<const std::string_view> IndexList::Entries() {
    if (sorted_ != entries_.size()) Merge();
    return entries_;
}

}  // namespace formatter
