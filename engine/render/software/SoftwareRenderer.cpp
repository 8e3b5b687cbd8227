/*
 * Keeps a CPU-side frame up to date by repainting just the areas that changed. During a frame,
 * quads are merely recorded; endFrame computes their geometry, matches the list against the
 * previous frame's, turns the bounds of unmatched quads into damage boxes and recomposes those
 * boxes. Between beginTarget and endTarget, quads skip the recording and are drawn at once into a
 * texture. The pixels, the previous list and the cache of resampled copies carry over from frame
 * to frame, so a change of surface size or scale forces a full redraw.
 */
#include "engine/render/software/SoftwareRenderer.h"

#include "engine/render/Texture.h"
#include "engine/render/software/DamageRegion.h"
#include "engine/render/software/PreparedQuad.h"
#include "engine/render/software/QuadDiff.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Serves both as the clear colour and as the alpha mask restoreAlpha ORs in.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Resampled copies may take a few surfaces' worth of memory: enough for a kitchen's still pictures.
size_t defaultResampleBudget(int width, int height)
{
    // At 1920x1080 this gives 4 * 1920 * 1080 * 4 = 33177600 bytes; at 800x480 the product is
    // 6144000, so the 16 MiB floor applies.
    constexpr size_t kSurfaces = 4;
    constexpr size_t kAtLeast = 16u << 20;
    return std::max(kAtLeast, kSurfaces * static_cast<size_t>(width) * height * sizeof(uint32_t));
}

// Expects premultiplied colour. Channels are clamped to alpha, since a premultiplied channel
// cannot exceed it: {1, 0.5, 0, 0.5} has alpha 128 and becomes 0x80808000. A NaN fails v > 0 and
// gives 0.
uint32_t toPixel(const Color4F& c)
{
    auto byte = [](float v) -> uint32_t {
        return v > 0.f ? (v >= 1.f ? 255u : static_cast<uint32_t>(std::lround(v * 255.f))) : 0u;
    };
    uint32_t a = byte(c.a);
    return (a << 24) | (std::min(byte(c.r), a) << 16) | (std::min(byte(c.g), a) << 8) | std::min(byte(c.b), a);
}
} // namespace

class SoftwareRenderer::Impl {
  public:
    ~Impl()
    {
        // Prepared quads borrow masks and cache entries, and members are destroyed in reverse
        // order: m_cache and m_masks would go before m_prepared.
        m_prepared.clear();
        if (m_targetImage)
            pixman_image_unref(m_targetImage);
        if (m_surfaceImage)
            pixman_image_unref(m_surfaceImage);
    }

    void setSurfaceSize(int width, int height)
    {
        width = std::max(width, 0);
        height = std::max(height, 0);
        // The image test lets the first call through even for a 0x0 surface, which matches the
        // initial mapping.
        if (width == m_mapping.width && height == m_mapping.height && m_surfaceImage)
            return;
        m_mapping.width = width;
        m_mapping.height = height;
        updateScale();
        // This may move the storage the old image points at, so the image has to be replaced
        // before anything draws again.
        m_pixels.assign(static_cast<size_t>(width) * height, kOpaqueBlack);
        if (m_surfaceImage)
            pixman_image_unref(m_surfaceImage);
        // The frame behaves like a window without alpha: its alpha stays 255 everywhere, so blend
        // factors reading the destination alpha see one (see restoreAlpha).
        m_surfaceImage = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height, m_pixels.data(), width * 4);
        m_fullRedraw = true;
        if (!m_budgetSet)
            m_cache.setBudget(defaultResampleBudget(width, height));
    }

    void setDesignSize(float width, float height)
    {
        m_designWidth = width;
        m_designHeight = height;
        updateScale();
    }

    void updateScale()
    {
        // A design size of zero or less means one unit per pixel. A design width of 1280 on a 1920
        // pixel surface gives scaleX 1.5.
        double dw = m_designWidth > 0.f ? m_designWidth : m_mapping.width;
        double dh = m_designHeight > 0.f ? m_designHeight : m_mapping.height;
        SurfaceMapping next = m_mapping;
        next.scaleX = dw > 0.0 ? m_mapping.width / dw : 1.0;
        next.scaleY = dh > 0.0 ? m_mapping.height / dh : 1.0;
        if (!(next == m_mapping))
            m_fullRedraw = true;
        m_mapping = next;
    }

    void beginFrame() { m_current.clear(); }

    void drawQuad(const DrawQuad& quad)
    {
        if (m_target) {
            drawIntoTarget(quad);
            return;
        }
        // The texture is read in endFrame, not here: it has to live until then, and the quad shows
        // the contents it has at that moment.
        RecordedQuad r;
        r.quad = quad;
        m_current.push_back(r);
    }

    void endFrame()
    {
        if (!m_surfaceImage)
            setSurfaceSize(0, 0);
        m_prepared.resize(m_current.size());
        for (size_t i = 0; i < m_current.size(); ++i) {
            RecordedQuad& r = m_current[i];
            // Recorded with the quad so that a texture whose generation moved on no longer
            // matches, even when the quad itself is equal.
            r.generation = r.quad.texture ? r.quad.texture->generation() : 0;
            m_prepared[i].setup(r.quad, m_mapping);
            r.bounds = m_prepared[i].bounds();
        }

        // Quads drawn as in the previous frame are the still ones (their resampled copies are worth
        // keeping), whether or not this frame is drawn in full.
        matchQuads(m_previous, m_current, m_keptBefore, m_keptAfter);
        // redraw never prepares a still quad outside the damage, so its copy would age out: last
        // used in frame 10, it would go at the end of frame 18. Touching before redraw also keeps
        // these copies from being evicted to make room for new ones.
        for (size_t i = 0; i < m_current.size(); ++i)
            if (const ResampleKey* key = m_prepared[i].resampleKey())
                m_cache.touch(*key);

        m_damageRegion.reset(m_mapping.width, m_mapping.height);
        if (m_fullRedraw) {
            m_damageRegion.addAll();
        } else {
            // A moved quad is unmatched in both lists, so its old place is repainted as well as
            // its new one. The old bounds fit the surface because a resize takes the branch above.
            for (size_t i = 0; i < m_previous.size(); ++i)
                if (!m_keptBefore[i])
                    m_damageRegion.add(m_previous[i].bounds);
            for (size_t i = 0; i < m_current.size(); ++i)
                if (!m_keptAfter[i])
                    m_damageRegion.add(m_current[i].bounds);
        }
        m_fullRedraw = false;
        m_damageBoxes = m_damageRegion.boxes();
        redraw();
        m_damage.clear();
        for (const PixelBox& b : m_damageBoxes)
            m_damage.push_back(PixelRect{b.x0, b.y0, b.width(), b.height()});
        // The images point into this frame's textures, which may be gone by the next one.
        m_prepared.clear();
        // Comes after m_prepared is cleared, as prepared quads hold raw pointers to cache entries
        // that may be dropped here.
        m_cache.endFrame();
        m_previous.swap(m_current);
        m_current.clear();
    }

    void beginTarget(Texture& target)
    {
        // Targets do not nest: opening a second one ends the first, which is not resumed
        // afterwards.
        if (m_target)
            endTarget();
        m_target = &target;
        m_targetMapping = SurfaceMapping{target.width(), target.height(), 1.0, 1.0};
        // The image writes straight into the texture's pixels, so their storage must stay put
        // until endTarget. An empty target gets no image, and clearing or drawing then does
        // nothing.
        if (!target.isEmpty())
            m_targetImage = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.width(), target.height(),
                                                              target.mutablePixels().data(), target.width() * 4);
    }

    void clearTarget(const Color4F& color)
    {
        if (!m_targetImage)
            return;
        // Overwrites without blending, so a transparent colour really clears. pixman_fill takes
        // its stride in 32-bit words, unlike the byte stride used to create the image.
        pixman_fill(m_target->mutablePixels().data(), m_target->width(), 32, 0, 0, m_target->width(),
                    m_target->height(), toPixel(color));
    }

    void endTarget()
    {
        if (!m_target)
            return;
        if (m_targetImage)
            pixman_image_unref(m_targetImage);
        m_targetImage = nullptr;
        m_target->markChanged();
        m_target = nullptr;
    }

    void drawIntoTarget(const DrawQuad& quad)
    {
        // A target cannot be drawn into itself; such a quad is skipped.
        if (!m_targetImage || quad.texture == m_target)
            return;
        PreparedQuad q;
        q.setup(quad, m_targetMapping);
        q.prepareImages(m_masks, nullptr, false, m_ownPaths);
        // Blends over what the target holds, and its alpha is left as the operator makes it,
        // unlike the frame's.
        q.composite(m_targetImage, q.bounds(), false);
    }

    // Recomposes every damage box from black (or from the last quad that paints the box opaque: what
    // lies below it cannot show). Pixman's result for a pixel does not depend on the box it is drawn
    // in, so this equals a full redraw.
    void redraw()
    {
        m_redrawnPixels = 0;
        const int n = static_cast<int>(m_prepared.size());
        for (const PixelBox& box : m_damageBoxes) {
            int first = -1;
            // Searches from the top down. With five quads where number 3 covers the box, only 3
            // and 4 are drawn, and 0 to 2 are not even given images.
            for (int k = n - 1; k >= 0; --k)
                if (m_prepared[k].coversOpaque(box)) {
                    first = k;
                    break;
                }
            if (first < 0)
                pixman_fill(m_pixels.data(), m_mapping.width, 32, box.x0, box.y0, box.width(), box.height(),
                            kOpaqueBlack);
            for (int k = std::max(first, 0); k < n; ++k) {
                const PreparedQuad& q = m_prepared[k];
                PixelBox part = q.bounds().intersected(box);
                if (part.isEmpty())
                    continue;
                // Images are made just before their first use, so a tinted copy is still in the
                // processor's cache when it is read.
                m_prepared[k].prepareImages(m_masks, &m_cache, m_keptAfter[k] != 0, m_ownPaths);
                // The covering quad may replace instead of blend because coversOpaque held for the
                // whole box; for the same reason it needs no alpha repair.
                q.composite(m_surfaceImage, part, k == first);
                if (k != first && !q.keepsDestinationOpaque())
                    restoreAlpha(part);
            }
            m_redrawnPixels += static_cast<size_t>(box.width()) * box.height();
        }
    }

    // After an operator that may lower the frame's alpha: the frame has none, so it goes back to 255
    // before anything else reads it.
    void restoreAlpha(const PixelBox& box)
    {
        for (int y = box.y0; y < box.y1; ++y) {
            uint32_t* row = m_pixels.data() + static_cast<size_t>(y) * m_mapping.width;
            // Sets alpha and leaves the colour alone: 0x80402010 becomes 0xFF402010.
            for (int x = box.x0; x < box.x1; ++x)
                row[x] |= kOpaqueBlack;
        }
    }

    SurfaceMapping m_mapping;
    float m_designWidth = 0.f;
    float m_designHeight = 0.f;
    std::vector<uint32_t> m_pixels;
    pixman_image_t* m_surfaceImage = nullptr;
    bool m_fullRedraw = true;

    // What the surface shows now, in drawing order; m_keptBefore uses the same indices.
    std::vector<RecordedQuad> m_previous;
    std::vector<RecordedQuad> m_current;
    // Parallel to m_current during endFrame, as is m_keptAfter; empty between frames.
    std::vector<PreparedQuad> m_prepared;
    std::vector<char> m_keptBefore;
    std::vector<char> m_keptAfter;
    DamageRegion m_damageRegion;
    std::vector<PixelBox> m_damageBoxes;
    std::vector<PixelRect> m_damage;
    size_t m_redrawnPixels = 0;
    OpacityMasks m_masks;
    ResampleCache m_cache;
    bool m_budgetSet = false;
    bool m_ownPaths = true;

    Texture* m_target = nullptr;
    pixman_image_t* m_targetImage = nullptr;
    SurfaceMapping m_targetMapping;
};

SoftwareRenderer::SoftwareRenderer() : m_impl(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setSurfaceSize(int width, int height)
{
    m_impl->setSurfaceSize(width, height);
}
void SoftwareRenderer::setDesignSize(float width, float height)
{
    m_impl->setDesignSize(width, height);
}
int SoftwareRenderer::surfaceWidth() const
{
    return m_impl->m_mapping.width;
}
int SoftwareRenderer::surfaceHeight() const
{
    return m_impl->m_mapping.height;
}
void SoftwareRenderer::beginFrame()
{
    m_impl->beginFrame();
}
void SoftwareRenderer::drawQuad(const DrawQuad& quad)
{
    m_impl->drawQuad(quad);
}
void SoftwareRenderer::endFrame()
{
    m_impl->endFrame();
}
void SoftwareRenderer::beginTarget(Texture& target)
{
    m_impl->beginTarget(target);
}
void SoftwareRenderer::clearTarget(const Color4F& premultipliedColor)
{
    m_impl->clearTarget(premultipliedColor);
}
void SoftwareRenderer::endTarget()
{
    m_impl->endTarget();
}
const std::vector<uint32_t>& SoftwareRenderer::surfacePixels() const
{
    return m_impl->m_pixels;
}
const std::vector<PixelRect>& SoftwareRenderer::damage() const
{
    return m_impl->m_damage;
}
void SoftwareRenderer::invalidate()
{
    // Takes effect at the next endFrame; nothing is redrawn here.
    m_impl->m_fullRedraw = true;
}
size_t SoftwareRenderer::lastRedrawnPixels() const
{
    return m_impl->m_redrawnPixels;
}
void SoftwareRenderer::setResampleBudget(size_t bytes)
{
    // From now on a resize leaves the budget alone. Going below what the copies already take drops
    // them all.
    m_impl->m_budgetSet = true;
    m_impl->m_cache.setBudget(bytes);
}
void SoftwareRenderer::setPixmanOnly(bool only)
{
    // Pixels already on the surface stay until damaged; call invalidate as well to have the whole
    // frame drawn the new way.
    m_impl->m_ownPaths = !only;
}
size_t SoftwareRenderer::resampledBytes() const
{
    return m_impl->m_cache.bytes();
}

} // namespace engine
