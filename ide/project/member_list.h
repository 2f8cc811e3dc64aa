#pragma once
// MemberList: the file names of a project's members, kept in ascending order of byte
// values (a name that is the beginning of another sorts first), each name once.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

class MemberList {
  public:
    // Puts the name in its place; false when it is already a member.
    bool Insert(std::string_view name);
    // Removes the member at index; an index outside the list changes nothing.
    void Remove(std::size_t index);
    void Clear() { names_.clear(); }

    std::size_t Size() const { return names_.size(); }
    bool Empty() const { return names_.empty(); }
    const std::string& operator[](std::size_t index) const { return names_[index]; }
    std::span<const std::string> Names() const { return names_; }
    bool Contains(std::string_view name) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace ide
