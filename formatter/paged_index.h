#pragma once
// The index of a run: an entry for every term and page it stands on, in ascending byte
// order without duplicates.
//
// A long document names the same few terms on thousands of pages, so the entries are kept
// as a head (the term with its dot leader) and the page numbers under it: the heads are
// sorted once at the end, and the pages of a head arrive nearly in order. Where the heads
// differ in width (no dot leader) the entries are cut at 255 characters and sorted whole.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text.h"
#include "formatter/formatter_options.h"
#include "formatter/index_list.h"
#include "formatter/layout.h"
#include "formatter/text_store.h"

namespace formatter {

class PagedIndex {
  public:
    explicit PagedIndex(const FormatterOptions& options);

    void Add(std::string_view term, std::int64_t page);
    // Hands each entry, as IndexEntry() makes it, to visit(std::string_view), sorted and
    // without duplicates. The entries are made as they are handed out: as text a long
    // document's index takes several times the memory of its heads and page numbers.
    template <class Visit>
    void ForEachEntry(Visit&& visit) {
        Order();
        if (!oneWidth_ || !ordered_) {
            for (std::string_view entry : whole_.Entries())
                visit(entry);
            return;
        }
        char entry[common::MaxTextLength];  // heads of one width leave room for any page
        for (const Head* head : order_) {
            if (!head->text.empty()) std::memcpy(entry, head->text.data(), head->text.size());
            for (std::int64_t page : head->pages) {
                char* end = PutPageNumber(entry + head->text.size(), page);
                visit(std::string_view(entry, std::size_t(end - entry)));
            }
        }
    }

  private:
    struct Head {
        std::string_view text;
        std::vector<std::int64_t> pages;  // sorted by Order()
    };
    // A term seen before, and the head it makes. Nearly every Add() finds its term here,
    // so the head is built only for a new term.
    struct TermSlot {
        std::uint64_t hash = 0;
        std::string_view term;  // data() null: an empty slot
        std::size_t head = 0;   // into heads_
    };
    std::size_t HeadOf(std::string_view term);
    void GrowTerms();
    void Order();  // heads and pages, after an Add()
    void SortWhole();
    // Sorts the page numbers in the order of their texts, without duplicates.
    void OrderPages(std::vector<std::int64_t>& pages);

    const FormatterOptions& options_;
    const bool oneWidth_;  // every head as wide as the others, and no entry cut
    std::string head_;     // the head being built
    // The bytes of the terms and heads; its views are never null, which marks an empty slot.
    TextStore store_;
    std::vector<TermSlot> terms_;  // open addressing; the size a power of two
    std::size_t termCount_ = 0;
    std::unordered_map<std::string_view, std::size_t> headAt_;  // into heads_
    std::vector<Head> heads_;
    struct Mention {
        std::int64_t page;
        std::size_t head;
    };
    std::vector<Mention> mentions_;        // not yet under their heads
    std::vector<std::int64_t> lastPages_;  // of each head, the last page added
    bool ordered_ = true;                  // no page below 1 (whose text would sort apart)

    bool changed_ = true;  // added to since the last Order()
    std::vector<const Head*> order_;
    struct PageKey {
        std::uint64_t scaled;  // see MakePageKey()
        std::uint8_t digits;
        std::int64_t page;
    };
    static PageKey MakePageKey(std::int64_t page);
    static bool PageKeyLess(const PageKey& a, const PageKey& b);
    std::vector<PageKey> keys_;  // OrderPages()'s room
    IndexList whole_;            // for heads of differing widths
};

}  // namespace formatter
