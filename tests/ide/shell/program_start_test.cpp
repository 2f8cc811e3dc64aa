// The syntax switch: which command lines print the syntax instead of starting the IDE.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/shell/program_start.h"

namespace ide {
namespace {

TEST(SyntaxSwitch, WhichCommandLinesAskForTheSyntax) {
    struct Case {
        std::vector<std::string> params;
        bool syntax;
    };
    const Case cases[] = {
        {{}, false},
        {{"/?"}, true},
        {{"-?"}, true},
        {{"?"}, true},
        {{"main.asm", "/?"}, true},
        {{"/?x"}, true},      // only the character after the switch counts
        {{"x", "?"}, false},  // a later "?" is a wildcard for the file dialog
        {{"??"}, false},
        {{"/"}, false},
        {{"main.asm"}, false},
        {{"/x"}, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& p : c.params)
            line += p + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(SyntaxRequested(common::CommandLine(c.params)), c.syntax);
    }
}

}  // namespace
}  // namespace ide
