/*
 * Keeps the texts in one static array of lists that every caller shares, and moves a text entered
 * again to the front.
 */
#include "tui/history_store.h"

#include <algorithm>
#include <array>
#include <deque>

namespace tui {

namespace {
// Has one list for each value of the 8-bit HistoryId, so callers index without a range check.
std::array<std::deque<std::string>, 256>& Lists() {
    static std::array<std::deque<std::string>, 256> lists;
    return lists;
}
}  // namespace

void HistoryAdd(HistoryId id, std::string_view text) {
    if (text.empty()) return;
    auto& list = Lists()[id];
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.emplace_front(text);
    // A call adds one text at most, so dropping one is enough.
    if (list.size() > HistoryLimit) list.pop_back();
}

std::size_t HistoryCount(HistoryId id) {
    return Lists()[id].size();
}

std::string HistoryStr(HistoryId id, std::size_t index) {
    const auto& list = Lists()[id];
    return index < list.size() ? list[index] : std::string();
}

void HistoryClear() {
    for (auto& list : Lists())
        list.clear();
}

}  // namespace tui
