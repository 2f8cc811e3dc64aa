/*
 * Drives the demo from start to end: it fades the text screen to black, switches to graphics,
 * builds the maps and then loops over the script. One palette copy is carried from the fade-out
 * into the fade-in, so it must keep matching what the registers are meant to show.
 */
#include "intro/intro_program.h"

#include "intro/frame.h"
#include "intro/palette.h"
#include "intro/ring_map.h"
#include "intro/script.h"
#include "intro/text_drawing.h"

namespace intro {

namespace {

constexpr int FadeOutSteps = 64;
constexpr int BlackColours = 100;  // colours 0..99 are black when mode 13h starts

// Returns the current palette as the fade left it.
Palette FadeOutTextScreen(Machine& machine) {
    const Palette black{};
    machine.WaitForRetrace();
    Palette current = ReadColourRegisters(machine.Video());
    // FadeStep writes before it moves, so a component at 63 needs 63 moves and a 64th write to
    // show 0.
    for (int i = 0; i < FadeOutSteps; ++i) {
        machine.WaitForRetrace();
        FadeStep(machine.Video(), current, black);
    }
    return current;
}

}  // namespace

int RunIntro(Machine& machine, IntroMaps& maps, const RunOptions& options) {
    Vga& vga = machine.Video();
    BuildMaskAndText(maps.picture, maps.mask);
    Palette current = FadeOutTextScreen(machine);

    vga.SetMode(VideoMode::Graphics320x200);
    WriteColourRegisters(vga, Palette{}, 0, BlackColours);

    BuildLightMap(maps.light);
    const Palette target = EffectPalette();
    BuildRingMap(maps.rings);

    HeightMap heights{};
    std::array<std::uint8_t, ScreenBytes> frame{};
    int phase = 0;
    // A limit of 0 skips the loop altogether, because frames count from 1.
    const std::uint64_t lastFrame = options.stopAfterFrame.value_or(UINT64_MAX);
    for (std::uint64_t n = 1; n <= lastFrame; ++n) {
        const ScriptFrame step = ScriptFrameAt(n);
        // Tested before drawing, so a key ends the demo without another frame; the key is taken
        // and text mode restored.
        if (step.keyTest && machine.KeyWaiting()) {
            machine.ReadKey();
            vga.SetMode(VideoMode::Text80x25);
            return 0;
        }
        if (step.fadeStep) FadeStep(vga, current, target);

        BuildHeightMap(maps.picture, maps.rings, phase, heights);
        LightFrame(heights, maps.mask, maps.light, step.light, frame);
        // The frame is finished in its own buffer first, leaving only the copy to do after the
        // retrace starts.
        machine.WaitForRetrace();
        std::copy(frame.begin(), frame.end(), vga.Memory().begin());
        // The phase goes 0, 29, 26 and so on, which moves each wave value to ring numbers three
        // higher per frame.
        phase = NextPhase(phase);
    }
    return 0;
}

}  // namespace intro
