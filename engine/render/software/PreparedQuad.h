#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/software/PixelBox.h"
#include "engine/render/software/ResampleCache.h"
#include "engine/render/software/TurnedOver.h"

#include <pixman.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {

// Solid pixman masks of every opacity, made on first use and kept for the renderer's life.
class OpacityMasks {
  public:
    OpacityMasks() = default;
    OpacityMasks(const OpacityMasks&) = delete;
    OpacityMasks& operator=(const OpacityMasks&) = delete;
    ~OpacityMasks();
    pixman_image_t* get(uint8_t alpha);

  private:
    std::array<pixman_image_t*, 256> m_masks{};
};

// One DrawQuad turned into what pixman needs to draw it on a given surface: first the geometry
// (setup: bounds, the pixel -> texel transform), then, only when it is drawn, the images (prepareImages).
// Compositing the same quad over the same box always makes the same pixmap calls, so a partial
// redraw reproduces a full one exactly.
class PreparedQuad {
  public:
    PreparedQuad() = default;
    PreparedQuad(PreparedQuad&& o) noexcept;
    PreparedQuad& operator=(PreparedQuad&& o) noexcept;
    PreparedQuad(const PreparedQuad&) = delete;
    PreparedQuad& operator=(const PreparedQuad&) = delete;
    ~PreparedQuad();

    // Computes the geometry of `quad` on `mapping`; cheap, no images yet.
    void setup(const DrawQuad& quad, const SurfaceMapping& mapping);
    // The surface pixels the quad may change, clipped to the surface (empty when it draws nothing).
    const PixelBox& bounds() const { return m_bounds; }
    // Wraps the texture (or colour) in pixman images; needed before composite. With a cache, a scaled or
    // turned picture is drawn from its resampled copy when there is one; `still` (the quad is drawn as
    // in the previous frame) lets a new copy be made. Without `ownPaths` every pixel goes through
    // pixman's own compositing (the reference the faster paths are compared with).
    void prepareImages(OpacityMasks& masks, ResampleCache* cache = nullptr, bool still = false, bool ownPaths = true);
    // What identifies the quad's resampled copy; null when it is not drawn through a transform.
    const ResampleKey* resampleKey() const { return m_kind == Kind::ScaledTexel ? &m_resampleKey : nullptr; }
    // Draws the quad over `box` (inside bounds()) of `dst`. With `replace` the operator is SRC, allowed
    // only where coversOpaque(box) holds (it gives the same pixels as drawing over, without reading).
    void composite(pixman_image_t* dst, const PixelBox& box, bool replace) const;
    // True when drawing over `box` leaves only opaque quad pixels there, whatever was below.
    bool coversOpaque(const PixelBox& box) const;
    // True when the operator leaves an opaque destination opaque (over, add, under, ...).
    bool keepsDestinationOpaque() const;

  private:
    enum class Kind { Nothing, Texel, ScaledTexel, SolidBox, SolidShape };
    void release();

    Kind m_kind = Kind::Nothing;
    DrawQuad m_quad;
    pixman_op_t m_op = PIXMAN_OP_OVER;
    PixelBox m_bounds;
    // Source rectangle in the texture, rounded to whole texels.
    int m_srcX = 0, m_srcY = 0, m_srcW = 0, m_srcH = 0;
    // Texel = pixel + offset (Kind::Texel).
    int m_offsetX = 0, m_offsetY = 0;
    // The pixel that pixman's transform counts from (scaled and turned kinds).
    int m_originX = 0, m_originY = 0;
    // Pixel centre -> texel (or local units for SolidShape), absolute surface coordinates.
    double m_inv[6] = {1, 0, 0, 1, 0, 0};
    uint8_t m_alpha = 255;
    uint8_t m_tint[3] = {255, 255, 255};
    bool m_opaqueSource = false;
    bool m_padded = false; // edge texels repeat outwards (axis-aligned quads, drawn by pixel centres)

    pixman_image_t* m_src = nullptr;
    pixman_image_t* m_mask = nullptr; // owned unless m_sharedMask
    bool m_sharedMask = false;
    std::shared_ptr<const std::vector<uint32_t>> m_keepAlive;
    std::vector<uint8_t> m_shapeBits;
    ResampleKey m_resampleKey;
    ResampleCache::Entry* m_resampled = nullptr; // owned by the cache, alive until the frame ends
    TurnedPicture m_turned; // a turned picture's texels and transform, for drawing it over without pixman
};

// The Porter-Duff operator that does what the GL factors do on premultiplied pixels.
pixman_op_t pixmanOperator(BlendFunc blend);

} // namespace engine
