#pragma once

#include <algorithm>

namespace engine {

// A half-open rectangle of pixels [x0, x1) x [y0, y1), y down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelBox intersected(const PixelBox& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool intersects(const PixelBox& o) const { return !intersected(o).isEmpty(); }
    bool operator==(const PixelBox&) const = default;
};

// Design space (y up) stretched over a pixel surface (y down), each axis on its own.
struct SurfaceMapping {
    int width = 0;
    int height = 0;
    double scaleX = 1.0; // pixels per design unit
    double scaleY = 1.0;
    bool operator==(const SurfaceMapping&) const = default;
};

} // namespace engine
