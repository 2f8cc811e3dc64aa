/*
 * Feeds short word lists to the command-line code and compares what the option lookups return.
 * Each test builds a CommandLine, from argv or through Words, and queries it with FindOption,
 * OptionPresent or OptionValue. An option is a word made of a slash or dash and one character,
 * with its value behind it. FindOption gives the word's position counted from 1, or 0 for none,
 * and OptionValue gives an empty string when there is no value.
 */
#include "common/options.h"

#include <gtest/gtest.h>

namespace common {
namespace {

CommandLine Words(std::vector<std::string> words) {
    return CommandLine(std::move(words));
}

TEST(CommandLine, ParametersCountFromOne) {
    const char* argv[] = {"texor", "in.txr", "out.doc"};
    // argv[0], the program name, is no parameter: three arguments give a count of 2, and positions
    // outside 1..2 read as empty text.
    CommandLine params = CommandLine::FromMain(3, argv);
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.Param(1), "in.txr");
    EXPECT_EQ(params.Param(2), "out.doc");
    EXPECT_EQ(params.Param(0), "");
    EXPECT_EQ(params.Param(3), "");
}

TEST(FindOption, NoParametersNoOption) {
    CommandLine none;
    EXPECT_EQ(FindOption(none, "L"), 0);
    EXPECT_FALSE(OptionPresent(none, "L"));
    EXPECT_EQ(OptionValue(none, "L"), "");
}

TEST(FindOption, SwitchAndLetterInEitherCase) {
    CommandLine params = Words({"/Lines", "src", "-w=3", "/", "-", "x/L", "//L"});
    EXPECT_EQ(FindOption(params, "L"), 1);
    EXPECT_EQ(FindOption(params, "l"), 1);
    EXPECT_EQ(FindOption(params, "W"), 3);
    EXPECT_EQ(FindOption(params, "X"), 0);
    EXPECT_EQ(FindOption(params, "/"), 7);   // "//L" is option "/"
    EXPECT_EQ(FindOption(params, "LI"), 0);  // longer names never match
    EXPECT_EQ(FindOption(params, ""), 0);
    EXPECT_TRUE(OptionPresent(params, "w"));
    EXPECT_FALSE(OptionPresent(params, "S"));
}

TEST(OptionValue, ValueAfterLetterOrEqualsSign) {
    struct Row {
        std::vector<std::string> words;
        const char* value;
    };
    // One equals sign directly behind the letter is dropped and no more, so "/W==5" gives "=5" and
    // "/Wx=1" gives "x=1". When an option is repeated, the last one wins.
    const Row rows[] = {
        {{"/w=70"}, "70"},          {{"/W70"}, "70"},
        {{"-w70"}, "70"},           {{"/W="}, ""},
        {{"/W==5"}, "=5"},          {{"/W"}, ""},
        {{"/L=60", "/L=66"}, "66"}, {{"/L=60", "x", "-l51"}, "51"},
        {{"/Wx=1"}, "x=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words.back());
        // Each row uses just one of the two letters. The other yields an empty string, so the sum
        // is the value under test.
        EXPECT_EQ(OptionValue(Words(row.words), "W") + OptionValue(Words(row.words), "L"),
                  row.value);
    }
}

TEST(OptionValue, QuotedValueRunsOverSeveralWords) {
    // Words are joined with one blank each until the closing quote; both quotes go, and "/o" stays
    // out.
    CommandLine params = Words({"a", "b", "/t=\"My", "fine", "doc\"", "/o"});
    EXPECT_EQ(OptionValue(params, "T"), "My fine doc");
    CommandLine two = Words({"/T=\"Annual", "report\""});
    EXPECT_EQ(OptionValue(two, "T"), "Annual report");
    // Blanks inside one word (as a shell delivers quoted text) stay.
    EXPECT_EQ(OptionValue(Words({"/T=\"two  blanks", "x\""}), "T"), "two  blanks x");
    EXPECT_EQ(OptionValue(Words({"/T=My fine doc"}), "T"), "My fine doc");
}

TEST(OptionValue, QuotesThatDoNotPairUp) {
    // Both quotes in the option's own word: nothing is joined.
    EXPECT_EQ(OptionValue(Words({"/T=\"Title\"", "next\"", "/o"}), "T"), "Title");
    // No closing quote: the rest of the line, without the opening quote.
    EXPECT_EQ(OptionValue(Words({"/T=\"Open", "end", "/o"}), "T"), "Open end /o");
    EXPECT_EQ(OptionValue(Words({"/T=\""}), "T"), "");
    EXPECT_EQ(OptionValue(Words({"/T=\"\""}), "T"), "");
}

TEST(OptionValue, CutAt255Characters) {
    std::string value = OptionValue(Words({"/T=" + std::string(400, 'x')}), "T");
    EXPECT_EQ(value, std::string(255, 'x'));
    // 200 + 1 + 200 = 401 characters are cut to 255: 200 a, the joining blank and 54 b.
    std::string joined =
        OptionValue(Words({"/T=\"" + std::string(200, 'a'), std::string(200, 'b') + "\""}), "T");
    EXPECT_EQ(joined.size(), 255u);
    EXPECT_EQ(joined.substr(199, 3), "a b");
}

}  // namespace
}  // namespace common
