/*
 * Stores a corner and a size and derives the other edges on demand, so moving the origin moves the
 * whole rectangle. The tests and the union all build on those derived edges.
 */
#pragma once

#include "engine/core/Vec2.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: origin is the bottom-left corner (y up).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool isEmpty() const { return size.width <= 0.f || size.height <= 0.f; }

    // Edges count as inside.
    bool containsPoint(Vec2 p) const
    {
        // Two rectangles sharing an edge both contain a point on it.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rectangles that only touch along an edge intersect.
    bool intersectsRect(const Rect& o) const
    {
        // They are apart only if one ends strictly before the other begins on some axis.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect unionWith(const Rect& o) const
    {
        // An empty rectangle must not stretch the box towards its origin. Otherwise (0,0,2,2) and
        // (5,5,1,1) give (0,0,6,6).
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
