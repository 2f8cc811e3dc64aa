// Source and destination names from the program's arguments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "valtor/command_line.h"

namespace valtor {
namespace {

// Runs NamesFromArguments on a table of argument lists and compares the source and destination it
// picks. The rows cover which words count as names and how an extension is shortened. A row with
// found false expects no result at all, so its two names stay empty and are not compared.
struct NamesCase {
    const char* name;
    std::vector<std::string_view> arguments;
    bool found;
    std::string source;
    std::string destination;
};

TEST(CommandLine, NamesFromArguments) {
    const std::string longName = std::string(200, 'n') + ".bin";
    const NamesCase cases[] = {
        {"plain names", {"prog.bin", "out.a65"}, true, "prog.bin", "out.a65"},
        {"extension cut after three characters",
         {"game.binary", "out.asmx"},
         true,
         "game.bin",
         "out.asm"},
        {"short extension kept", {"a.b", "c.s"}, true, "a.b", "c.s"},
        {"no extension", {"image", "listing"}, true, "image", "listing"},
        {"the last dot starts the extension",
         {"a.tar.gz", "game.asm.bak"},
         true,
         "a.tar.gz",
         "game.asm.bak"},
        {"a long last extension is cut", {"prog.v1.binary", "x"}, true, "prog.v1.bin", "x"},
        {"a leading dot starts no extension", {".hidden", ".a.b"}, true, ".hidden", ".a.b"},
        {"dots in folders are not extensions",
         {"./game.prg", "../out.d/x.a65"},
         true,
         "./game.prg",
         "../out.d/x.a65"},
        {"blanks inside an argument",
         {"my game.bin", "my out.a65"},
         true,
         "my game.bin",
         "my out.a65"},
        {"no length limit", {longName, "x"}, true, longName, "x"},
        {"further words are ignored", {"a", "b", "c"}, true, "a", "b"},
        {"empty arguments are no words", {"", "a", "", "b"}, true, "a", "b"},
        {"no words", {}, false, "", ""},
        {"one word", {"prog.bin"}, false, "", ""},
        {"one word and an empty one", {"prog.bin", ""}, false, "", ""},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto names = NamesFromArguments(c.arguments);
        ASSERT_EQ(names.has_value(), c.found);
        if (!names) continue;
        EXPECT_EQ(names->source, c.source);
        EXPECT_EQ(names->destination, c.destination);
    }
}

}  // namespace
}  // namespace valtor
