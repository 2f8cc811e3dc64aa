#pragma once
// The circle scheme that both the light map and the ring map are drawn with.

#include <utility>

namespace intro {

// Calls plot(dx, dy) for the eight points (+-x', +-y') and (+-y', +-x') around a centre,
// with x' = x / 2 and y' = y / 2 of the midpoint scheme for parameter r, so parameter r
// draws a circle of radius about r / 2.  A negative parameter draws nothing.  Points are
// plotted once per sign combination, repeats included, as the scheme gives them.
template <typename Plot>
void DrawCircle(int r, Plot&& plot) {
    if (r < 0) return;
    auto plotEight = [&plot](int x, int y) {
        const int px = x / 2;
        const int py = y / 2;
        plot(px, py);
        plot(-px, py);
        plot(px, -py);
        plot(-px, -py);
        plot(py, px);
        plot(-py, px);
        plot(py, -px);
        plot(-py, -px);
    };
    int x = 0;
    int y = r;
    int d = 3 - 2 * r;
    for (;;) {
        plotEight(x, y);
        if (x >= y) break;
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    if (x == y) plotEight(x, y);
}

}  // namespace intro
