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

}  // namespace
}  // namespace formatter
