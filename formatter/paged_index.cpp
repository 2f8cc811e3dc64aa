#include "formatter/paged_index.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"
#include "formatter/layout.h"

namespace formatter {

namespace {

constexpr std::size_t HeadBlockSize = 64 * 1024;
constexpr std::size_t MaxPageDigits = 19;  // of a positive 64-bit number

std::size_t DigitCount(std::int64_t page) {
    std::size_t digits = 1;
    for (std::int64_t rest = page; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

// Page numbers in the byte order of their texts, right-aligned in 4 columns: below 1000
// they begin with a blank and come first, in numeric order; from 1000 on the digits
// compare as texts ("10000" before "1001"), which is how the number scaled to 19 digits
// compares, the shorter text first where those are equal ("1000" before "10000").
struct PageKey {
    std::uint64_t scaled;
    std::uint8_t digits;
    std::int64_t page;
};

PageKey MakePageKey(std::int64_t page) {
    if (page < 1000) return {std::uint64_t(page), 0, page};
    const std::size_t digits = DigitCount(page);
    std::uint64_t scaled = std::uint64_t(page);
    for (std::size_t k = digits; k < MaxPageDigits; ++k)
        scaled *= 10;
    return {scaled, std::uint8_t(digits), page};
}

bool PageKeyLess(const PageKey& a, const PageKey& b) {
    const bool aShort = a.digits == 0, bShort = b.digits == 0;
    if (aShort != bShort) return aShort;
    if (a.scaled != b.scaled) return a.scaled < b.scaled;
    return a.digits < b.digits;
}

}  // namespace

PagedIndex::PagedIndex(const FormatterOptions& options)
    : options_(options), oneWidth_(IndexHeadsHaveOneWidth(options)) {}

std::string_view PagedIndex::KeepHead(std::string_view text) {
    if (headBlocks_.empty() || HeadBlockSize - headBlockUsed_ < text.size()) {
        headBlocks_.push_back(std::make_unique<char[]>(std::max(HeadBlockSize, text.size())));
        headBlockUsed_ = 0;
    }
    char* at = headBlocks_.back().get() + headBlockUsed_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    headBlockUsed_ += text.size();
    return {at, text.size()};
}

void PagedIndex::Add(std::string_view term, std::int64_t page) {
    BuildIndexHead(head_, term, options_);
    auto found = headAt_.find(head_);
    std::size_t at;
    if (found != headAt_.end()) {
        at = found->second;
    } else {
        at = heads_.size();
        heads_.push_back({KeepHead(head_), {}});
        headAt_.emplace(heads_.back().text, at);
    }
    std::vector<std::int64_t>& pages = heads_[at].pages;
    // A term named twice on a page makes one entry.
    if (pages.empty() || pages.back() != page) pages.push_back(page);
    if (page < 1) ordered_ = false;
    changed_ = true;
}

std::span<const std::string_view> PagedIndex::SortedWhole() {
    whole_ = IndexList();
    std::string entry;
    for (const Head& head : heads_) {
        for (std::int64_t page : head.pages) {
            entry.assign(head.text);
            AppendPageNumber(entry, page);
            if (entry.size() > common::MaxTextLength) entry.resize(common::MaxTextLength);
            whole_.Add(entry);
        }
    }
    return whole_.Entries();
}

std::span<const std::string_view> PagedIndex::Entries() {
    if (!changed_) return entries_;
    changed_ = false;
    entries_.clear();
    text_.clear();
    if (!oneWidth_ || !ordered_) {
        std::span<const std::string_view> whole = SortedWhole();
        entries_.assign(whole.begin(), whole.end());
        return entries_;
    }
    // Heads of one width: an entry's head decides before its page number does.
    std::vector<const Head*> order;
    order.reserve(heads_.size());
    for (const Head& head : heads_)
        order.push_back(&head);
    std::sort(order.begin(), order.end(),
              [](const Head* a, const Head* b) { return a->text < b->text; });

    std::vector<std::vector<PageKey>> keys(order.size());
    std::size_t bytes = 0;
    for (std::size_t h = 0; h < order.size(); ++h) {
        std::vector<PageKey>& pages = keys[h];
        pages.reserve(order[h]->pages.size());
        for (std::int64_t page : order[h]->pages)
            pages.push_back(MakePageKey(page));
        auto less = [](const PageKey& a, const PageKey& b) { return PageKeyLess(a, b); };
        if (!std::is_sorted(pages.begin(), pages.end(), less))
            std::sort(pages.begin(), pages.end(), less);
        pages.erase(
            std::unique(pages.begin(), pages.end(),
                        [](const PageKey& a, const PageKey& b) { return a.page == b.page; }),
            pages.end());
        for (const PageKey& key : pages)
            bytes += order[h]->text.size() + std::max<std::size_t>(4, DigitCount(key.page));
    }
    // One block for all texts, so that the views stay where they are.
    text_.resize(bytes);
    char* at = text_.data();
    std::string number;
    for (std::size_t h = 0; h < order.size(); ++h) {
        std::string_view head = order[h]->text;
        for (const PageKey& key : keys[h]) {
            char* start = at;
            if (!head.empty()) std::memcpy(at, head.data(), head.size());
            at += head.size();
            number.clear();
            AppendPageNumber(number, key.page);
            std::memcpy(at, number.data(), number.size());
            at += number.size();
            entries_.emplace_back(start, std::size_t(at - start));
        }
    }
    return entries_;
}

}  // namespace formatter
