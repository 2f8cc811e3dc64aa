#include "platform/terminal_colours.h"

namespace platform {
namespace {

// Rough brightness of the PC colours (percent), to choose normal or reverse video.
constexpr int Brightness[16] = {0, 10, 40, 50, 25, 35, 45, 67, 33, 45, 80, 90, 60, 70, 95, 100};

}  // namespace

TerminalLook LookOf(std::uint8_t attr, ColourDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = attr >> 4;
    TerminalLook look;
    look.blank = fg == bg;
    switch (depth) {
        case ColourDepth::Sixteen:
            look.foreground = AnsiColour(fg);
            look.background = AnsiColour(bg);
            return look;
        case ColourDepth::Eight:
            // Bright foregrounds become bold, which most 8-colour terminals show bright;
            // bright backgrounds lose their brightness.
            look.foreground = AnsiColour(fg & 7);
            look.background = AnsiColour(bg & 7);
            look.bold = (fg & 8) != 0;
            return look;
        case ColourDepth::Mono:
            // The lighter of the two colours is the one the text is drawn in: a light
            // background is reverse video.  Blue on black is underlined, as on the
            // monochrome adapter; a bright foreground is bold.
            look.reverse = Brightness[bg] > Brightness[fg];
            look.bold = !look.reverse && (fg & 8) != 0;
            look.underline = bg == 0 && (fg & 7) == 1;
            return look;
    }
    return look;
}

}  // namespace platform
