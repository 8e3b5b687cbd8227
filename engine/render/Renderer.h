#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// One textured (or solid) quad.
struct DrawQuad {
    // The picture; null draws a solid rectangle of `color` instead.
    const Texture* texture = nullptr;
    // The part of the texture to draw, in texels with the origin at the texture's top-left corner.
    // The quad covers (0,0)-(source.width, source.height) in its local space, y up, so the top texel
    // row lands at local y = source.height.
    Rect source;
    // Local quad space -> design space (units of the design resolution, y up).
    AffineTransform transform;
    // Premultiplied multiplier: (r,g,b) tint times opacity, and a = opacity, each 0..1. A solid quad
    // uses it as its colour.
    Color4F color{1.f, 1.f, 1.f, 1.f};
    BlendFunc blend = BlendFunc::normal();

    bool operator==(const DrawQuad& o) const = default;
};

// A rectangle of surface pixels, origin top-left (y down).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What scenes need from a backend. A frame is beginFrame, any number of drawQuad (and render-target
// passes), endFrame. Quads draw in submission order.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The surface in pixels, and the design rectangle stretched over it (exact fit, each axis on its own).
    virtual void setSurfaceSize(int width, int height) = 0;
    virtual void setDesignSize(float width, float height) = 0;
    virtual int surfaceWidth() const = 0;
    virtual int surfaceHeight() const = 0;

    virtual void beginFrame() = 0;
    virtual void drawQuad(const DrawQuad& quad) = 0;
    // Finishes the frame; the surface then holds it (clear colour: opaque black).
    virtual void endFrame() = 0;

    // Redirects drawing into `target` (one texel per design unit, y up as everywhere) until
    // endTarget. Targets do not nest. The texture's generation changes when the pass ends.
    virtual void beginTarget(Texture& target) = 0;
    virtual void clearTarget(const Color4F& premultipliedColor) = 0;
    virtual void endTarget() = 0;

    // The last finished frame, premultiplied ARGB (opaque), surfaceWidth x surfaceHeight, rows top first.
    virtual const std::vector<uint32_t>& surfacePixels() const = 0;
    // The surface rectangles that changed in the last frame (empty when nothing changed).
    virtual const std::vector<PixelRect>& damage() const = 0;
    // Forgets what was drawn, so the next frame is drawn in full (surface lost, textures reloaded).
    virtual void invalidate() = 0;
};

} // namespace engine
