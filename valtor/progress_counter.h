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

    // One step of a pass's loop, about to decode `address` (or to end the pass there).
    void Step(std::uint32_t address) {
        if ((++steps_ & 0xFF) == 0x80) Report(address);
    }

    std::uint32_t Steps() const { return steps_; }

  private:
    void Report(std::uint32_t address);

    Console& console_;
    std::uint32_t steps_ = 0;
};

}  // namespace valtor
