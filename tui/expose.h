#pragma once
// Internal: which parts of a view's row can be seen.  A row span is clipped to the view
// and each owner, and split around the siblings in front of it; what lies under a
// sibling's shadow is reported as shadowed.  The sink receives screen spans:
// sink(screenY, screenX1, screenX2, delta, shadowed) where view column = screenX - delta.x.

#include <algorithm>

#include "tui/group.h"
#include "tui/program.h"

namespace tui {

inline constexpr Point ShadowSize{2, 1};
inline constexpr std::uint8_t ShadowAttribute = 0x08;

template <typename Sink>
void ExposeRowIn(const View* v, int y, int x1, int x2, Point delta, bool shadowed, Sink& sink);

template <typename Sink>
void ExposeBehind(const Group* g, std::size_t from, int y, int x1, int x2, Point delta,
                  bool shadowed, Sink& sink) {
    const auto& list = g->Children();
    for (std::size_t i = from; i < list.size(); ++i) {
        const View* s = list[i].get();
        if (!s->GetState(state::Visible)) continue;
        const Rect r = s->GetBounds();
        if (y >= r.a.y && y < r.b.y && x2 > r.a.x && x1 < r.b.x) {
            if (x1 < r.a.x) ExposeBehind(g, i + 1, y, x1, r.a.x, delta, shadowed, sink);
            // The part right of the view may still lie under its own shadow.
            if (x2 > r.b.x) ExposeBehind(g, i, y, r.b.x, x2, delta, shadowed, sink);
            return;
        }
        if (!shadowed && s->GetState(state::Shadow)) {
            // The shadow: a band right of the view (from its second row) and one below it.
            Rect shade;
            if (y >= r.a.y + ShadowSize.y && y < r.b.y)
                shade = {r.b.x, y, r.b.x + ShadowSize.x, y + 1};
            else if (y >= r.b.y && y < r.b.y + ShadowSize.y)
                shade = {r.a.x + ShadowSize.x, y, r.b.x + ShadowSize.x, y + 1};
            if (!shade.Empty() && x2 > shade.a.x && x1 < shade.b.x) {
                const int m1 = std::max(x1, shade.a.x);
                const int m2 = std::min(x2, shade.b.x);
                if (x1 < m1) ExposeBehind(g, i + 1, y, x1, m1, delta, false, sink);
                ExposeBehind(g, i + 1, y, m1, m2, delta, true, sink);
                if (x2 > m2) ExposeBehind(g, i + 1, y, m2, x2, delta, false, sink);
                return;
            }
        }
    }
    ExposeRowIn(g, y, x1, x2, delta, shadowed, sink);
}

template <typename Sink>
void ExposeRowIn(const View* v, int y, int x1, int x2, Point delta, bool shadowed, Sink& sink) {
    const Point size = v->Size();
    if (y < 0 || y >= size.y || !v->GetState(state::Visible)) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, size.x);
    if (x1 >= x2) return;
    const Point o = v->Origin();
    const Group* g = v->Owner();
    if (!g) {
        if (v == Program::Current()) sink(y + o.y, x1 + o.x, x2 + o.x, delta + o, shadowed);
        return;
    }
    ExposeBehind(g, g->IndexOf(v) + 1, y + o.y, x1 + o.x, x2 + o.x, delta + o, shadowed, sink);
}

// The visible parts of row y, columns [x1, x2) of v (v's own coordinates).
template <typename Sink>
void ExposeRow(const View* v, int y, int x1, int x2, Sink&& sink) {
    ExposeRowIn(v, y, x1, x2, Point{0, 0}, false, sink);
}

}  // namespace tui
