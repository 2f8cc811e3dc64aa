/*
 * Turns the adapter's state into an RGB image and writes such an image to disk. RenderScreen
 * chooses a renderer by video mode, and both renderers send each pixel through PutColour. The
 * colour registers are read at the time of the call, so a palette change alone alters the next
 * image.
 */
#include "intro/screen_image.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "intro/font8x8.h"

namespace intro {

namespace {

// Writes three bytes at out. A component of 42 becomes (42 * 255 + 31) / 63 = 170.
void PutColour(const Vga& vga, std::uint8_t colour, std::uint8_t* out) {
    const auto& registers = vga.Registers();
    for (int c = 0; c < 3; ++c)
        out[c] = ComponentTo8Bit(registers[colour * 3 + c]);
}

ScreenImage RenderGraphics(const Vga& vga) {
    ScreenImage image{ScreenWidth, ScreenHeight, std::vector<std::uint8_t>(ScreenBytes * 3)};
    const auto memory = vga.Memory();
    for (std::size_t p = 0; p < ScreenBytes; ++p)
        PutColour(vga, memory[p], &image.rgb[p * 3]);
    return image;
}

ScreenImage RenderText(const Vga& vga) {
    constexpr int Cell = 8;
    ScreenImage image{TextColumns * Cell, TextRows * Cell, {}};
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int row = 0; row < TextRows; ++row) {
        for (int column = 0; column < TextColumns; ++column) {
            const TextCell& cell = vga.Cell(column, row);
            const auto fg = Vga::TextColourRegister(cell.attribute & 0x0F);
            // Bit 7 is masked off, so backgrounds are 0 to 7: attributes 0x1E and 0x9E both give
            // background 1 and foreground 14.
            const auto bg = Vga::TextColourRegister((cell.attribute >> 4) & 0x07);
            const std::uint8_t noShape[Cell] = {};
            // Codes past the end of the font table use this empty shape, so their cells show plain
            // background.
            const std::uint8_t* shape =
                cell.code < Font8x8.size() ? Font8x8[cell.code].data() : noShape;
            for (int y = 0; y < Cell; ++y) {
                for (int x = 0; x < Cell; ++x) {
                    const int px = column * Cell + x;
                    const int py = row * Cell + y;
                    // Bit 7 is the leftmost pixel of a shape row.
                    const bool on = shape[y] & (0x80 >> x);
                    PutColour(vga, on ? fg : bg,
                              &image.rgb[(static_cast<std::size_t>(py) * image.width + px) * 3]);
                }
            }
        }
    }
    return image;
}

}  // namespace

ScreenImage RenderScreen(const Vga& vga) {
    switch (vga.Mode()) {
        case VideoMode::Graphics320x200:
            return RenderGraphics(vga);
        case VideoMode::Text80x25:
            return RenderText(vga);
    }
    return {};
}

bool WritePpm(const std::string& path, const ScreenImage& image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const std::string header =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
              std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
    // fclose can change errno, so the value left by a failed write is kept and put back. A failed
    // close also counts as failure, because buffered bytes may be flushed only there.
    const int writeError = errno;
    if (std::fclose(f) != 0) {
        ok = false;
    } else if (!ok) {
        errno = writeError;
    }
    return ok;
}

}  // namespace intro
