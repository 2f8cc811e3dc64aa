/*
 * Keeps the names sorted and unique, so that inserting and looking up can both use a binary
 * search; both must use the same byte order.
 */
#include "ide/project/member_list.h"

#include <algorithm>

namespace ide {

namespace {

// Byte order, whatever the signedness of char: "\xE4" sorts after "z".
bool ByteLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

bool MemberList::Insert(std::string_view name) {
    const auto place =
        std::lower_bound(names_.begin(), names_.end(), name,
                         [](const std::string& a, std::string_view b) { return ByteLess(a, b); });
    // The search stops at the first name not less than the new one, so a duplicate can only stand
    // here: for "b" among "a" and "c" it stops at "c", and "b" goes before it.
    if (place != names_.end() && *place == name) return false;
    names_.insert(place, std::string(name));
    return true;
}

void MemberList::Remove(std::size_t index) {
    if (index < names_.size()) names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool MemberList::Contains(std::string_view name) const {
    return std::binary_search(
        names_.begin(), names_.end(), name,
        [](std::string_view a, std::string_view b) { return ByteLess(a, b); });
}

}  // namespace ide
