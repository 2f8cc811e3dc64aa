#include "formatter/line_end_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace formatter {
namespace {

// The wide scans must find what the byte-by-byte scan finds, for every start and end,
// with line ends and watched characters anywhere in a block.
TEST(LineEndScan, WideScansAgreeWithTheByteScan) {
    std::mt19937 random{42};
    const char alphabet[] = {'a', 'b', '%', '~', '\r', '\n', '\x1a', '\0', '\xff'};
    for (int round = 0; round < 300; ++round) {
        std::string data(std::size_t(random() % 200), 'x');
        // Sparse specials, so that long stretches without any come up too.
        for (char& c : data)
            if (random() % 12 == 0) c = alphabet[random() % sizeof alphabet];
        for (std::size_t from = 0; from <= data.size(); from += 1 + random() % 7) {
            std::size_t to = from + random() % (data.size() - from + 1);
            for (bool lineFeedEnds : {false, true}) {
                for (char watched : {'%', '~'}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "round " << round << " from " << from << " to " << to << " lf "
                                 << lineFeedEnds << " watched " << watched);
                    LineEndScan want = ScanBytes(data.data(), from, to, lineFeedEnds, watched);
                    LineEndScan sse = ScanSse2(data.data(), from, to, lineFeedEnds, watched);
                    EXPECT_EQ(sse.at, want.at);
                    EXPECT_EQ(sse.watchedSeen, want.watchedSeen);
                    if (HaveAvx2()) {
                        LineEndScan avx = ScanAvx2(data.data(), from, to, lineFeedEnds, watched);
                        EXPECT_EQ(avx.at, want.at);
                        EXPECT_EQ(avx.watchedSeen, want.watchedSeen);
                    }
                }
            }
        }
    }
}

// The block scan must take exactly the lines the line-by-line scan takes, whatever stands
// where: line ends and stops on both sides of every block boundary, lines longer than a
// block, limits on the count and the length.
TEST(LineEndScan, PlainLinesBlockScanAgreesWithTheLineScan) {
    if (!HaveAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937 random{7};
    const std::string pieces[] = {"ab",
                                  "\r\n",
                                  "\r\n",
                                  "\r\n",
                                  "%",
                                  "\r",
                                  "\n",
                                  "\x1a",
                                  std::string(61, 'x'),
                                  std::string(130, 'y')};
    std::size_t taken = 0;
    for (int round = 0; round < 400; ++round) {
        std::string data;
        while (data.size() < std::size_t(random() % 600))
            data += pieces[random() % (round % 2 ? 5 : std::size(pieces))];
        for (std::size_t from = 0; from <= data.size(); from += 1 + random() % 9) {
            for (bool lineFeedEnds : {false, true}) {
                for (bool watching : {false, true}) {
                    const PlainLinesRule rule{random() % 3 ? SIZE_MAX : random() % 6,
                                              random() % 2 ? 255 : 1 + random() % 100, lineFeedEnds,
                                              watching, '%'};
                    SCOPED_TRACE(::testing::Message()
                                 << "round " << round << " from " << from << " lf " << lineFeedEnds
                                 << " watching " << watching << " max " << rule.maxLines
                                 << " length " << rule.maxLength);
                    const PlainLinesScan want =
                        ScanPlainLinesByLine(data.data(), from, data.size(), rule, &ScanBytes);
                    const PlainLinesScan got =
                        ScanPlainLinesAvx2(data.data(), from, data.size(), rule);
                    ASSERT_EQ(got.lines, want.lines);
                    ASSERT_EQ(got.end, want.end);
                    taken += got.lines;
                }
            }
        }
    }
    EXPECT_GT(taken, 10000u);  // runs of many lines came up
}

}  // namespace
}  // namespace formatter
