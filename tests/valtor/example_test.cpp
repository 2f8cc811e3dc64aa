// The example program shipped in examples/valtor gives the listing shipped with it (checked
// by hand against the bytes: the BASIC line, the code, and the text read as instructions).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/valtor/disassemble_support.h"
#include "tests/valtor/file_support.h"

namespace valtor {
namespace {

TEST(Example, HelloGivesTheShippedListing) {
    const std::string folder = std::string(VALTOR_SOURCE_DIR) + "/examples/valtor/";
    const std::string image = testing::ReadFile(folder + "hello.bin");
    ASSERT_EQ(image.size(), 73u);
    const auto result = testing::Disassemble(std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(result.listing, testing::ReadFile(folder + "hello.a65"));
}

}  // namespace
}  // namespace valtor
