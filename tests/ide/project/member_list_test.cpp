// The member list: byte order, a prefix first, each name once, removal by index.

#include "ide/project/member_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the names into a vector so that one EXPECT_EQ checks order, count and content together.
std::vector<std::string> NamesOf(const ide::MemberList& list) {
    return {list.Names().begin(), list.Names().end()};
}

TEST(MemberList, InsertedNamesComeOutInByteOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> inserted;
        std::vector<std::string> listed;
    };
    // Order goes by unsigned byte value: 'B' (0x42) comes before 'b' (0x62), and 0xE4 (228) after
    // 'z' (122), though as a signed char it would be negative and come first.
    const Case cases[] = {
        {"later name first", {"/src/B.ASM", "/src/A.ASM"}, {"/src/A.ASM", "/src/B.ASM"}},
        {"prefix sorts first", {"/src/main.asm", "/src/main"}, {"/src/main", "/src/main.asm"}},
        {"upper case before lower", {"/a/b", "/a/B"}, {"/a/B", "/a/b"}},
        {"bytes above 127 after ASCII", {"/a/\xE4.asm", "/a/z.asm"}, {"/a/z.asm", "/a/\xE4.asm"}},
        {"duplicates listed once", {"/x", "/y", "/x", "/y"}, {"/x", "/y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ide::MemberList list;
        for (const std::string& name : c.inserted)
            list.Insert(name);
        EXPECT_EQ(NamesOf(list), c.listed);
    }
}

TEST(MemberList, InsertTellsWhetherTheNameWasNew) {
    ide::MemberList list;
    EXPECT_TRUE(list.Insert("/w/game.asm"));
    EXPECT_FALSE(list.Insert("/w/game.asm"));
    EXPECT_TRUE(list.Contains("/w/game.asm"));
    // A stored name that merely begins with the one asked for is no match.
    EXPECT_FALSE(list.Contains("/w/game"));
    EXPECT_EQ(list.Size(), 1u);
}

TEST(MemberList, RemoveTakesTheEntryAtTheIndexAndIgnoresOthers) {
    ide::MemberList list;
    for (const char* name : {"/c", "/a", "/b"})
        list.Insert(name);
    // The index counts in sorted order, not insertion order: the list is /a, /b, /c, so 1 takes
    // out /b.
    list.Remove(1);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/a", "/c"}));
    list.Remove(2);  // past the end
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"/a", "/c"}));
    list.Remove(0);
    // Removal closes the gap, so /c has moved from index 1 to 0.
    list.Remove(0);
    EXPECT_TRUE(list.Empty());
    list.Remove(0);  // empty list
    EXPECT_TRUE(list.Empty());
}

}  // namespace
