#include "formatter/index_list.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace formatter {
namespace {

// The list must end up exactly as a sorted set of the same entries, however many merges
// and store compactions happened on the way.
TEST(IndexList, MatchesASortedSetOfTheEntries) {
    for (int vocabulary : {3, 500, 50'000}) {
        SCOPED_TRACE(vocabulary);
        std::mt19937 random{unsigned(vocabulary)};
        IndexList list;
        std::set<std::string> model;
        for (int i = 0; i < 20'000; ++i) {
            int n = int(random() % unsigned(vocabulary));
            // Upper and lower case, bytes above 127, prefixes of one another, empty texts.
            std::string entry = (n % 2 ? "Term" : "term\xe4") + std::to_string(n);
            entry.resize(std::size_t(n % 7 == 0 ? n % 5 : entry.size()));
            list.Add(entry);
            model.insert(entry);
        }
        std::span<const std::string_view> entries = list.Entries();
        ASSERT_EQ(entries.size(), model.size());
        std::size_t i = 0;
        for (const std::string& expected : model)
            EXPECT_EQ(entries[i++], expected);
    }
}

TEST(IndexList, UpperCaseBeforeLowerCaseAndShorterFirst) {
    IndexList list;
    for (const char* entry : {"Abc", "ABc", "Ab", "\xe4", "Abc", "Z"})
        list.Add(entry);
    std::span<const std::string_view> entries = list.Entries();
    std::vector<std::string> got(entries.begin(), entries.end());
    EXPECT_EQ(got, (std::vector<std::string>{"ABc", "Ab", "Abc", "Z", "\xe4"}));
    list.Add("AA");  // adding after reading the entries still sorts
    EXPECT_EQ(list.Entries().front(), "AA");
}

TEST(IndexList, ZeroBytesAndLongCommonPrefixes) {
    using namespace std::string_literals;
    const std::string prefix(40, 'p');  // longer than what the comparison keys hold
    const std::vector<std::string> sorted = {
        "A"s, "A\0"s, "A\0\0B"s, "A\x01"s, prefix, prefix + "\0"s, prefix + "a", prefix + "b",
    };
    IndexList list;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        list.Add(*it);
    for (const std::string& entry : sorted)
        list.Add(entry);  // duplicates vanish
    std::span<const std::string_view> entries = list.Entries();
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.end()), sorted);
}

}  // namespace
}  // namespace formatter
