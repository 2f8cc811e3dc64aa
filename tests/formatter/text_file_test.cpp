#include "formatter/text_file.h"
#include "formatter/window_reader.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace formatter {
namespace {

// Picks what stands at the far end: the input's kind in the reading tests, the output's kind in
// the tests that copy spans.
enum class Source { PlainFile, Pipe };

class TextFiles : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no test works with paths built on
    // an empty directory name. The signal setting holds for the whole process and is not put back.
    void SetUp() override {
        dir_ = scratch_.Path().string();
        ASSERT_FALSE(dir_.empty());
        // A reader that stops at Ctrl-Z closes its pipe early; the writer must not die of it.
        signal(SIGPIPE, SIG_IGN);
    }

    // Reads the bytes line by line from a plain file, or through a pipe.
    std::vector<std::string> ReadAll(const std::string& bytes, LoneLineFeed lf,
                                     Source source = Source::PlainFile) {
        std::string name = dir_ + (source == Source::Pipe ? "/fifo" : "/in");
        std::thread writer;
        if (source == Source::Pipe) {
            EXPECT_EQ(mkfifo(name.c_str(), 0600), 0);
            // Opening a pipe for writing waits until someone opens it for reading, so this must
            // run beside the reader. The temporary stream closes at the end of the statement,
            // which gives the reader its end of file. Name and bytes are captured by copy.
            writer = std::thread([name, bytes] { std::ofstream(name, std::ios::binary) << bytes; });
        } else {
            // The stream is a temporary, so the bytes are flushed and the file is closed before
            // the reader opens it.
            std::ofstream(name, std::ios::binary) << bytes;
        }
        LineReader reader(lf);
        EXPECT_EQ(reader.Open(name), 0);
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line))
            lines.push_back(line);
        EXPECT_EQ(reader.Error(), 0);
        // Close must come before the join. If the reader stopped at Ctrl-Z, the writer may still
        // be waiting on a full pipe; closing the read end makes its write fail, and the thread can
        // finish. Joining first could hang.
        EXPECT_EQ(reader.Close(), 0);
        if (writer.joinable()) writer.join();
        // mkfifo fails on a name that exists, so the next call with a pipe depends on this
        // removal.
        std::filesystem::remove(name);
        return lines;
    }
    testsupport::ScratchDir scratch_{"formatter-text"};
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
    // LF CR is not a pair: in "a\n\rb" the CR alone ends the strict line "a\n", while in the
    // lenient reading LF ends "a" and CR then ends an empty line. The literals after \x1a are
    // split because a following "c" or "abc" would be read as more hex digits. The NUL row passes
    // its length, since a plain C string would stop at the NUL.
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
    for (Source source : {Source::PlainFile, Source::Pipe}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (source == Source::Pipe ? " (pipe)" : ""));
            EXPECT_EQ(ReadAll(row.bytes, LoneLineFeed::IsCharacter, source), row.strict);
            EXPECT_EQ(ReadAll(row.bytes, LoneLineFeed::EndsLine, source), row.lenient);
        }
    }
}

TEST_F(TextFiles, LongLinesKeepTheirFirst255Characters) {
    std::string first(255, 'a');
    // Characters past the 255th are dropped, but the reader still has to skip them up to the line
    // end: "TAIL" must neither show up as a line of its own nor run into "next".
    EXPECT_EQ(ReadAll(first + "TAIL\r\nnext", LoneLineFeed::EndsLine), (Lines{first, "next"}));
    // Across the boundaries of reads (pipes) and of windows (plain files): a line far
    // longer than either, a line end split across two of them, a line that starts in one
    // and ends in the next.
    struct Row {
        Source source;
        std::size_t boundary;
    };
    // Each kind of input is paired with the size of the piece it is read in, so the offsets below
    // fall on that input's own boundary.
    for (Row row : {Row{Source::Pipe, LineReader::ReadBufferSize},
                    Row{Source::PlainFile, LineReader::WindowSize}}) {
        SCOPED_TRACE(row.boundary);
        std::size_t n = row.boundary;
        std::string huge(3 * n, 'x');
        Lines lines = ReadAll(huge + "\r\nz", LoneLineFeed::IsCharacter, row.source);
        EXPECT_EQ(lines, (Lines{std::string(255, 'x'), "z"}));
        // With n - 1 characters in front, CR is the last byte of the first piece and LF the first
        // byte of the second. If the reader forgot the CR, the strict mode used here would give
        // "\nw" as the next line.
        std::string splitEnd = std::string(n - 1, 'q') + "\r\nw";
        EXPECT_EQ(ReadAll(splitEnd, LoneLineFeed::IsCharacter, row.source),
                  (Lines{std::string(255, 'q'), "w"}));
        // The second line starts at offset n - 8, so "01234567" lies before the boundary and
        // "89abc" after it. The line has to come out joined.
        std::string spanning = std::string(n - 10, 'p') + "\r\n" + "0123456789abc\r\n";
        EXPECT_EQ(ReadAll(spanning, LoneLineFeed::EndsLine, row.source),
                  (Lines{std::string(255, 'p'), "0123456789abc"}));
        // Ctrl-Z stands at offset n, the first byte of the second piece, while the reader is
        // already skipping the cut part of a long line. It must still end the input there.
        std::string ctrlZ = std::string(n, 'r') + "\x1a" + "gone";
        EXPECT_EQ(ReadAll(ctrlZ, LoneLineFeed::EndsLine, row.source),
                  (Lines{std::string(255, 'r')}));
    }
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
    // The leads are 0, 5, 10 and 15 characters. Each pair of lines takes lead + length + 4 bytes,
    // so the starting offset keeps shifting as well.
    for (int lead = 0; lead < 17; lead += 5) {
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                std::string line(std::size_t(length), 'a');
                line[std::size_t(at)] = '%';
                bytes += std::string(std::size_t(lead), 'b') + "\r\n" + line + "\r\n";
                // The lead line usually stands between two lines that hold the character, so
                // expecting false here shows that the mark does not leak from a neighbouring line.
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

TEST_F(TextFiles, PlainLinesAreTheLinesReadLineGivesAndCopyVerbatim) {
    // Documents made of every piece that ends, cuts or marks a line, read once line by line
    // and once taking plain lines wherever the reader offers them: the lines must be the
    // same, and the bytes of every plain run what WriteLine makes of its lines.
    const std::string pieces[] = {"abc",
                                  "\r\n",
                                  "\r\n",
                                  "\r",
                                  "\n",
                                  "%",
                                  "\x1a",
                                  std::string(254, 'l'),
                                  std::string(300, 'm'),
                                  "\r\n\r\n"};
    // The seed is fixed and the raw generator output is used, so each run builds the same
    // documents.
    std::mt19937 random{19};
    std::size_t plainSeen = 0;
    for (int document = 0; document < 300; ++document) {
        std::string bytes;
        const int count = int(random() % 40);
        // Every third document draws only from the first six pieces. It has no Ctrl-Z and no line
        // over 255 characters, which leaves more room for plain runs.
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % (document % 3 == 0 ? 6 : std::size(pieces))];
        for (LoneLineFeed lf : {LoneLineFeed::EndsLine, LoneLineFeed::IsCharacter}) {
            SCOPED_TRACE(testing::Message() << document << (lf == LoneLineFeed::EndsLine));
            const Lines expected = ReadAll(bytes, lf);
            const std::string name = dir_ + "/plain";
            std::ofstream(name, std::ios::binary) << bytes;
            LineReader reader(lf);
            ASSERT_EQ(reader.Open(name), 0);
            reader.Watch('%');
            Lines got;
            LineReader::PlainLines plain;
            std::string line;
            for (;;) {
                // Half of the calls set no limit and the others allow 1 to 3 lines, so runs are
                // also broken off early and have to resume at the right line.
                const std::size_t most = random() % 2 ? SIZE_MAX : 1 + random() % 3;
                if (std::size_t n = reader.ReadPlainLines(most, plain)) {
                    ASSERT_LE(n, most);
                    ASSERT_EQ(plain.count, n);
                    ASSERT_EQ(bytes.substr(plain.offset, plain.bytes.size()), plain.bytes);
                    std::string written;
                    for (std::size_t k = 0; k < n; ++k) {
                        // The lines are taken from the reference, not from the run; the comparison
                        // of plain.bytes with the written form below is what proves them equal.
                        // The size check avoids reading past the reference if the reader offers
                        // too many lines, and the final comparison then fails.
                        got.push_back(expected.size() > got.size() ? expected[got.size()] : "");
                        written += got.back() + "\r\n";
                        EXPECT_EQ(got.back().find('%'), std::string::npos);
                    }
                    EXPECT_EQ(plain.bytes, written);
                    plainSeen += n;
                    continue;
                }
                // A count of 0 does not mean the end of the input, only that no plain line is
                // next. ReadLine takes that one line, or reports the end, and then plain lines are
                // tried again.
                if (!reader.ReadLine(line)) break;
                got.push_back(line);
            }
            EXPECT_EQ(reader.Error(), 0);
            EXPECT_EQ(got, expected);
        }
    }
    EXPECT_GT(plainSeen, 1000u);  // the runs were really taken
}

TEST_F(TextFiles, FileThatShrinksWhileOpenIsReadToItsNewEnd) {
    // Mapped pages beyond a file's end would kill the program; the reader must notice.
    std::string name = dir_ + "/shrinks";
    std::ofstream(name, std::ios::binary) << std::string(100'000, 'a') << "\r\n";
    LineReader reader(LoneLineFeed::EndsLine);
    ASSERT_EQ(reader.Open(name), 0);
    // The cut comes after Open, so a size remembered from opening is out of date. The new end
    // leaves ten characters without a line end, which still count as a line, and no error is
    // reported.
    std::filesystem::resize_file(name, 10);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, std::string(10, 'a'));
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(reader.Error(), 0);
}

TEST_F(TextFiles, FileCutShortWhileBeingReadIsAReadError) {
    // Lines of the file as it was, then EIO: a shorter text is not the file.
    std::string name = dir_ + "/cut";
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * WindowReader::WindowCount * LineReader::WindowSize; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    std::ofstream(name, std::ios::binary) << bytes;
    LineReader reader(LoneLineFeed::EndsLine);
    ASSERT_EQ(reader.Open(name), 0);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    std::filesystem::resize_file(name, 0);
    int i = 1;
    while (reader.ReadLine(line))
        ASSERT_EQ(line, "line " + std::to_string(i++));
    EXPECT_EQ(reader.Error(), EIO);
    EXPECT_EQ(reader.Close(), 0);
}

TEST_F(TextFiles, FileThatClaimsToBeEmptyIsReadToItsEnd) {
    // Files of /proc are plain files of size 0 that still hold text.
    LineReader reader(LoneLineFeed::EndsLine);
    ASSERT_EQ(reader.Open("/proc/version"), 0);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_TRUE(line.starts_with("Linux version")) << line;
    EXPECT_EQ(reader.Error(), 0);
}

TEST_F(TextFiles, WriterEndsLinesWithCrLf) {
    std::string name = dir_ + "/out";
    LineWriter writer;
    ASSERT_EQ(writer.Create(name), 0);
    writer.WriteLine("one");
    // Write adds no line end, so the empty WriteLine that follows completes this line as
    // "two\r\n".
    writer.Write("two");
    writer.WriteLine("");
    std::string big(300'000, 'b');  // more than the buffer holds
    writer.WriteLine(big);
    EXPECT_EQ(writer.Close(), 0);
    std::ifstream in(name, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "one\r\ntwo\r\n" + big + "\r\n");
}

TEST_F(TextFiles, VerbatimSpansCopyToWhatWriteLineWrites) {
    // Lines ended by CR LF copy as they stand; a lone CR, a lone LF, a line cut at 255
    // characters and the last line without an end do not, and are written instead.
    const std::string input = "one\r\ntwo\r\n" + std::string(300, 'x') + "\r\nlone\rlf\n\r\n" +
                              std::string(255, 'y') + "\r\nlast";
    for (Source target : {Source::PlainFile, Source::Pipe}) {
        SCOPED_TRACE(target == Source::Pipe ? "into a pipe" : "into a file");
        const std::string in = dir_ + "/in", out = dir_ + "/out";
        std::ofstream(in, std::ios::binary) << input;
        std::string copied;
        std::thread drain;
        if (target == Source::Pipe) {
            ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
            // The pipe needs a reader while the writer works: opening it waits for one, and a pipe
            // holds only a limited amount. The thread fills the string until end of file, so the
            // string may be read only after writer.Close() and the join.
            drain = std::thread([&copied, out] {
                std::ifstream pipe(out, std::ios::binary);
                copied.assign(std::istreambuf_iterator<char>(pipe), {});
            });
        }
        LineReader reader(LoneLineFeed::EndsLine);
        ASSERT_EQ(reader.Open(in), 0);
        LineWriter writer;
        ASSERT_EQ(writer.Create(out), 0);
        std::string expected;
        std::vector<std::uint64_t> copiedLengths;
        std::string_view line;
        while (reader.ReadLine(line)) {
            expected += std::string(line) + "\r\n";
            // The span belongs to the line just read. Length 0 means the line's bytes in the file
            // differ from what WriteLine would write, so the line is written instead.
            LineReader::Span span = reader.VerbatimSpan();
            copiedLengths.push_back(span.length);
            if (span.length != 0)
                writer.CopyFrom(reader.Descriptor(), span.offset, span.length);
            else
                writer.WriteLine(line);
        }
        EXPECT_EQ(writer.Close(), 0);
        if (drain.joinable()) drain.join();
        if (target == Source::PlainFile) {
            std::ifstream file(out, std::ios::binary);
            copied.assign(std::istreambuf_iterator<char>(file), {});
        }
        EXPECT_EQ(copied, expected);
        // In order: "one" and "two" with CR LF are 5 bytes each; the cut line, "lone" and "lf"
        // give 0; the empty line with CR LF gives 2; 255 characters plus CR LF give 257; "last"
        // has no line end and gives 0.
        EXPECT_EQ(copiedLengths, (std::vector<std::uint64_t>{5, 5, 0, 0, 0, 2, 257, 0}));
        std::filesystem::remove(out);
    }
}

TEST_F(TextFiles, WritesAndCopiesArriveInTheirOrder) {
    // The writing goes on in the background: lines of every length, some longer than the
    // buffers, between copies of spans of another file, into a file (copied in the
    // kernel) and into a pipe (copied through the process).
    std::string source;
    for (int i = 0; source.size() < 3'000'000; ++i)
        source += "source line " + std::to_string(i) + "\r\n";
    const std::string in = dir_ + "/in", out = dir_ + "/out";
    std::ofstream(in, std::ios::binary) << source;
    std::mt19937 random{5};
    for (Source target : {Source::PlainFile, Source::Pipe}) {
        SCOPED_TRACE(target == Source::Pipe ? "into a pipe" : "into a file");
        std::string written;
        std::thread drain;
        if (target == Source::Pipe) {
            ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
            drain = std::thread([&written, out] {
                std::ifstream pipe(out, std::ios::binary);
                written.assign(std::istreambuf_iterator<char>(pipe), {});
            });
        }
        LineReader reader(LoneLineFeed::EndsLine);
        ASSERT_EQ(reader.Open(in), 0);
        LineWriter writer;
        ASSERT_EQ(writer.Create(out), 0);
        std::string expected;
        for (int step = 0; step < 120; ++step) {
            if (random() % 3 == 0) {
                const std::size_t offset = random() % source.size();
                // The offset is below the source's size, so the divisor is at least 1. The length
                // can come out as 0, so empty copies are covered too.
                const std::size_t length =
                    random() % std::min<std::size_t>(source.size() - offset, 700'000);
                EXPECT_EQ(writer.CopyFrom(reader.Descriptor(), offset, length), 0);
                expected += source.substr(offset, length);
            } else {
                // Three lines in four are shorter than 100 characters, the rest can reach 599,999.
                // The letter changes with the step, so pieces that arrive in the wrong order show
                // up in the comparison.
                const std::string line(random() % 4 ? random() % 100 : random() % 600'000,
                                       char('a' + step % 26));
                writer.WriteLine(line);
                expected += line + "\r\n";
            }
        }
        // The writer is closed first because its copies read from the reader's descriptor, which
        // has to stay open until the background work is done.
        EXPECT_EQ(writer.Close(), 0);
        EXPECT_EQ(reader.Close(), 0);
        if (drain.joinable()) drain.join();
        if (target == Source::PlainFile) {
            std::ifstream file(out, std::ios::binary);
            written.assign(std::istreambuf_iterator<char>(file), {});
        }
        ASSERT_EQ(written.size(), expected.size());
        // The texts run to megabytes, so they are compared as a bool; EXPECT_EQ would print both
        // on a failure.
        EXPECT_TRUE(written == expected);
        std::filesystem::remove(out);
    }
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
    EXPECT_FALSE(full.SourceFailed());

    // A copy whose source ends before the span does: the source's fault.
    const std::string in = dir_ + "/short", out = dir_ + "/copy";
    std::ofstream(in, std::ios::binary) << "ten bytes\n";
    LineReader source(LoneLineFeed::EndsLine);
    ASSERT_EQ(source.Open(in), 0);
    LineWriter copy;
    ASSERT_EQ(copy.Create(out), 0);
    copy.CopyFrom(source.Descriptor(), 4, 100);
    EXPECT_EQ(copy.Close(), EIO);
    EXPECT_TRUE(copy.SourceFailed());
}

}  // namespace
}  // namespace formatter
