// The work of one frame of intro: the height map and the lighting, on the committed
// picture with the light wholly over the screen (the most lit pixels the script reaches).
// The 70 Hz retrace leaves 14.3 ms per frame; the goal is under 0.1 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "intro/frame.h"
#include "intro/light_map.h"
#include "intro/picture_loader.h"
#include "intro/ring_map.h"
#include "intro/text_drawing.h"

namespace {

struct Scene {
    std::array<std::uint8_t, intro::ScreenBytes> picture{};
    std::array<std::uint8_t, intro::ScreenBytes> mask{};
    std::array<std::uint8_t, intro::ScreenBytes> rings{};
    intro::LightMap light{};
    intro::HeightMap heights{};
    std::array<std::uint8_t, intro::ScreenBytes> frame{};
};

std::unique_ptr<Scene> MakeScene() {
    auto s = std::make_unique<Scene>();
    intro::LoadPicture(INTRO_PICTURE, s->picture);
    intro::BuildMaskAndText(s->picture, s->mask);
    intro::BuildLightMap(s->light);
    intro::BuildRingMap(s->rings);
    return s;
}

constexpr intro::LightPosition Light{32, -58};

void BM_HeightMap(benchmark::State& state) {
    auto s = MakeScene();
    int phase = 0;
    for (auto _ : state) {
        intro::BuildHeightMap(s->picture, s->rings, phase, s->heights);
        benchmark::DoNotOptimize(s->heights.data());
        phase = intro::NextPhase(phase);
    }
}
BENCHMARK(BM_HeightMap)->Unit(benchmark::kMicrosecond);

void BM_Lighting(benchmark::State& state) {
    auto s = MakeScene();
    intro::BuildHeightMap(s->picture, s->rings, 0, s->heights);
    for (auto _ : state) {
        intro::LightFrame(s->heights, s->mask, s->light, Light, s->frame);
        benchmark::DoNotOptimize(s->frame.data());
    }
}
BENCHMARK(BM_Lighting)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    auto s = MakeScene();
    int phase = 0;
    for (auto _ : state) {
        intro::BuildHeightMap(s->picture, s->rings, phase, s->heights);
        intro::LightFrame(s->heights, s->mask, s->light, Light, s->frame);
        benchmark::DoNotOptimize(s->frame.data());
        phase = intro::NextPhase(phase);
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
