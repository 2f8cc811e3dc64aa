/*
 * Keeps the adapter's state and imitates its colour ports. Reading and writing have separate index
 * and component counters, so a sequence on one side does not disturb the other. SetMode puts
 * everything back to a known start, and the constructor relies on it.
 */
#include "intro/vga.h"

#include <algorithm>

namespace intro {

namespace {

// The 64 colours of the EGA palette that the BIOS loads into registers 0..63: bits
// 0..2 are blue, green, red at two thirds, bits 3..5 add one third of each.
ColourRegisters DefaultColours() {
    // Registers 64 to 255 stay black.
    ColourRegisters colours{};
    for (int i = 0; i < 64; ++i) {
        auto level = [i](int high, int low) {
            // Gives 0, 21, 42 or 63. For i = 20, bits 2 and 4 are set, so the colour is (42, 21,
            // 0).
            return static_cast<std::uint8_t>(42 * ((i >> high) & 1) + 21 * ((i >> low) & 1));
        };
        colours[i * 3 + 0] = level(2, 5);
        colours[i * 3 + 1] = level(1, 4);
        colours[i * 3 + 2] = level(0, 3);
    }
    return colours;
}

}  // namespace

Vga::Vga() {
    SetMode(VideoMode::Text80x25);
}

void Vga::SetMode(VideoMode mode) {
    mode_ = mode;
    registers_ = DefaultColours();
    memory_.fill(0);
    text_.fill(TextCell{});
    // The latch needs no clearing: with the component at 0, all three entries are rewritten before
    // the next copy.
    readIndex_ = readComponent_ = 0;
    writeIndex_ = writeComponent_ = 0;
}

void Vga::Out(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case PortReadIndex:
            readIndex_ = value;
            // Choosing an index drops a half-finished triple, so the next access starts at red.
            readComponent_ = 0;
            break;
        case PortWriteIndex:
            writeIndex_ = value;
            writeComponent_ = 0;
            break;
        case PortData:
            // The three components are latched and reach the register together.
            writeLatch_[writeComponent_] = value & ComponentMax;
            if (++writeComponent_ == 3) {
                std::copy(writeLatch_.begin(), writeLatch_.end(),
                          registers_.begin() + writeIndex_ * 3);
                writeComponent_ = 0;
                ++writeIndex_;
            }
            break;
        default:
            break;
    }
}

std::uint8_t Vga::In(std::uint16_t port) {
    if (port != PortData) return 0xFF;
    // The 8-bit index wraps from 255 to 0, so the offset is at most 255 * 3 + 2 = 767, the last
    // component.
    const std::uint8_t value = registers_[readIndex_ * 3 + readComponent_];
    if (++readComponent_ == 3) {
        readComponent_ = 0;
        ++readIndex_;
    }
    return value;
}

std::uint8_t Vga::TextColourRegister(int attributeColour) {
    // Colour 6 goes to register 20, which is brown; register 6 would be a dark yellow, (42, 42,
    // 0). Colours 8 to 15 go to 56 to 63, where each component is raised by 21.
    static constexpr std::array<std::uint8_t, 16> Map = {0,  1,  2,  3,  4,  5,  20, 7,
                                                         56, 57, 58, 59, 60, 61, 62, 63};
    return Map[attributeColour & 15];
}

}  // namespace intro
