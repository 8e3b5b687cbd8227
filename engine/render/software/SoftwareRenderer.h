#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <memory>

namespace engine {

// The reference renderer: composes premultiplied ARGB on the CPU with pixman, the same pixels on every
// run. It remembers the last frame's quads and recomposes only the surface tiles touched by quads that
// were added, removed, changed or reordered; the result equals a full redraw pixel for pixel.
// Textures drawn must live until the frame that uses them has ended.
class SoftwareRenderer : public Renderer {
  public:
    SoftwareRenderer();
    ~SoftwareRenderer() override;

    void setSurfaceSize(int width, int height) override;
    // Until it is set, the design size follows the surface size (one unit a pixel).
    void setDesignSize(float width, float height) override;
    int surfaceWidth() const override;
    int surfaceHeight() const override;

    void beginFrame() override;
    void drawQuad(const DrawQuad& quad) override;
    void endFrame() override;

    // Drawing into a target happens at once (not deferred to endFrame), and is always complete.
    void beginTarget(Texture& target) override;
    void clearTarget(const Color4F& premultipliedColor) override;
    void endTarget() override;

    const std::vector<uint32_t>& surfacePixels() const override;
    const std::vector<PixelRect>& damage() const override;
    void invalidate() override;

    // Pixels recomposed by the last endFrame (for measurements).
    size_t lastRedrawnPixels() const;
    // Memory for still pictures kept resampled to their place on the surface, so they are redrawn by
    // plain copies (the same pixels). By default a few surfaces' worth; 0 resamples every time.
    void setResampleBudget(size_t bytes);
    // What the resampled copies take now.
    size_t resampledBytes() const;
    // Draws every pixel through pixman's own compositing, without the renderer's faster paths that
    // give the same pixels (for comparing them).
    void setPixmanOnly(bool only);

  private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
