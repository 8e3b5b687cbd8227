#pragma once

#include "engine/render/Renderer.h"

#include <cairo.h>

#include <unordered_map>

namespace bench {

// Draws the same quad lists with cairo (image surface, bilinear, over) as the yardstick for our
// renderer. Full textures only, no tint: what the kitchen scene needs.
class CairoReference {
  public:
    CairoReference(int width, int height, float designWidth, float designHeight);
    ~CairoReference();
    void draw(const std::vector<engine::DrawQuad>& quads);

  private:
    cairo_surface_t* surfaceFor(const engine::Texture* texture);

    int m_width, m_height;
    double m_scaleX, m_scaleY;
    cairo_surface_t* m_target;
    cairo_t* m_cr;
    std::unordered_map<const engine::Texture*, cairo_surface_t*> m_surfaces;
};

} // namespace bench
