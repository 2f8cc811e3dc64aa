#include "formatter/text_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

namespace formatter {
namespace {

class TextFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/formatter-text-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<std::string> ReadAll(const std::string& bytes, LoneLineFeed lf) {
        std::string name = dir_ + "/in";
        std::ofstream(name, std::ios::binary) << bytes;
        LineReader reader(lf);
        EXPECT_EQ(reader.Open(name), 0);
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line))
            lines.push_back(line);
        EXPECT_EQ(reader.Error(), 0);
        EXPECT_EQ(reader.Close(), 0);
        return lines;
    }
    std::string dir_;
};

using Lines = std::vector<std::string>;

TEST_F(TextFiles, LineEndsAndEndOfFile) {
    struct Row {
        const char* name;
        std::string bytes;
        Lines strict;   // a lone line feed is a character
        Lines lenient;  // a lone line feed ends the line
    };
    const Row rows[] = {
        {"empty", "", {}, {}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}, {"a", "b"}},
        {"lone cr", "a\rb\r", {"a", "b"}, {"a", "b"}},
        {"empty lines", "\r\n\r\n", {"", ""}, {"", ""}},
        {"lone lf", "a\nb\n", {"a\nb\n"}, {"a", "b"}},
        {"lf cr", "a\n\rb", {"a\n", "b"}, {"a", "", "b"}},
        {"cr cr lf", "a\r\r\nb", {"a", "", "b"}, {"a", "", "b"}},
        {"ctrl-z ends",
         "a\r\nb\x1a"
         "c\r\n",
         {"a", "b"},
         {"a", "b"}},
        {"ctrl-z first",
         "\x1a"
         "abc",
         {},
         {}},
        {"ctrl-z after line end", "a\r\n\x1a\r\n", {"a"}, {"a"}},
        {"nul bytes",
         std::string("a\0b\r\n", 5),
         {std::string("a\0b", 3)},
         {std::string("a\0b", 3)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadAll(row.bytes, LoneLineFeed::IsCharacter), row.strict);
        EXPECT_EQ(ReadAll(row.bytes, LoneLineFeed::EndsLine), row.lenient);
    }
}

TEST_F(TextFiles, LongLinesKeepTheirFirst255Characters) {
    std::string first(255, 'a');
    Lines lines = ReadAll(first + "TAIL\r\nnext", LoneLineFeed::EndsLine);
    EXPECT_EQ(lines, (Lines{first, "next"}));
    // A line far longer than the read buffer, and a line end split across two reads.
    std::string huge = std::string(1'000'000, 'x');
    std::string bytes = huge + "\r\n" + std::string(256 * 1024 - 1 - 2, 'y') + "\r\nz";
    lines = ReadAll(bytes, LoneLineFeed::IsCharacter);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
    EXPECT_EQ(lines[1], std::string(255, 'y'));
    EXPECT_EQ(lines[2], "z");
    // The CR as the last byte of one buffer, its LF the first of the next.
    bytes = std::string(256 * 1024 - 1, 'q') + "\r\nw";
    EXPECT_EQ(ReadAll(bytes, LoneLineFeed::IsCharacter), (Lines{std::string(255, 'q'), "w"}));
}

TEST_F(TextFiles, WatchedCharacterIsSeenWhereverItStands) {
    // Every position of the character in lines of many lengths, behind lines of several
    // lengths, so that the character and the line end fall in every block alignment.
    std::string bytes;
    struct Expect {
        std::string line;
        bool holds;
    };
    std::vector<Expect> expected;
    for (int lead = 0; lead < 17; lead += 5) {
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                std::string line(std::size_t(length), 'a');
                line[std::size_t(at)] = '%';
                bytes += std::string(std::size_t(lead), 'b') + "\r\n" + line + "\r\n";
                expected.push_back({std::string(std::size_t(lead), 'b'), false});
                expected.push_back({line, true});
            }
        }
    }
    std::string name = dir_ + "/watch";
    std::ofstream(name, std::ios::binary) << bytes;
    LineReader reader(LoneLineFeed::EndsLine);
    ASSERT_EQ(reader.Open(name), 0);
    reader.Watch('%');
    std::string_view line;
    for (const Expect& e : expected) {
        ASSERT_TRUE(reader.ReadLine(line));
        ASSERT_EQ(line, e.line);
        ASSERT_EQ(reader.LineMayHoldWatched(), e.holds) << e.line;
    }
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(TextFiles, WriterEndsLinesWithCrLf) {
    std::string name = dir_ + "/out";
    LineWriter writer;
    ASSERT_EQ(writer.Create(name), 0);
    writer.WriteLine("one");
    writer.Write("two");
    writer.WriteLine("");
    std::string big(300'000, 'b');  // more than the buffer holds
    writer.WriteLine(big);
    EXPECT_EQ(writer.Close(), 0);
    std::ifstream in(name, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "one\r\ntwo\r\n" + big + "\r\n");
}

TEST_F(TextFiles, ErrorsCarryTheSystemErrorNumber) {
    LineReader reader(LoneLineFeed::EndsLine);
    EXPECT_EQ(reader.Open(dir_ + "/missing"), ENOENT);
    LineReader dirReader(LoneLineFeed::EndsLine);
    ASSERT_EQ(dirReader.Open(dir_), 0);  // a directory opens, but cannot be read
    std::string line;
    EXPECT_FALSE(dirReader.ReadLine(line));
    EXPECT_EQ(dirReader.Error(), EISDIR);

    LineWriter writer;
    EXPECT_EQ(writer.Create(dir_ + "/no/such/dir"), ENOENT);
    LineWriter full;
    ASSERT_EQ(full.Create("/dev/full"), 0);
    full.WriteLine(std::string(1'000'000, 'f'));
    EXPECT_EQ(full.Error(), ENOSPC);
    EXPECT_EQ(full.Close(), ENOSPC);
}

}  // namespace
}  // namespace formatter
