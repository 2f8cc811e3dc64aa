/*
 * Computes light and phase from the frame number alone, with no state between calls, so frames can
 * be asked for in any order.
 */
#include "intro/script.h"

#include <numeric>

namespace intro {

namespace {

constexpr std::uint64_t ScreenPeriod = std::lcm(2 * SwingFrames, std::uint64_t{PhaseCount});
static_assert(ScreenPeriod == 2080);

}  // namespace

ScriptFrame ScriptFrameAt(std::uint64_t n) {
    ScriptFrame f;
    if (n <= FadeInFrames) {
        // c = 150, 148, ..., 2
        const int c = 150 - 2 * static_cast<int>(n - 1);
        // The last step, n = 75, has c = 2 and gives (34, -58), where the sweep takes over.
        f.light = {static_cast<std::int16_t>(c + 32), static_cast<std::int16_t>(c - 60)};
        f.fadeStep = true;
        return f;
    }
    if (n < SwingStart) {
        const int k = static_cast<int>(n - FadeInFrames);  // 1 .. 65
        f.light = {static_cast<std::int16_t>(34 - 2 * k), -58};
        return f;
    }
    const int k = static_cast<int>((n - SwingStart) % (2 * SwingFrames));  // 0 .. 259
    // x runs from -94 up to 164, then from 162 down to -96, two per frame without a jump.
    const int x = k < static_cast<int>(SwingFrames) ? -94 + 2 * k : 162 - 2 * (k - 130);
    f.light = {static_cast<std::int16_t>(x), -58};
    f.keyTest = true;
    return f;
}

int PhaseAt(std::uint64_t n) {
    const auto back = static_cast<int>(((n - 1) % PhaseCount) * PhaseStep % PhaseCount);
    return (PhaseCount - back) % PhaseCount;
}

std::uint64_t EquivalentFrame(std::uint64_t n) {
    if (n < SwingStart + ScreenPeriod) return n;
    // Frame 2221 maps back to 141.
    return SwingStart + (n - SwingStart) % ScreenPeriod;
}

}  // namespace intro
