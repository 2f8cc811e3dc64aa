/*
 * Checks the values the environment probe leaves in its globals, both before main and after a
 * second call.
 */
#include "common/environment.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ProbeEnvironment, FindsPlainSystemBeforeMainAndAgain) {
    // The probe has already run before main().
    EXPECT_EQ(MultiTasker, 0);
    EXPECT_FALSE(MultiTaskerPresent);
    EXPECT_EQ(VideoBuffer, (SegmentAddress{0xB800, 0x0000}));
    ASSERT_NE(CriticalErrorFlag, nullptr);
    EXPECT_EQ(*CriticalErrorFlag, 0);

    // Values unlike the expected ones, so the checks after ProbeEnvironment pass only if it writes
    // all three again.
    MultiTasker = 6;
    MultiTaskerPresent = true;
    VideoBuffer = {0x1234, 0x10};
    ProbeEnvironment();
    EXPECT_EQ(MultiTasker, 0);
    EXPECT_FALSE(MultiTaskerPresent);
    EXPECT_EQ(VideoBuffer, (SegmentAddress{0xB800, 0x0000}));
}

}  // namespace
}  // namespace common
