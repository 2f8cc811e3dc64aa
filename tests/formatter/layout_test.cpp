/*
 * Checks the building blocks that turn settings and text into single lines: page headers, index
 * entries and contents entries, along with the marker search and the removal of index markers. The
 * functions get all they need as arguments, so most tests change one FormatterOptions object step
 * by step and compare the returned line. Widths are counted in characters, and settings that leave
 * no room must still give a bounded line with its page number where that fits.
 */
#include "formatter/layout.h"

#include <gtest/gtest.h>

namespace formatter {
namespace {

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST(PageHeader, CentredWithoutTitle) {
    FormatterOptions options;
    EXPECT_EQ(PageHeader(2, options), "\r\n" + Blanks(36) + "Page 2" + Blanks(36) + "\r\n\r\n");
    options.optimizeForPrinting = true;
    // Printing adds a form feed and a bare LF after the first line end; the centred line stays the
    // same.
    EXPECT_EQ(PageHeader(10, options),
              "\r\n\f\n" + Blanks(35) + "Page 10" + Blanks(36) + "\r\n\r\n");
}

TEST(PageHeader, TitlePaddedOrCutTo66) {
    FormatterOptions options;
    options.pageTitle = "My fine doc";
    // Three blanks and the title share a field of 66, so "Page" always starts in the same column.
    // The title here takes 3 + 11 = 14, which leaves 52 blanks, and a title of 100 is cut to 63.
    EXPECT_EQ(PageHeader(3, options), "\r\n   My fine doc" + Blanks(66 - 14) + "Page 3\r\n\r\n");
    options.pageTitle = std::string(100, 'T');
    EXPECT_EQ(PageHeader(3, options), "\r\n   " + std::string(63, 'T') + "Page 3\r\n\r\n");
    // Line ends or Ctrl-Z in a title would break the intermediate file's lines.
    options.pageTitle = "a\rb\nc\x1a";
    // Each such character turns into one blank, so the title keeps its length.
    EXPECT_EQ(PageHeader(4, options).substr(0, 11), "\r\n   a b c ");
}

TEST(TakeIndexTerms, MarkersGoTermsStay) {
    struct Row {
        const char* line;
        IndexMarkers found;
        const char* after;
        std::vector<std::string> terms;
    };
    // The first opening and the first closing marker are paired wherever they stand. In "!%x%!"
    // the closing one comes first, so both go and the term is empty. With only one kind present
    // the line is left untouched and reported as unmatched.
    const Row rows[] = {
        {"plain text", IndexMarkers::None, "plain text", {}},
        {"%!apple!% and %!Pear!%", IndexMarkers::Taken, "apple and Pear", {"apple", "Pear"}},
        {"!%x%!", IndexMarkers::Taken, "x", {""}},
        {"%!%", IndexMarkers::Taken, "%", {""}},  // overlapping markers: an empty term
        {"a %!zebra!%%!ä!% b", IndexMarkers::Taken, "a zebraä b", {"zebra", "ä"}},
        {"see %!index", IndexMarkers::Unmatched, "see %!index", {}},
        {"only close!% here", IndexMarkers::Unmatched, "only close!% here", {}},
        {"%!1st!%", IndexMarkers::Taken, "1st", {"1st"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::string line = row.line;
        std::vector<std::string> terms;
        // Each view is copied into a string, so the terms stay valid when the line is changed.
        EXPECT_EQ(TakeIndexTerms(line, [&](std::string_view t) { terms.emplace_back(t); }),
                  row.found);
        EXPECT_EQ(line, row.after);
        EXPECT_EQ(terms, row.terms);
    }
}

TEST(IndexEntry, DotLeaderToTheColumnWidth) {
    FormatterOptions options;  // indentCount 4, indexColumns 2: w = 28
    // "Apple " takes 6 of the 28 characters and 22 dots fill the rest; the page number adds four
    // more, 32 in all.
    EXPECT_EQ(IndexEntry("apple", 3, options), "Apple " + std::string(22, '.') + "   3");
    EXPECT_EQ(IndexEntry("\x84pfel", 3, options).substr(0, 5), "\x84pfel");  // ASCII only
    EXPECT_EQ(IndexEntry("Apple", 3, options).size(), 32u);
    // A page number of more than 4 digits is written whole, never cut to a wrong one.
    EXPECT_EQ(IndexEntry(std::string(40, 'x'), 12345, options),
              "X" + std::string(27, 'x') + "12345");
    EXPECT_EQ(IndexEntry("", 7, options), " " + std::string(27, '.') + "   7");
    options.indexColumns = 3;  // w = (63 - 4 - 3) / 3 = 18
    EXPECT_EQ(IndexEntry("Apple", 3, options).size(), 22u);
    options.indexColumns = 1;  // w = 58
    EXPECT_EQ(IndexEntry("Apple", 3, options).size(), 62u);
}

TEST(IndexEntry, SettingsOutOfRange) {
    FormatterOptions options;
    options.indexColumns = 0;  // taken as one column
    EXPECT_EQ(IndexEntry("Apple", 3, options), "Apple " + std::string(52, '.') + "   3");
    options.indexColumns = 2;
    options.indentCount = 61;  // 61 + 2 > 62: no room for a dot leader
    // Out of range, the term is written whole, followed by one blank and the four places of the
    // page number.
    EXPECT_EQ(IndexEntry("Apple", 3, options), "Apple    3");
    options.indentCount = 255;
    options.indexColumns = 255;
    EXPECT_EQ(IndexEntry("Apple", 3, options), "Apple    3");
    options.indexColumns = 2;
    options.indentCount = 60;  // 60 + 2 = 62: still in range, w = 0 leaves the page only
    // (63 - 60 - 2) / 2 rounds down to 0, so the term is cut away entirely.
    EXPECT_EQ(IndexEntry("Apple", 3, options), "   3");
}

TEST(LevelIndent, DotsInsideTheHeadingNumber) {
    FormatterOptions options;  // indentCount 4
    struct Row {
        const char* heading;
        int indent;
    };
    // Only dots inside the first word count, each worth 4 blanks; a dot at its end does not.
    // "a.b.c.d." has three inner dots, so 12, and letters do as well as digits. A leading blank
    // makes the first word empty.
    const Row rows[] = {
        {"1 Intro", 0},   {"1. Intro", 0},      {"1.2 More", 4},
        {"1.2. More", 4}, {"2.1.3 Details", 8}, {"Intro", 0},
        {"1.2.3", 0},  // no blank: no heading number
        {"", 0},          {" 1.2 x", 0},        {"a.b.c.d. x.y", 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heading);
        EXPECT_EQ(LevelIndent(row.heading, options), row.indent);
    }
}

TEST(ContentsEntry, IndentedWithAlignedPageNumbers) {
    FormatterOptions options;
    std::string entry = ContentsEntry("2.1.3 Details", 5, options);
    // Indent 8, text and blank 14 and 46 dots fill the field of 68.
    EXPECT_EQ(entry, Blanks(3) + Blanks(8) + "2.1.3 Details " + std::string(60 - 14, '.') + "   5");
    EXPECT_EQ(entry.size(), 3u + 68u + 4u);
    EXPECT_EQ(ContentsEntry("", 1, options), Blanks(3) + " " + std::string(67, '.') + "   1");
    EXPECT_EQ(ContentsEntry("1 Intro", 1, options).size(), 75u);
    options.leadingSpaces = 0;
    EXPECT_EQ(ContentsEntry("1 A", 2, options).substr(0, 4), "1 A ");
}

TEST(ContentsEntry, IndentWiderThanContentsWidth) {
    FormatterOptions options;
    options.contentsWidth = 6;
    options.indentCount = 4;  // "1.2.3 x" wants 8 > 6
    // The indent is capped at the width, here 6 instead of 8. The text is still written whole, but
    // without dots.
    EXPECT_EQ(ContentsEntry("1.2.3 x", 9, options), Blanks(3) + Blanks(6) + "1.2.3 x    9");
    options.indentCount = 255;
    options.contentsWidth = 255;  // everything at the limit: cut, never out of bounds
    std::string entry = ContentsEntry("1.2.3 x", 9, options);
    // Three leading blanks and an indent capped at 255 already exceed the limit, so the text and
    // the page number are lost here.
    EXPECT_EQ(entry.size(), 255u);
}

TEST(ContainsMarker, IgnoresCaseOfLetters) {
    EXPECT_TRUE(ContainsMarker("%~CONTENTS", "%~CONTENTS"));
    EXPECT_TRUE(ContainsMarker("here: %~contents!", "%~CONTENTS"));
    EXPECT_TRUE(ContainsMarker("x %~Index", "%~INDEX"));
    EXPECT_FALSE(ContainsMarker("~CONTENTS", "%~CONTENTS"));
    EXPECT_TRUE(ContainsMarker("~CONTENTS", "~CONTENTS"));
    EXPECT_FALSE(ContainsMarker("%~CONTENT", "%~CONTENTS"));
    EXPECT_FALSE(ContainsMarker("% ~INDEX %~INDE", "%~INDEX"));
    // The first "%" starts a match that fails at the second one; the search must try again from
    // there.
    EXPECT_TRUE(ContainsMarker("%%~INDEX", "%~INDEX"));
    // An empty marker matches nothing, whereas a plain substring search would find it in every
    // line.
    EXPECT_FALSE(ContainsMarker("any line", ""));
    EXPECT_FALSE(ContainsMarker("", "%~INDEX"));
}

}  // namespace
}  // namespace formatter
