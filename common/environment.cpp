#include "common/environment.h"

namespace common {

namespace {

constexpr SegmentAddress TextVideoMemory{0xB800, 0x0000};
constexpr std::uint8_t NoCriticalError = 0;

// Runs the probe once before the program's own start-up code.
struct ProbeAtStart {
    ProbeAtStart() { ProbeEnvironment(); }
} probeAtStart;

}  // namespace

std::uint8_t MultiTasker = 0;
bool MultiTaskerPresent = false;
SegmentAddress VideoBuffer = TextVideoMemory;
const std::uint8_t* CriticalErrorFlag = &NoCriticalError;

void ProbeEnvironment() {
    MultiTasker = 0;  // none of the DOS installation checks can answer here
    MultiTaskerPresent = MultiTasker != 0;
    VideoBuffer = TextVideoMemory;
    CriticalErrorFlag = &NoCriticalError;
}

}  // namespace common
