#pragma once
// What the program runs under. A Linux process runs under no DOS multitasker or network
// shell, so the probe finds none and the values keep their plain-DOS meaning.

#include <cstdint>

namespace common {

// A real-mode address: segment and offset.
struct SegmentAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    friend bool operator==(const SegmentAddress&, const SegmentAddress&) = default;
};

// Kind of environment found: 0 none, 1 DESQview, 2 DoubleDOS, 3 Windows enhanced mode,
// 4 OS/2, 5 NetWare IPX, 6 a network or NETBIOS.
extern std::uint8_t MultiTasker;
extern bool MultiTaskerPresent;
// The text video buffer; B800:0000 without a multitasker's shadow buffer.
extern SegmentAddress VideoBuffer;
// The critical-error flag byte. There is no DOS here: it points at a byte that stays 0.
extern const std::uint8_t* CriticalErrorFlag;

// Sets the four values above. It runs by itself before main(); running it again does no
// harm.
void ProbeEnvironment();

}  // namespace common
