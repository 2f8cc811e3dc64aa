#pragma once
// The index of a run: an entry for every term and page it stands on, in ascending byte
// order without duplicates.
//
// A long document names the same few terms on thousands of pages, so the entries are kept
// as a head (the term with its dot leader) and the page numbers under it: the heads are
// sorted once at the end, and the pages of a head arrive nearly in order. Where the heads
// differ in width (no dot leader) the entries are cut at 255 characters and sorted whole.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formatter/formatter_options.h"
#include "formatter/index_list.h"

namespace formatter {

class PagedIndex {
  public:
    explicit PagedIndex(const FormatterOptions& options);

    void Add(std::string_view term, std::int64_t page);
    // The entries as IndexEntry() writes them, sorted and without duplicates; valid until
    // the next Add().
    std::span<const std::string_view> Entries();

  private:
    struct Head {
        std::string_view text;
        std::vector<std::int64_t> pages;  // in the order added, duplicates included
    };
    std::string_view KeepHead(std::string_view text);
    std::span<const std::string_view> SortedWhole();

    const FormatterOptions& options_;
    const bool oneWidth_;  // every head as wide as the others, and no entry cut
    std::string head_;     // the head being built
    std::vector<std::unique_ptr<char[]>> headBlocks_;
    std::size_t headBlockUsed_ = 0;
    std::unordered_map<std::string_view, std::size_t> headAt_;  // into heads_
    std::vector<Head> heads_;
    bool ordered_ = true;  // no page below 1 (whose text would sort apart)

    bool changed_ = true;  // added to since Entries() was built
    std::vector<char> text_;
    std::vector<std::string_view> entries_;
    IndexList whole_;  // for heads of differing widths
};

}  // namespace formatter
