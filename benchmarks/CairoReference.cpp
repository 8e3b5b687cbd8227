/*
 * Draws quad lists with cairo into an off-screen surface, as a yardstick for the engine's software
 * renderer. Each draw starts from black and paints the quads in list order, wrapping a texture in
 * a cairo surface when first met and reusing that wrapper later.
 */
#include "CairoReference.h"

#include "engine/render/Texture.h"

namespace bench {

// Each axis scales on its own: 1920x1080 over 1024x768 gives 1.875 and 1.40625. The context is
// created on m_target, so that member must be declared before m_cr.
CairoReference::CairoReference(int width, int height, float designWidth, float designHeight)
    : m_width(width), m_height(height), m_scaleX(width / double(designWidth)), m_scaleY(height / double(designHeight)),
      m_target(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), m_cr(cairo_create(m_target))
{
}

CairoReference::~CairoReference()
{
    for (auto& entry : m_surfaces)
        cairo_surface_destroy(entry.second);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_target);
}

cairo_surface_t* CairoReference::surfaceFor(const engine::Texture* texture)
{
    // Keyed by address, so a texture must stay alive, with its pixels in place, as long as this
    // object draws.
    auto it = m_surfaces.find(texture);
    if (it != m_surfaces.end())
        return it->second;
    // Same premultiplied 0xAARRGGBB layout: cairo reads the pixels in place.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(texture->pixels().data()));
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, texture->width(),
                                                             texture->height(), texture->width() * 4);
    m_surfaces.emplace(texture, s);
    return s;
}

void CairoReference::draw(const std::vector<engine::DrawQuad>& quads)
{
    cairo_t* cr = m_cr;
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const engine::DrawQuad& q : quads) {
        if (!q.texture)
            continue;
        const engine::AffineTransform& t = q.transform;
        const double sh = q.source.size.height;
        // Texel (u, v), rows top first -> local (u, sh - v) -> design -> surface (y down).
        cairo_matrix_t m;
        // With an identity transform, sh 100, height 1080 and vertical scale 1.40625, texel row 0
        // lands at 1080 - 140.625 = 939.375 and row 100 at 1080, the bottom edge.
        cairo_matrix_init(&m, m_scaleX * t.a, -m_scaleY * t.b, -m_scaleX * t.c, m_scaleY * t.d,
                          m_scaleX * (t.c * sh + t.tx), m_height - m_scaleY * (t.d * sh + t.ty));
        // Must precede the source call, because cairo fixes a source to the matrix in force when
        // it is set.
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, surfaceFor(q.texture), 0, 0);
        // The filter belongs to the source pattern, which the line above replaces for each quad.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        if (q.color.a < 1.f)
            cairo_paint_with_alpha(cr, q.color.a);
        else
            cairo_paint(cr);
    }
    cairo_surface_flush(m_target);
}

} // namespace bench
