#pragma once
// The animation script: where the light stands in each frame, and what happens before it.

#include <cstdint>

#include "intro/frame.h"

namespace intro {

inline constexpr std::uint64_t FadeInFrames = 75;  // light comes in diagonally, fading in
inline constexpr std::uint64_t SweepFrames = 65;   // light moves left
inline constexpr std::uint64_t SwingFrames = 130;  // each way of the endless swing
inline constexpr std::uint64_t SwingStart = FadeInFrames + SweepFrames + 1;  // frame 141

struct ScriptFrame {
    LightPosition light;
    bool fadeStep = false;  // one fade step toward the effect palette before the frame
    bool keyTest = false;   // the keyboard is tested before the frame
};

// Frame n of the script, counted from 1.
ScriptFrame ScriptFrameAt(std::uint64_t n);

// The phase that frame n (from 1) is drawn with: 0 for the first, then NextPhase of the
// one before.
int PhaseAt(std::uint64_t n);

// A frame number of at most n, and below 2221, whose screen equals that of frame n.  From
// the swing on, the light's path repeats every 260 frames and the phase every 32, and the
// palette no longer changes, so the screens repeat every 2080 frames.
std::uint64_t EquivalentFrame(std::uint64_t n);

}  // namespace intro
