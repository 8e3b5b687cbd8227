#include "engine/render/software/SoftwareRenderer.h"

#include "engine/render/Texture.h"
#include "engine/render/software/PreparedQuad.h"
#include "engine/render/software/QuadDiff.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Damage is redrawn in whole tiles, and a full redraw is made of the same tiles: each quad is then
// composited over exactly the same boxes either way, so pixman takes the same paths and the pixels
// agree to the bit.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 64;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

uint32_t toPixel(const Color4F& c)
{
    auto byte = [](float v) -> uint32_t { return v > 0.f ? (v >= 1.f ? 255u : static_cast<uint32_t>(std::lround(v * 255.f))) : 0u; };
    uint32_t a = byte(c.a);
    return (a << 24) | (std::min(byte(c.r), a) << 16) | (std::min(byte(c.g), a) << 8) | std::min(byte(c.b), a);
}
} // namespace

class SoftwareRenderer::Impl {
public:
    ~Impl()
    {
        m_prepared.clear();
        if (m_targetImage) pixman_image_unref(m_targetImage);
        if (m_surfaceImage) pixman_image_unref(m_surfaceImage);
    }

    void setSurfaceSize(int width, int height)
    {
        width = std::max(width, 0);
        height = std::max(height, 0);
        if (width == m_mapping.width && height == m_mapping.height && m_surfaceImage) return;
        m_mapping.width = width;
        m_mapping.height = height;
        updateScale();
        m_pixels.assign(static_cast<size_t>(width) * height, kOpaqueBlack);
        if (m_surfaceImage) pixman_image_unref(m_surfaceImage);
        // No alpha channel, like a window: the destination alpha always reads as one.
        m_surfaceImage = pixman_image_create_bits_no_clear(PIXMAN_x8r8g8b8, width, height, m_pixels.data(), width * 4);
        m_tilesX = (width + kTileWidth - 1) / kTileWidth;
        m_tilesY = (height + kTileHeight - 1) / kTileHeight;
        m_dirty.assign(static_cast<size_t>(m_tilesX) * m_tilesY, 0);
        m_tileQuads.assign(m_dirty.size(), {});
        m_fullRedraw = true;
    }

    void setDesignSize(float width, float height)
    {
        m_designWidth = width;
        m_designHeight = height;
        updateScale();
    }

    void updateScale()
    {
        double dw = m_designWidth > 0.f ? m_designWidth : m_mapping.width;
        double dh = m_designHeight > 0.f ? m_designHeight : m_mapping.height;
        SurfaceMapping next = m_mapping;
        next.scaleX = dw > 0.0 ? m_mapping.width / dw : 1.0;
        next.scaleY = dh > 0.0 ? m_mapping.height / dh : 1.0;
        if (!(next == m_mapping)) m_fullRedraw = true;
        m_mapping = next;
    }

    void beginFrame() { m_current.clear(); }

    void drawQuad(const DrawQuad& quad)
    {
        if (m_target) {
            drawIntoTarget(quad);
            return;
        }
        RecordedQuad r;
        r.quad = quad;
        m_current.push_back(r);
    }

    void endFrame()
    {
        if (!m_surfaceImage) setSurfaceSize(0, 0);
        m_prepared.resize(m_current.size());
        for (size_t i = 0; i < m_current.size(); ++i) {
            RecordedQuad& r = m_current[i];
            r.generation = r.quad.texture ? r.quad.texture->generation() : 0;
            m_prepared[i].setup(r.quad, m_mapping);
            r.bounds = m_prepared[i].bounds();
        }

        std::fill(m_dirty.begin(), m_dirty.end(), 0);
        if (m_fullRedraw) {
            std::fill(m_dirty.begin(), m_dirty.end(), 1);
        } else {
            matchQuads(m_previous, m_current, m_keptBefore, m_keptAfter);
            for (size_t i = 0; i < m_previous.size(); ++i)
                if (!m_keptBefore[i]) markDirty(m_previous[i].bounds);
            for (size_t i = 0; i < m_current.size(); ++i)
                if (!m_keptAfter[i]) markDirty(m_current[i].bounds);
        }
        m_fullRedraw = false;
        redrawDirtyTiles();
        collectDamage();
        m_previous.swap(m_current);
        m_current.clear();
    }

    void beginTarget(Texture& target)
    {
        if (m_target) endTarget();
        m_target = &target;
        m_targetMapping = SurfaceMapping{target.width(), target.height(), 1.0, 1.0};
        if (!target.isEmpty())
            m_targetImage = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.width(), target.height(),
                                                              target.mutablePixels().data(), target.width() * 4);
    }

    void clearTarget(const Color4F& color)
    {
        if (!m_targetImage) return;
        pixman_fill(m_target->mutablePixels().data(), m_target->width(), 32, 0, 0, m_target->width(), m_target->height(),
                    toPixel(color));
    }

    void endTarget()
    {
        if (!m_target) return;
        if (m_targetImage) pixman_image_unref(m_targetImage);
        m_targetImage = nullptr;
        m_target->markChanged();
        m_target = nullptr;
    }

    void drawIntoTarget(const DrawQuad& quad)
    {
        if (!m_targetImage || quad.texture == m_target) return;
        PreparedQuad q;
        q.setup(quad, m_targetMapping);
        q.prepareImages(m_masks);
        q.composite(m_targetImage, q.bounds(), false);
    }

    void markDirty(const PixelBox& b)
    {
        if (b.isEmpty()) return;
        int tx0 = b.x0 / kTileWidth, tx1 = (b.x1 - 1) / kTileWidth;
        int ty0 = b.y0 / kTileHeight, ty1 = (b.y1 - 1) / kTileHeight;
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) m_dirty[static_cast<size_t>(ty) * m_tilesX + tx] = 1;
    }

    PixelBox tileBox(int tx, int ty) const
    {
        return PixelBox{tx * kTileWidth, ty * kTileHeight, std::min((tx + 1) * kTileWidth, m_mapping.width),
                        std::min((ty + 1) * kTileHeight, m_mapping.height)};
    }

    void redrawDirtyTiles()
    {
        m_redrawnPixels = 0;
        for (auto& list : m_tileQuads) list.clear();
        for (size_t i = 0; i < m_current.size(); ++i) {
            const PixelBox& b = m_current[i].bounds;
            if (b.isEmpty()) continue;
            bool needed = false;
            int tx0 = b.x0 / kTileWidth, tx1 = (b.x1 - 1) / kTileWidth;
            int ty0 = b.y0 / kTileHeight, ty1 = (b.y1 - 1) / kTileHeight;
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx) {
                    size_t t = static_cast<size_t>(ty) * m_tilesX + tx;
                    if (!m_dirty[t]) continue;
                    m_tileQuads[t].push_back(static_cast<int>(i));
                    needed = true;
                }
            if (needed) m_prepared[i].prepareImages(m_masks);
        }

        uint32_t* bits = m_pixels.data();
        const int stride = m_mapping.width;
        for (int ty = 0; ty < m_tilesY; ++ty)
            for (int tx = 0; tx < m_tilesX; ++tx) {
                size_t t = static_cast<size_t>(ty) * m_tilesX + tx;
                if (!m_dirty[t]) continue;
                const PixelBox box = tileBox(tx, ty);
                const std::vector<int>& list = m_tileQuads[t];
                // Whatever lies under the last quad that paints the whole tile opaque is never seen.
                int first = -1;
                for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k)
                    if (m_prepared[list[k]].coversOpaque(box)) {
                        first = k;
                        break;
                    }
                if (first < 0)
                    pixman_fill(bits, stride, 32, box.x0, box.y0, box.width(), box.height(), kOpaqueBlack);
                for (size_t k = std::max(first, 0); k < list.size(); ++k) {
                    const PreparedQuad& q = m_prepared[list[k]];
                    q.composite(m_surfaceImage, q.bounds().intersected(box), static_cast<int>(k) == first);
                }
                for (int y = box.y0; y < box.y1; ++y) {
                    uint32_t* row = bits + static_cast<size_t>(y) * stride;
                    for (int x = box.x0; x < box.x1; ++x) row[x] |= kOpaqueBlack;
                }
                m_redrawnPixels += static_cast<size_t>(box.width()) * box.height();
            }
    }

    void collectDamage()
    {
        m_damage.clear();
        for (int ty = 0; ty < m_tilesY; ++ty) {
            int tx = 0;
            while (tx < m_tilesX) {
                if (!m_dirty[static_cast<size_t>(ty) * m_tilesX + tx]) {
                    ++tx;
                    continue;
                }
                int start = tx;
                while (tx < m_tilesX && m_dirty[static_cast<size_t>(ty) * m_tilesX + tx]) ++tx;
                PixelBox a = tileBox(start, ty), b = tileBox(tx - 1, ty);
                PixelRect r{a.x0, a.y0, b.x1 - a.x0, a.height()};
                // Runs that continue the run straight above grow it instead of adding a rectangle.
                auto above = std::find_if(m_damage.begin(), m_damage.end(), [&](const PixelRect& p) {
                    return p.x == r.x && p.width == r.width && p.y + p.height == r.y;
                });
                if (above != m_damage.end())
                    above->height += r.height;
                else
                    m_damage.push_back(r);
            }
        }
    }

    SurfaceMapping m_mapping;
    float m_designWidth = 0.f;
    float m_designHeight = 0.f;
    std::vector<uint32_t> m_pixels;
    pixman_image_t* m_surfaceImage = nullptr;
    bool m_fullRedraw = true;

    std::vector<RecordedQuad> m_previous;
    std::vector<RecordedQuad> m_current;
    std::vector<PreparedQuad> m_prepared;
    std::vector<char> m_keptBefore;
    std::vector<char> m_keptAfter;
    int m_tilesX = 0;
    int m_tilesY = 0;
    std::vector<char> m_dirty;
    std::vector<std::vector<int>> m_tileQuads;
    std::vector<PixelRect> m_damage;
    size_t m_redrawnPixels = 0;
    OpacityMasks m_masks;

    Texture* m_target = nullptr;
    pixman_image_t* m_targetImage = nullptr;
    SurfaceMapping m_targetMapping;
};

SoftwareRenderer::SoftwareRenderer() : m_impl(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setSurfaceSize(int width, int height) { m_impl->setSurfaceSize(width, height); }
void SoftwareRenderer::setDesignSize(float width, float height) { m_impl->setDesignSize(width, height); }
int SoftwareRenderer::surfaceWidth() const { return m_impl->m_mapping.width; }
int SoftwareRenderer::surfaceHeight() const { return m_impl->m_mapping.height; }
void SoftwareRenderer::beginFrame() { m_impl->beginFrame(); }
void SoftwareRenderer::drawQuad(const DrawQuad& quad) { m_impl->drawQuad(quad); }
void SoftwareRenderer::endFrame() { m_impl->endFrame(); }
void SoftwareRenderer::beginTarget(Texture& target) { m_impl->beginTarget(target); }
void SoftwareRenderer::clearTarget(const Color4F& premultipliedColor) { m_impl->clearTarget(premultipliedColor); }
void SoftwareRenderer::endTarget() { m_impl->endTarget(); }
const std::vector<uint32_t>& SoftwareRenderer::surfacePixels() const { return m_impl->m_pixels; }
const std::vector<PixelRect>& SoftwareRenderer::damage() const { return m_impl->m_damage; }
void SoftwareRenderer::invalidate() { m_impl->m_fullRedraw = true; }
size_t SoftwareRenderer::lastRedrawnPixels() const { return m_impl->m_redrawnPixels; }

} // namespace engine
