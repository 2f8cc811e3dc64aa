/*
 * Runs the machine on SDL: Open builds the window and renderer, and WaitForRetrace then paces the
 * program and shows the screen. Input passes through TakeEvent, which adds to a count of waiting
 * keys; which key was pressed is not kept. Show renders the whole video state anew on each call
 * and scales it to the window.
 */
#include "intro/sdl_machine.h"

#include <cstdlib>
#include <string_view>
#include <thread>

#include "intro/screen_image.h"

namespace intro {

namespace {

constexpr std::chrono::nanoseconds RetracePeriod{1'000'000'000 / 70};

// Window sizes that show 320x200 as a 4:3 screen, largest first; the first that fits the
// display is taken.  1600x1200 scales exactly (5 x 6 pixels per pixel).
constexpr int WindowSizes[][2] = {{1600, 1200}, {1280, 960}, {960, 720}, {640, 480}};

// Keys that the keyboard BIOS does not queue.
bool IsModifierOnly(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
        case SDL_SCANCODE_MODE:
            return true;
        default:
            return false;
    }
}

// SDL falls back to its invisible "offscreen" or "dummy" driver when no display can be
// reached; the demo would then run unseen until killed.  Those drivers count only when the
// user asks for them by name in SDL_VIDEODRIVER.
bool IsInvisibleDriverNotAskedFor() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return true;
    const std::string_view driver = current;
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The variable may hold a comma-separated list, so the driver's name is searched for within
    // it: "x11,dummy" counts as asking for "dummy".
    return asked == nullptr || std::string_view(asked).find(driver) == std::string_view::npos;
}

}  // namespace

std::unique_ptr<SdlMachine> SdlMachine::Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (IsInvisibleDriverNotAskedFor()) {
        // No SdlMachine exists yet whose destructor would shut SDL down, so it is done here.
        SDL_Quit();
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        return nullptr;
    }
    // From here on an early return destroys the machine, and its destructor releases whatever was
    // created so far.
    std::unique_ptr<SdlMachine> machine(new SdlMachine());

    // The smallest size stays in force when the display bounds are unknown or nothing fits. A
    // usable area of 1920x1080 is too low for 1600x1200 and gets 1280x960.
    int width = WindowSizes[std::size(WindowSizes) - 1][0];
    int height = WindowSizes[std::size(WindowSizes) - 1][1];
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        for (const auto& size : WindowSizes) {
            if (size[0] <= usable.w && size[1] <= usable.h) {
                width = size[0];
                height = size[1];
                break;
            }
        }
    }
    // SDL looks at this hint when a texture is created, so it is set before Show makes the first
    // one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    machine->window_ = SDL_CreateWindow("intro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
    if (machine->window_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    machine->renderer_ = SDL_CreateRenderer(machine->window_, -1, 0);
    if (machine->renderer_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    machine->clockStart_ = std::chrono::steady_clock::now();
    return machine;
}

SdlMachine::~SdlMachine() {
    // Destroying a renderer also frees its textures, so the texture must go first or it would be
    // freed twice.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlMachine::WaitForRetrace() {
    const auto now = std::chrono::steady_clock::now();
    // Whole periods since the start, plus one, give the next tick: 40 ms after the start, 2
    // periods have passed and the wait ends at tick 3, about 42.9 ms. Counting from a fixed start
    // keeps sleep errors from adding up, and a late caller skips ticks instead of catching up.
    const auto ticks = (now - clockStart_) / RetracePeriod + 1;
    std::this_thread::sleep_until(clockStart_ + ticks * RetracePeriod);
    Show();
    SDL_Event event;
    // Emptying the queue every frame keeps the window responsive even while the program is not
    // testing for keys; presses are counted for later.
    while (SDL_PollEvent(&event))
        TakeEvent(event);
}

bool SdlMachine::KeyWaiting() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TakeEvent(event);
    // The key stays counted until ReadKey takes it.
    return keysWaiting_ > 0;
}

void SdlMachine::ReadKey() {
    SDL_Event event;
    // SDL_WaitEvent returns 0 on an error, which ends the wait without a key; the test below then
    // keeps the count from going negative.
    while (keysWaiting_ == 0 && SDL_WaitEvent(&event))
        TakeEvent(event);
    if (keysWaiting_ > 0) --keysWaiting_;
}

void SdlMachine::TakeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat also arrives as SDL_KEYDOWN, so a held key counts several times.
            if (!IsModifierOnly(event.key.keysym.scancode)) ++keysWaiting_;
            break;
        case SDL_QUIT:  // the window's close button counts as a key
            ++keysWaiting_;
            break;
        default:
            break;
    }
}

void SdlMachine::Show() {
    const ScreenImage image = RenderScreen(Video());
    // The texture is reused until the image size changes, as between 320x200 graphics and 640x200
    // text.
    if (texture_ == nullptr || textureWidth_ != image.width || textureHeight_ != image.height) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image.width, image.height);
        // With texture_ null, the next call tries to create it again.
        if (texture_ == nullptr) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_ = image.width;
        textureHeight_ = image.height;
    }
    SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);

    // The largest 4:3 area of the window, centred, black around it.
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_Rect target{0, 0, outW, outH};
    // Compares outW / outH with 4 / 3 without dividing. An output of 1920x1080 is wider, so the
    // target is 1440 wide and starts at x = 240.
    if (outW * 3 > outH * 4) {
        target.w = outH * 4 / 3;
        target.x = (outW - target.w) / 2;
    } else {
        target.h = outW * 3 / 4;
        target.y = (outH - target.h) / 2;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace intro
