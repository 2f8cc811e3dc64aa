#include "formatter/paged_index.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"
#include "formatter/layout.h"

namespace formatter {

namespace {

// A quick hash of a short text, eight bytes at a time.
std::uint64_t HashBytes(std::string_view text) {
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = text.size() * Multiplier;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    if (i < text.size()) std::memcpy(&tail, text.data() + i, text.size() - i);
    // Every byte must reach the low bits, which pick the slot.
    hash = (hash ^ tail) * Multiplier;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    return hash ^ (hash >> 33);
}

constexpr std::size_t MaxPageDigits = 19;  // of a positive 64-bit number

std::uint8_t DigitCount(std::int64_t page) {
    std::uint8_t digits = 1;
    for (std::int64_t rest = page; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

}  // namespace

// Page numbers in the byte order of their texts, right-aligned in 4 columns: below 1000
// they begin with a blank and come first, in numeric order; from 1000 on the digits
// compare as texts ("10000" before "1001"), which is how the number scaled to 19 digits
// compares, the shorter text first where those are equal ("1000" before "10000").
PagedIndex::PageKey PagedIndex::MakePageKey(std::int64_t page) {
    if (page < 1000) return {std::uint64_t(page), 0, page};
    const std::size_t digits = DigitCount(page);
    std::uint64_t scaled = std::uint64_t(page);
    for (std::size_t k = digits; k < MaxPageDigits; ++k)
        scaled *= 10;
    return {scaled, std::uint8_t(digits), page};
}

bool PagedIndex::PageKeyLess(const PageKey& a, const PageKey& b) {
    const bool aShort = a.digits == 0, bShort = b.digits == 0;
    if (aShort != bShort) return aShort;
    if (a.scaled != b.scaled) return a.scaled < b.scaled;
    return a.digits < b.digits;
}

PagedIndex::PagedIndex(const FormatterOptions& options)
    : options_(options), oneWidth_(IndexHeadsHaveOneWidth(options)) {}

void PagedIndex::GrowTerms() {
    std::vector<TermSlot> old = std::move(terms_);
    terms_.assign(old.empty() ? 1024 : 2 * old.size(), TermSlot{});
    const std::size_t mask = terms_.size() - 1;
    for (const TermSlot& slot : old) {
        if (slot.term.data() == nullptr) continue;
        std::size_t i = slot.hash & mask;
        while (terms_[i].term.data() != nullptr)
            i = (i + 1) & mask;
        terms_[i] = slot;
    }
}

std::size_t PagedIndex::HeadOf(std::string_view term) {
    if (2 * (termCount_ + 1) > terms_.size()) GrowTerms();
    const std::uint64_t hash = HashBytes(term);
    const std::size_t mask = terms_.size() - 1;
    std::size_t i = hash & mask;
    for (; terms_[i].term.data() != nullptr; i = (i + 1) & mask)
        if (terms_[i].hash == hash && terms_[i].term == term) return terms_[i].head;
    // A new term; its head may be another term's (terms cut to the same width).
    BuildIndexHead(head_, term, options_);
    std::size_t head;
    if (auto found = headAt_.find(head_); found != headAt_.end()) {
        head = found->second;
    } else {
        head = heads_.size();
        heads_.push_back({store_.Keep(head_), {}});
        lastPages_.push_back(INT64_MIN);
        headAt_.emplace(heads_.back().text, head);
    }
    terms_[i] = {hash, store_.Keep(term), head};
    ++termCount_;
    return head;
}

void PagedIndex::Add(std::string_view term, std::int64_t page) {
    const std::size_t head = HeadOf(term);
    // A term named twice on a page makes one entry.
    if (lastPages_[head] == page) return;
    lastPages_[head] = page;
    // Noted in the order they come, to be sorted out under their heads at the end: the
    // heads' own lists would be touched all over while the document streams through
    // the processor's caches.
    mentions_.push_back({page, head});
    if (page < 1) ordered_ = false;
    changed_ = true;
}

void PagedIndex::SortWhole() {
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
}

void PagedIndex::OrderPages(std::vector<std::int64_t>& pages) {
    if (!std::is_sorted(pages.begin(), pages.end())) std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    if (pages.empty() || pages.back() < 10000) return;  // all texts 4 wide: numeric order
    // In numeric order the numbers of each digit count stand together, each group in the
    // order of its texts: merged, they give the order of all texts.
    keys_.clear();
    for (std::int64_t page : pages)
        keys_.push_back(MakePageKey(page));
    auto less = [](const PageKey& a, const PageKey& b) { return PageKeyLess(a, b); };
    auto groupStart = std::find_if(keys_.begin(), keys_.end(),
                                   [](const PageKey& key) { return key.digits != 0; });
    for (auto next = groupStart; next != keys_.end();) {
        auto groupEnd = std::find_if(
            next, keys_.end(), [&](const PageKey& key) { return key.digits != next->digits; });
        std::inplace_merge(groupStart, next, groupEnd, less);
        next = groupEnd;
    }
    for (std::size_t k = 0; k < pages.size(); ++k)
        pages[k] = keys_[k].page;
}

void PagedIndex::Order() {
    if (!changed_) return;
    changed_ = false;
    order_.clear();
    for (const Mention& mention : mentions_)
        heads_[mention.head].pages.push_back(mention.page);
    mentions_.clear();
    if (!oneWidth_ || !ordered_) {
        SortWhole();
        return;
    }
    // Heads of one width: an entry's head decides before its page number does.
    for (Head& head : heads_) {
        OrderPages(head.pages);
        order_.push_back(&head);
    }
    std::sort(order_.begin(), order_.end(),
              [](const Head* a, const Head* b) { return a->text < b->text; });
}

}  // namespace formatter
