// The mark at the start of the IDE's own files: what WriteTo writes HeldBy finds, and any
// mark cut short, with another length, text or version, is not taken.

#include "ide/settings/file_signature.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ide {
namespace {

constexpr FileSignature Mark{"VORN Test File", 3};

TEST(FileSignature, OnlyTheWholeMarkAsWrittenIsHeld) {
    std::vector<std::uint8_t> written(Mark.Size() + 4, 0xEE);
    Mark.WriteTo(written);
    EXPECT_EQ(written[0], 14);
    EXPECT_EQ(written[Mark.Size()], 0xEE);  // nothing written past the mark
    EXPECT_TRUE(Mark.HeldBy(written));
    EXPECT_TRUE(Mark.HeldBy(std::span(written).first(Mark.Size())));
    struct Case {
        const char* what;
        std::size_t at;  // the byte changed, or the length kept when cut
        bool cut;
    };
    const Case cases[] = {
        {"cut before the version", Mark.Size() - 1, true},
        {"cut to nothing", 0, true},
        {"another length", 0, false},
        {"another text", 5, false},
        {"another version", Mark.VersionOffset(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes after a cut stay in memory, so a look past the end would find them.
        std::vector<std::uint8_t> bytes = written;
        if (!c.cut) bytes[c.at] = static_cast<std::uint8_t>(bytes[c.at] + 1);
        const std::span<const std::uint8_t> seen =
            c.cut ? std::span<const std::uint8_t>(bytes).first(c.at) : std::span(bytes);
        EXPECT_FALSE(Mark.HeldBy(seen));
    }
}

}  // namespace
}  // namespace ide
