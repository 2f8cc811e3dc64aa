/*
 * Provides the integer arithmetic for placing and clipping views. Rectangles are changed in place
 * by methods that return *this, so calls can be chained.
 */
#pragma once
// Cell coordinates: a point and a half-open rectangle [a, b).

#include <algorithm>

namespace tui {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // The left operand is passed by value, so += changes a copy and the caller's point stays as it
    // was.
    friend Point operator+(Point l, Point r) { return l += r; }
    friend Point operator-(Point l, Point r) { return l -= r; }
};

// The cells a.x <= x < b.x, a.y <= y < b.y.
struct Rect {
    Point a;
    Point b;

    constexpr Rect() = default;
    constexpr Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    constexpr Rect(Point pa, Point pb) : a(pa), b(pb) {}

    friend bool operator==(const Rect&, const Rect&) = default;

    // No + 1 is needed because b lies outside: columns 3 to 43 are 40 cells.
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    Point Size() const { return b - a; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    Rect& Move(int dx, int dy) {
        a += {dx, dy};
        b += {dx, dy};
        return *this;
    }
    // Moves all four edges, so Grow(1, 1) adds two to each dimension; negative values shrink.
    Rect& Grow(int dx, int dy) {
        a -= {dx, dy};
        b += {dx, dy};
        return *this;
    }
    // Keeps the common part; an empty result has a == b.
    Rect& Intersect(const Rect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        // Columns 0 to 5 and 8 to 10 give a.x = 8 and b.x = 5, which is reset to zeros.
        if (Empty()) *this = Rect{};
        return *this;
    }
    // Cells between the two are included: (0,0,2,2) with (5,5,8,8) gives (0,0,8,8).
    Rect& Union(const Rect& r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
        return *this;
    }
};

}  // namespace tui
