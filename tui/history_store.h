#pragma once
// The history lists of the whole program: for each history number the texts entered in
// the input lines of that number, newest first, each text once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

using HistoryId = std::uint8_t;

// How many texts one history number keeps; the oldest goes first.
inline constexpr std::size_t HistoryLimit = 20;

// Puts text in front of the list of `id` (an older equal entry is removed); empty texts
// are not kept.
void HistoryAdd(HistoryId id, std::string_view text);
std::size_t HistoryCount(HistoryId id);
// Entry `index` (0 = newest) of `id`, or an empty text.
std::string HistoryStr(HistoryId id, std::size_t index);
// Forgets every list (for tests and a fresh start).
void HistoryClear();

}  // namespace tui
