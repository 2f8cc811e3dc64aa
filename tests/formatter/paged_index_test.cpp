#include "formatter/paged_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "formatter/layout.h"

namespace formatter {
namespace {

std::vector<std::string> EntriesOf(PagedIndex& index) {
    std::vector<std::string> entries;
    index.ForEachEntry([&](std::string_view entry) { entries.emplace_back(entry); });
    return entries;
}

// The index must hold exactly the sorted set of the entries IndexEntry() makes, whatever
// the settings, the terms and the order the pages come in.
TEST(PagedIndex, MatchesASortedSetOfTheEntries) {
    struct Setting {
        std::uint8_t indentCount;
        std::uint8_t indexColumns;
    };
    const Setting settings[] = {
        {4, 2},   // the usual: a 28-character head and a dot leader
        {0, 1},   // the widest head
        {4, 4},   // four columns
        {60, 2},  // no room left for the term: an empty head
        {61, 2},  // no leader: heads of every width, long terms cut with their page number
    };
    // Pages where their texts change width and order: 999 -> 1000, 9999 -> 10000 -> 100000.
    const std::int64_t pages[] = {1,     7,     10,    99,    999,    1000,    1001,           9999,
                                  10000, 10001, 12345, 99999, 100000, 1000000, 123456789012345};
    for (const Setting& setting : settings) {
        SCOPED_TRACE(int(setting.indentCount) * 10 + setting.indexColumns);
        FormatterOptions options;
        options.indentCount = setting.indentCount;
        options.indexColumns = setting.indexColumns;
        std::mt19937 random{7};
        PagedIndex index(options);
        std::set<std::string> model;
        for (int i = 0; i < 5'000; ++i) {
            unsigned n = unsigned(random() % 60);
            // Either case first, bytes above 127, prefixes of one another, empty terms and
            // terms longer than any head.
            std::string term = (n % 2 ? "term" : "Term\xe4") + std::to_string(n);
            if (n % 11 == 0) term.clear();
            if (n % 13 == 0) term = std::string(250 + n % 10, char('a' + n % 3));
            // Mostly in order, as a document names them, sometimes from anywhere.
            std::int64_t page = random() % 8 ? pages[(i / 400) % std::size(pages)]
                                             : pages[random() % std::size(pages)];
            index.Add(term, page);
            model.insert(IndexEntry(term, page, options));
        }
        const std::vector<std::string> entries = EntriesOf(index);
        ASSERT_EQ(entries.size(), model.size());
        std::size_t i = 0;
        for (const std::string& expected : model)
            EXPECT_EQ(entries[i++], expected);
    }
}

TEST(PagedIndex, PageTextsInByteOrderAndAddingAfterReading) {
    FormatterOptions options;
    PagedIndex index(options);
    for (std::int64_t page : {10000, 5, 1000, 999, 1001, 10000, 5})
        index.Add("apple", page);
    const std::string head = "Apple " + std::string(22, '.');
    EXPECT_EQ(EntriesOf(index),
              (std::vector<std::string>{head + "   5", head + " 999", head + "1000", head + "10000",
                                        head + "1001"}));
    index.Add("Aardvark", 2);  // still sorted after the entries were read
    const std::vector<std::string> after = EntriesOf(index);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after.front(), "Aardvark " + std::string(19, '.') + "   2");
    EXPECT_EQ(after.back(), head + "1001");
}

// Pages below 1 (a document that numbers its pages from 0 or below) have texts that
// sort apart from their numbers: "  -1" comes after "   0" in byte order.
TEST(PagedIndex, PagesBelowOneSortByTheirTexts) {
    FormatterOptions options;
    PagedIndex index(options);
    std::set<std::string> model;
    for (std::int64_t page : {3, -1, 0, -12, 1000, 0}) {
        for (const char* term : {"sta", "lda"}) {
            index.Add(term, page);
            model.insert(IndexEntry(term, page, options));
        }
    }
    EXPECT_EQ(EntriesOf(index), std::vector<std::string>(model.begin(), model.end()));
}

}  // namespace
}  // namespace formatter
