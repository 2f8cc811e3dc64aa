/*
 * Pins the intro's timeline as functions of a frame number that starts at 1. ScriptFrameAt gives
 * the light's position and the two step flags, PhaseAt the phase, and EquivalentFrame folds late
 * frames back into an early range. The last test ties them together: a folded frame must show the
 * same light and phase as the frame it stands for.
 */
#include "intro/script.h"

#include <gtest/gtest.h>

namespace intro {
namespace {

TEST(ScriptFrameAt, PlacesTheLightAsEachStepOfTheScriptSays) {
    struct Row {
        std::uint64_t frame;
        int x, y;
        bool fadeStep, keyTest;
    };
    // In frames 1 to 75, c = 152 - 2 * frame and the light is at (c + 32, c - 60): frame 64 has c
    // = 24, hence (56, -36). The swing from 141 on repeats every 260 frames, 130 each way.
    const Row rows[] = {
        {1, 182, 90, true, false},  // c = 150
        {2, 180, 88, true, false},
        {64, 56, -36, true, false},
        {75, 34, -58, true, false},   // c = 2
        {76, 32, -58, false, false},  // the sweep to the left
        {140, -96, -58, false, false},
        {141, -94, -58, false, true},  // the swing: right ...
        {270, 164, -58, false, true},
        {271, 162, -58, false, true},  // ... and back
        {400, -96, -58, false, true},
        {401, -94, -58, false, true},  // and again
        {141 + 260 * 1000 + 129, 164, -58, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        const ScriptFrame f = ScriptFrameAt(row.frame);
        EXPECT_EQ(f.light.x, row.x);
        EXPECT_EQ(f.light.y, row.y);
        EXPECT_EQ(f.fadeStep, row.fadeStep);
        EXPECT_EQ(f.keyTest, row.keyTest);
    }
}

TEST(ScriptFrameAt, TheLightMovesTwoPixelsPerFrame) {
    for (std::uint64_t n = 2; n <= 1000; ++n) {
        SCOPED_TRACE(n);
        const ScriptFrame before = ScriptFrameAt(n - 1);
        const ScriptFrame now = ScriptFrameAt(n);
        EXPECT_EQ(std::abs(now.light.x - before.light.x), 2);
        // x keeps moving at the turns too: frame 270 is at 164 and 271 at 162, so no end position
        // is shown twice.
        EXPECT_EQ(now.light.y - before.light.y, n <= 75 ? -2 : 0);
        EXPECT_GE(now.light.x, -96);
        EXPECT_LE(now.light.x, 182);
    }
}

TEST(PhaseAt, StartsAt0AndFollowsNextPhase) {
    EXPECT_EQ(PhaseAt(1), 0);
    EXPECT_EQ(PhaseAt(2), 29);
    // With the start value, this step-by-step check fixes PhaseAt for frames 1 to 200.
    for (std::uint64_t n = 1; n < 200; ++n)
        EXPECT_EQ(PhaseAt(n + 1), NextPhase(PhaseAt(n))) << n;
}

TEST(EquivalentFrame, MapsLateFramesOntoTheFirst2080OfTheSwing) {
    struct Row {
        std::uint64_t frame, equivalent;
    };
    // From 141 on the result is 141 + (frame - 141) % 2080, so 2220 stays and 2221 returns to 141.
    // 2080 is eight swings of 260 frames.
    const Row rows[] = {{0, 0},
                        {1, 1},
                        {140, 140},
                        {2220, 2220},
                        {2221, 141},
                        {2222, 142},
                        {141 + 2080 * 7 + 33, 174},
                        {UINT64_MAX, 141 + (UINT64_MAX - 141) % 2080}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        const std::uint64_t e = EquivalentFrame(row.frame);
        EXPECT_EQ(e, row.equivalent);
        if (row.frame >= 141) {
            EXPECT_EQ(ScriptFrameAt(e).light.x, ScriptFrameAt(row.frame).light.x);
            EXPECT_EQ(PhaseAt(e), PhaseAt(row.frame));
        }
    }
}

}  // namespace
}  // namespace intro
