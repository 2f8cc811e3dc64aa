// Drawing costs of the framework on the headless backend: a full redraw of a desktop
// with overlapping windows, moving the menu highlight, and one key through the loop.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless_terminal.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/menu_bar.h"
#include "tui/window.h"

namespace {

using namespace tui;

struct Scene {
    explicit Scene(platform::ScreenSize size) : term(size), app(term) {
        app.Init();
        std::vector<MenuItem> items;
        // The items get the commands 100 to 111.
        for (int i = 0; i < 12; ++i)
            items.push_back(
                MenuItem::Item("~I~tem " + std::to_string(i), static_cast<tui::Command>(100 + i)));
        app.SetMenuBar(
            std::make_unique<MenuBar>(Rect{0, 0, size.columns, 1},
                                      std::vector<MenuItem>{MenuItem::SubMenu("~F~ile", items)}));
        // Each window sits three columns right of and one row below the last, so they overlap; the
        // tenth spans columns 27 to 77 and rows 9 to 24, which still fits the smallest screen used
        // here, 80 x 25.
        for (int i = 0; i < 10; ++i) {
            auto w = std::make_unique<Window>(Rect{i * 3, i, 50 + i * 3, 15 + i}, "Window", i + 1);
            w->options |= option::Tileable;
            app.InsertWindow(std::move(w));
        }
        app.ProcessPending();
    }
    // Must stay declared before app: members are built in this order, and app's constructor is
    // given term.
    platform::HeadlessTerminal term;
    Application app;
};

void FullRedraw(benchmark::State& state) {
    Scene scene({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    for (auto _ : state) {
        scene.app.RedrawAll();
        scene.app.Flush();
    }
    // Items are screen cells: 2,000 per pass at 80 x 25 and 12,000 at 200 x 60, so the rates of
    // the two sizes can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(FullRedraw)->Args({80, 25})->Args({200, 60});

void NextWindowKey(benchmark::State& state) {
    Scene scene({80, 25});
    for (auto _ : state) {
        // One key is queued per pass and handled at once, so keys do not pile up between passes.
        scene.term.PushKey(kbF6);
        scene.app.ProcessPending();
    }
}
BENCHMARK(NextWindowKey);

void TileTenWindows(benchmark::State& state) {
    Scene scene({80, 25});
    for (auto _ : state) {
        // Cascading after tiling gives both calls a layout to change in every pass; the single
        // flush follows both.
        scene.app.Tile();
        scene.app.Cascade();
        scene.app.Flush();
    }
}
BENCHMARK(TileTenWindows);

}  // namespace

BENCHMARK_MAIN();
