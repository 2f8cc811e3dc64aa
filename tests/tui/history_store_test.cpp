/*
 * Checks the order, uniqueness and size limit of the numbered history lists, which are reached
 * through free functions and so are cleared before each test adds its own entries.
 */
#include "tui/history_store.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

TEST(HistoryStore, NewestFirstWithoutDuplicatesPerNumber) {
    HistoryClear();
    HistoryAdd(120, "/usr/bin/nasm");
    HistoryAdd(120, "/usr/bin/yasm");
    HistoryAdd(121, "-f bin");
    HistoryAdd(120, "/usr/bin/nasm");  // again: moves to the front, once
    HistoryAdd(120, "");               // empty texts are not kept
    ASSERT_EQ(HistoryCount(120), 2u);
    EXPECT_EQ(HistoryStr(120, 0), "/usr/bin/nasm");
    EXPECT_EQ(HistoryStr(120, 1), "/usr/bin/yasm");
    // Index 2 is one past the last entry and gives an empty string.
    EXPECT_EQ(HistoryStr(120, 2), "");
    ASSERT_EQ(HistoryCount(121), 1u);
    EXPECT_EQ(HistoryStr(121, 0), "-f bin");
    EXPECT_EQ(HistoryCount(122), 0u);
}

TEST(HistoryStore, OldestEntriesGoFirst) {
    HistoryClear();
    for (std::size_t i = 0; i < HistoryLimit + 5; ++i)
        HistoryAdd(7, "entry " + std::to_string(i));
    ASSERT_EQ(HistoryCount(7), HistoryLimit);
    EXPECT_EQ(HistoryStr(7, 0), "entry " + std::to_string(HistoryLimit + 4));
    // Entries 0 to HistoryLimit + 4 went in, five too many, so 0 to 4 are dropped.
    EXPECT_EQ(HistoryStr(7, HistoryLimit - 1), "entry 5");
}

}  // namespace
}  // namespace tui
