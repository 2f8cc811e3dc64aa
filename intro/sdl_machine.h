#pragma once
// The machine with a display: the screen in an SDL window, a 70 Hz retrace clock, and the
// window's keys (and its close button) as the keyboard.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "intro/machine.h"

namespace intro {

class SdlMachine final : public Machine {
  public:
    // Opens the window; on failure returns null and says why in error.
    static std::unique_ptr<SdlMachine> Open(std::string& error);
    ~SdlMachine() override;
    SdlMachine(const SdlMachine&) = delete;
    SdlMachine& operator=(const SdlMachine&) = delete;

    // Sleeps until the next tick of the retrace clock, then shows the screen as it is.
    void WaitForRetrace() override;
    bool KeyWaiting() override;
    void ReadKey() override;

  private:
    SdlMachine() = default;
    void Show();
    void TakeEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int keysWaiting_ = 0;
    std::chrono::steady_clock::time_point clockStart_;
};

}  // namespace intro
