#include "tui/desktop.h"

#include <algorithm>
#include <cmath>

namespace tui {

namespace {
constexpr std::uint8_t BackgroundPalette[] = {1};
}

Background::Background(const Rect& bounds, std::uint8_t p) : View(bounds), pattern(p) {
    growMode = grow::HiX | grow::HiY;
}

void Background::Draw() {
    DrawBuffer b(size_.x);
    b.MoveChar(0, pattern, MapColor(1), size_.x);
    WriteLine(0, 0, size_.x, size_.y, b);
}

Palette Background::GetPalette() const {
    return BackgroundPalette;
}

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode = grow::HiX | grow::HiY;
    background_ = Insert(std::make_unique<Background>(GetExtent(), DefaultPattern));
}

static bool TakesFocus(const View* v) {
    return (v->options & option::Selectable) && v->GetState(state::Visible) &&
           !v->GetState(state::Disabled);
}

void Desktop::HandleEvent(Event& event) {
    Group::HandleEvent(event);
    if (event.what != evCommand) return;
    const auto& list = Children();
    switch (event.message.command) {
        case cmNext: {
            // The front window goes to the back; the one behind it comes forward.
            View* cur = Current();
            if (!cur || cur == background_ || !Valid(cmReleasedFocus)) break;
            PutBehind(cur, list.size() > 1 ? list[1].get() : nullptr);
            for (std::size_t k = list.size(); k-- > 1;)
                if (TakesFocus(list[k].get())) {
                    list[k]->Select();
                    break;
                }
            ClearEvent(event);
            break;
        }
        case cmPrev: {
            // The back-most window comes to the front.
            if (!Valid(cmReleasedFocus)) break;
            for (std::size_t k = 1; k < list.size(); ++k)
                if (TakesFocus(list[k].get()) && list[k].get() != Current()) {
                    list[k]->Select();
                    break;
                }
            ClearEvent(event);
            break;
        }
        default:
            break;
    }
}

std::vector<View*> Desktop::TileableWindows() const {
    std::vector<View*> result;
    const auto& list = Children();
    for (std::size_t k = list.size(); k-- > 0;) {
        View* v = list[k].get();
        if ((v->options & option::Tileable) && v->GetState(state::Visible)) result.push_back(v);
    }
    return result;
}

void Desktop::Tile(const Rect& r) {
    const std::vector<View*> windows = TileableWindows();
    const int n = static_cast<int>(windows.size());
    if (n == 0 || r.Empty()) return;
    Point min, max;
    windows.front()->SizeLimits(min, max);
    min = {std::max(min.x, 1), std::max(min.y, 1)};
    // Columns of windows stacked on top of each other; the first columns hold one window
    // more when they do not come out even.  Two windows lie one above the other.  No more
    // columns than tiles of the minimum width fit side by side.
    const int maxCols = std::max(1, r.Width() / min.x);
    const int maxRows = std::max(1, r.Height() / min.y);
    const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int cols = (n + rows - 1) / rows;
    if ((n + cols - 1) / cols > maxRows) cols = (n + maxRows - 1) / maxRows;
    cols = std::clamp(cols, 1, std::min(maxCols, n));
    int index = 0;
    for (int c = 0; c < cols; ++c) {
        const int inColumn = n / cols + (c < n % cols ? 1 : 0);
        const int x1 = r.a.x + r.Width() * c / cols;
        const int x2 = r.a.x + r.Width() * (c + 1) / cols;
        // More windows than rows of the minimum height: each at the minimum height, their
        // tops spread evenly so that the last one ends at the bottom edge.
        const bool overlap = inColumn > 1 && inColumn * min.y > r.Height();
        for (int k = 0; k < inColumn; ++k, ++index) {
            int y1 = r.a.y + r.Height() * k / inColumn;
            int y2 = r.a.y + r.Height() * (k + 1) / inColumn;
            if (overlap) {
                y1 = r.a.y + std::max(0, r.Height() - min.y) * k / (inColumn - 1);
                y2 = y1 + min.y;
            }
            windows[static_cast<std::size_t>(index)]->Locate({x1, y1, x2, y2});
        }
    }
}

void Desktop::Cascade(const Rect& r) {
    const std::vector<View*> windows = TileableWindows();
    const int n = static_cast<int>(windows.size());
    if (n == 0 || r.Empty()) return;
    // The back-most window at the top left, each one in front of it one step further.
    Point min, max;
    windows.front()->SizeLimits(min, max);
    const int room = std::max(0, std::min(r.Width() - min.x, r.Height() - min.y));
    for (int i = 0; i < n; ++i) {
        View* w = windows[static_cast<std::size_t>(n - 1 - i)];
        const int step = std::min(i, room);
        w->Locate({r.a.x + step, r.a.y + step, r.b.x, r.b.y});
    }
}

}  // namespace tui
