#pragma once

#include "engine/core/Rect.h"

namespace engine {

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after `first`: result(p) == apply(first.apply(p)).
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverted() const;
    bool operator==(const AffineTransform&) const = default;
};

} // namespace engine
