#pragma once
// Our stand-in for the VGA adapter: 256 colour registers of 6-bit components behind the
// index and data ports, 64000 bytes of video memory for mode 13h and an 80x25 text
// screen for mode 3.  It holds state only; the retrace clock and the window that shows
// the screen belong to the Machine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace intro {

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr std::size_t ScreenBytes = ScreenWidth * ScreenHeight;  // 64000
inline constexpr int TextColumns = 80;
inline constexpr int TextRows = 25;
inline constexpr int ColourCount = 256;
inline constexpr int ComponentCount = ColourCount * 3;  // red, green, blue per colour
inline constexpr std::uint8_t ComponentMax = 63;        // 6-bit components

// The colour register ports.
inline constexpr std::uint16_t PortReadIndex = 0x3C7;
inline constexpr std::uint16_t PortWriteIndex = 0x3C8;
inline constexpr std::uint16_t PortData = 0x3C9;

enum class VideoMode : std::uint8_t {
    Text80x25 = 0x03,
    Graphics320x200 = 0x13,
};

// 256 colours x (red, green, blue), each 0..63.
using ColourRegisters = std::array<std::uint8_t, ComponentCount>;

// One character cell of the text screen: code and PC attribute (background << 4 | fg).
struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t attribute = 0x07;
};

class Vga {
  public:
    Vga();

    // Sets the mode as the video BIOS does: loads the default colours and clears the
    // screen of that mode (video memory to 0, the text screen to grey blanks).
    void SetMode(VideoMode mode);
    VideoMode Mode() const { return mode_; }

    // Port access.  A write to 3C8h (3C7h) sets the colour that the next writes (reads)
    // of 3C9h reach; every third data access moves on to the next colour, after 255 to 0.
    // Only the low six bits of a written component count.  Other ports read as 0xFF and
    // ignore writes.
    void Out(std::uint16_t port, std::uint8_t value);
    std::uint8_t In(std::uint16_t port);

    const ColourRegisters& Registers() const { return registers_; }

    std::span<std::uint8_t, ScreenBytes> Memory() { return memory_; }
    std::span<const std::uint8_t, ScreenBytes> Memory() const { return memory_; }

    TextCell& Cell(int column, int row) { return text_[row * TextColumns + column]; }
    const TextCell& Cell(int column, int row) const { return text_[row * TextColumns + column]; }

    // The colour register through which a text attribute colour (0..15) is shown: the
    // attribute controller's default mapping in mode 3.
    static std::uint8_t TextColourRegister(int attributeColour);

  private:
    VideoMode mode_ = VideoMode::Text80x25;
    ColourRegisters registers_{};
    std::array<std::uint8_t, ScreenBytes> memory_{};
    std::array<TextCell, TextColumns * TextRows> text_{};
    std::uint8_t readIndex_ = 0;
    std::uint8_t readComponent_ = 0;
    std::uint8_t writeIndex_ = 0;
    std::uint8_t writeComponent_ = 0;
    std::array<std::uint8_t, 3> writeLatch_{};
};

}  // namespace intro
