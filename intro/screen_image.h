#pragma once
// What the screen shows, as 8-bit RGB pixels: for the window and for snapshots.

#include <cstdint>
#include <string>
#include <vector>

#include "intro/vga.h"

namespace intro {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row after row
};

// A 6-bit colour register component as an 8-bit value: round(c * 255 / 63).
inline std::uint8_t ComponentTo8Bit(std::uint8_t c) {
    return static_cast<std::uint8_t>((c * 255 + 31) / 63);
}

// Mode 13h: 320x200, each byte of video memory through the colour registers.  Mode 3:
// the 80x25 text screen drawn with the 8x8 shapes, 640x200.
ScreenImage RenderScreen(const Vga& vga);

// Writes the image as a binary PPM (P6, maximum value 255).  Returns false and sets
// errno when the file cannot be written.
bool WritePpm(const std::string& path, const ScreenImage& image);

}  // namespace intro
