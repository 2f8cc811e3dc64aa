/*
 * Checks how moments in time are packed into 32-bit DOS stamps, unpacked again, and read from and
 * written to files. A stamp holds local time, so each test first sets its zone through a guard
 * object, while the moments themselves are built in UTC and do not depend on that zone. Expected
 * values are written as raw stamps, with the date in the upper 16 bits and the time in the lower.
 */
#include "platform/dos_time.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

// Runs a test in a given time zone and puts the old one back.
class InZone {
  public:
    explicit InZone(const char* zone) {
        // The text is copied because setenv may invalidate what getenv returned; hadOld_ tells an
        // unset TZ from an empty one.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool hadOld_ = false;
};

// timegm reads the fields as UTC whatever TZ says, so a moment stays the same inside any InZone.
std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return timegm(&t);
}

TEST(DosTime, PacksTheFieldsAsDosDoes) {
    InZone zone("UTC0");
    // 2026-12-22 04:38:58: date (46 << 9 | 12 << 5 | 22), time (4 << 11 | 38 << 5 | 29)
    EXPECT_EQ(PackDosTime(Utc(2026, 12, 22, 4, 38, 58)), 0x5D9624DDu);
    EXPECT_EQ(PackDosTime(Utc(1980, 1, 1, 0, 0, 0)), 0x00210000u);
    // Odd seconds fall to the even second below.
    EXPECT_EQ(PackDosTime(Utc(2026, 12, 22, 4, 38, 59)), 0x5D9624DDu);
    // Out of the range a stamp can hold.
    EXPECT_EQ(PackDosTime(Utc(1970, 1, 1, 0, 0, 0)), 0x00210000u);
    // Late years clamp to the largest stamp: 0xFF9F is 127 << 9 | 12 << 5 | 31 (2107-12-31) and
    // 0xBF7D is 23:59:58.
    EXPECT_EQ(PackDosTime(Utc(2200, 6, 1, 12, 0, 0)), 0xFF9FBF7Du);
}

TEST(DosTime, LocalTimeIsWhatIsStamped) {
    InZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 12:00 UTC is 14:00 in summer and 13:00 in winter there.
    EXPECT_EQ(PackDosTime(Utc(2024, 7, 1, 12, 0, 0)) & 0xFFFF, 14u << 11);
    EXPECT_EQ(PackDosTime(Utc(2024, 1, 1, 12, 0, 0)) & 0xFFFF, 13u << 11);
}

TEST(DosTime, RoundTripKeepsEvenSecondsAndDropsOddOnes) {
    InZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::time_t times[] = {Utc(1980, 1, 1, 0, 0, 0),     Utc(1999, 12, 31, 22, 59, 40),
                                 Utc(2000, 2, 29, 12, 34, 56), Utc(2024, 7, 1, 22, 15, 2),
                                 Utc(2038, 1, 19, 3, 14, 8),   Utc(2100, 3, 1, 0, 0, 0)};
    for (std::time_t t : times) {
        SCOPED_TRACE(t);
        EXPECT_EQ(UnpackDosTime(PackDosTime(t)), t);
        EXPECT_EQ(UnpackDosTime(PackDosTime(t + 1)), t);
        EXPECT_EQ(PackDosTime(t + 2), PackDosTime(t) + 1);  // no field carries over here
    }
}

TEST(DosTime, FileStampsAreReadAndWritten) {
    InZone zone("UTC0");
    const testsupport::ScratchDir dir("dos-time");
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = dir.File("a.asm");
    std::ofstream(path) << "nop\n";

    const std::uint32_t stamp = PackDosTime(Utc(2001, 9, 9, 1, 46, 40));
    ASSERT_TRUE(SetFileStamp(path, stamp));
    std::uint32_t read = 0;
    ASSERT_TRUE(GetFileStamp(path, read));
    EXPECT_EQ(read, stamp);

    // The odd starting value shows that a failed read leaves the output alone.
    std::uint32_t untouched = 1234;
    EXPECT_FALSE(GetFileStamp(path + ".missing", untouched));
    EXPECT_EQ(untouched, 1234u);
    EXPECT_FALSE(SetFileStamp(path + ".missing", stamp));
}

}  // namespace
}  // namespace platform
