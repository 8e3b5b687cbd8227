/*
 * Collects changed boxes during a frame and turns them into disjoint rectangles with a pixman
 * region. reset must come first, since add clips to the size it sets. boxes then takes one of
 * three routes: the full surface, an exact union, or a grid of marked tiles.
 */
#include "engine/render/software/DamageRegion.h"

#include <pixman.h>

#include <algorithm>

namespace engine {

namespace {
// Up to this many boxes the union is exact.
constexpr size_t kExactBoxes = 24;
// The grid that many boxes are rounded out to, in pixels.
constexpr int kTile = 16;
} // namespace

void DamageRegion::reset(int width, int height)
{
    m_width = width;
    m_height = height;
    m_all = false;
    m_added.clear();
    m_result.clear();
}

void DamageRegion::add(const PixelBox& box)
{
    // Clipping here means later code can index tiles and cast sizes to unsigned without further
    // checks.
    PixelBox b = box.intersected(PixelBox{0, 0, m_width, m_height});
    if (!b.isEmpty())
        m_added.push_back(b);
}

void DamageRegion::addAll()
{
    m_all = true;
}

const std::vector<PixelBox>& DamageRegion::boxes()
{
    m_result.clear();
    if (m_all) {
        if (m_width > 0 && m_height > 0)
            m_result.push_back(PixelBox{0, 0, m_width, m_height});
        return m_result;
    }
    pixman_region32_t region;
    pixman_region32_init(&region);
    if (m_added.size() <= kExactBoxes) {
        for (const PixelBox& b : m_added)
            pixman_region32_union_rect(&region, &region, b.x0, b.y0, static_cast<unsigned>(b.width()),
                                       static_cast<unsigned>(b.height()));
    } else {
        // Round up so a partial tile at the edge counts: a width of 100 needs 7 columns.
        const int cols = (m_width + kTile - 1) / kTile, rows = (m_height + kTile - 1) / kTile;
        m_tiles.assign(static_cast<size_t>(cols) * rows, 0);
        // Boxes are half-open, so the last pixel is x1 - 1: x from 10 to 33 marks columns 0 to 2.
        for (const PixelBox& b : m_added)
            for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
                std::fill_n(m_tiles.begin() + static_cast<size_t>(ty) * cols + b.x0 / kTile,
                            (b.x1 - 1) / kTile - b.x0 / kTile + 1, 1);
        // Rows of tiles are added top to bottom, each as its runs: pixman merges equal neighbouring rows.
        std::vector<pixman_box32_t> runs;
        for (int ty = 0; ty < rows; ++ty) {
            const char* row = m_tiles.data() + static_cast<size_t>(ty) * cols;
            for (int tx = 0; tx < cols;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < cols && row[end])
                    ++end;
                // Edge tiles are cut to the surface: at width 100 the seventh ends at 100, not
                // 112.
                runs.push_back(pixman_box32_t{tx * kTile, ty * kTile, std::min(end * kTile, m_width),
                                              std::min((ty + 1) * kTile, m_height)});
                tx = end;
            }
        }
        // init_rects overwrites the region without freeing it, so the empty one is finished first.
        pixman_region32_fini(&region);
        pixman_region32_init_rects(&region, runs.data(), static_cast<int>(runs.size()));
    }
    int count = 0;
    // The rectangles belong to the region and must be copied out before fini.
    const pixman_box32_t* rects = pixman_region32_rectangles(&region, &count);
    for (int i = 0; i < count; ++i)
        m_result.push_back(PixelBox{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2});
    pixman_region32_fini(&region);
    return m_result;
}

} // namespace engine
