#pragma once

#include "engine/render/software/PixelBox.h"

#include <vector>

namespace engine {

// The surface pixels a frame must recompose, built from the boxes of the quads that changed. A few
// boxes give their exact union; many (a burst of particles) are rounded out to a grid of tiles, so the
// frame is recomposed in a few large rectangles instead of thousands of slivers, each of which costs
// a composite call for every quad under it.
class DamageRegion {
  public:
    // Starts over for a surface of width x height.
    void reset(int width, int height);
    void add(const PixelBox& box);
    // The whole surface.
    void addAll();
    // Disjoint rectangles covering every box added (and, past a few boxes, the tiles they touch).
    const std::vector<PixelBox>& boxes();

  private:
    int m_width = 0, m_height = 0;
    bool m_all = false;
    std::vector<PixelBox> m_added;
    std::vector<PixelBox> m_result;
    std::vector<char> m_tiles;
};

} // namespace engine
