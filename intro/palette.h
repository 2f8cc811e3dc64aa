#pragma once
// Palettes as the demo keeps them in memory, the effect palette it fades to, and the
// fade step.

#include "intro/vga.h"

namespace intro {

using Palette = ColourRegisters;  // 256 colours x (red, green, blue), each 0..63

// Colours 0..63 blue ramp for the picture, 64..127 red ramp where the picture is 0,
// 128..191 yellow ramp for the letters, 192..255 black; each ramp whitens from step 41.
Palette EffectPalette();

// Moves every component one unit toward the target (unchanged when equal).
void MoveToward(Palette& current, const Palette& target);

// Writes the whole current palette to the colour registers from colour 0, then moves it
// one unit toward the target.
void FadeStep(Vga& vga, Palette& current, const Palette& target);

// Reads all 256 colour registers.
Palette ReadColourRegisters(Vga& vga);

// Writes colours first..first+count-1 from the palette to the colour registers.
void WriteColourRegisters(Vga& vga, const Palette& palette, int first, int count);

}  // namespace intro
