#pragma once
// What the demo needs of the PC besides the colour registers and video memory: the
// vertical retrace that paces it and the keyboard that ends it.

#include "intro/vga.h"

namespace intro {

class Machine {
  public:
    virtual ~Machine() = default;

    Vga& Video() { return vga_; }
    const Vga& Video() const { return vga_; }

    // Returns at the start of the next vertical retrace (70 per second).
    virtual void WaitForRetrace() = 0;
    // Whether a key is waiting, without taking it.
    virtual bool KeyWaiting() = 0;
    // Takes the next key, waiting for one if none is there.
    virtual void ReadKey() = 0;

  private:
    Vga vga_;
};

// A machine without a display: no retrace waits, and no key is ever pressed.  Snapshots
// and tests run the demo on it.
class HeadlessMachine final : public Machine {
  public:
    void WaitForRetrace() override {}
    bool KeyWaiting() override { return false; }
    void ReadKey() override {}
};

}  // namespace intro
