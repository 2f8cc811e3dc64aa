/*
 * Builds the effect's colours and moves palettes to and from the colour registers through the VGA
 * ports. A fade is repeated FadeStep calls on a palette held in memory, so the registers are not
 * read back between steps.
 */
#include "intro/palette.h"

namespace intro {

Palette EffectPalette() {
    Palette p{};
    for (int i = 0; i < 64; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        // Zero up to step 41, then two per step, reaching 44 at step 63, so the ramp ends pale but
        // not pure white.
        const auto white = static_cast<std::uint8_t>(i >= 41 ? 2 * (i - 41) : 0);
        auto set = [&p](int colour, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            p[colour * 3 + 0] = r;
            p[colour * 3 + 1] = g;
            p[colour * 3 + 2] = b;
        };
        set(i, white, white, level);
        set(64 + i, level, white, white);
        set(128 + i, level, level, white);
    }
    return p;
}

void MoveToward(Palette& current, const Palette& target) {
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i] > target[i]) {
            --current[i];
        } else if (current[i] < target[i]) {
            ++current[i];
        }
    }
}

void FadeStep(Vga& vga, Palette& current, const Palette& target) {
    // Writing comes first, so the registers lag one step behind current when this returns.
    WriteColourRegisters(vga, current, 0, ColourCount);
    MoveToward(current, target);
}

Palette ReadColourRegisters(Vga& vga) {
    Palette p{};
    // The index is set once; the hardware moves on to the next colour after every three data
    // reads.
    vga.Out(PortReadIndex, 0);
    for (auto& component : p)
        component = vga.In(PortData);
    return p;
}

void WriteColourRegisters(Vga& vga, const Palette& palette, int first, int count) {
    vga.Out(PortWriteIndex, static_cast<std::uint8_t>(first));
    // Three components per colour: first 0 and count 100 send entries 0..299. first + count must
    // not exceed 256.
    for (int i = first * 3; i < (first + count) * 3; ++i)
        vga.Out(PortData, palette[i]);
}

}  // namespace intro
