#pragma once
// The progress line "Adr 0A3Fhex", ended by a lone CR so the next text overwrites it.
// One counter of loop steps serves both passes; a line appears whenever it reaches 128
// modulo 256: after the first 128 steps, then every 256.

#include <cstdint>

#include "valtor/console.h"

namespace valtor {

class ProgressCounter {
  public:
    explicit ProgressCounter(Console& console) : console_(console) {}

    // A pass's loop counts its steps (one before decoding each address, and one for the
    // end test) in a variable of its own, starting from Steps() and handing the count back
    // with SetSteps: its stores into byte arrays could change a member as far as the
    // compiler knows, which would cost a reload and a store every step.  It calls
    // Report(address) where IsReportStep(count) holds.
    std::uint32_t Steps() const { return steps_; }
    void SetSteps(std::uint32_t steps) { steps_ = steps; }
    static bool IsReportStep(std::uint32_t steps) { return (steps & 0xFF) == 0x80; }
    void Report(std::uint32_t address);

  private:
    Console& console_;
    std::uint32_t steps_ = 0;
};

}  // namespace valtor
