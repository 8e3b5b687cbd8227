#pragma once

#include "engine/render/Renderer.h"

#include <vector>

// A renderer that draws nothing and keeps the quads of the current frame, for tests that check
// what a node asks to draw.
class RecordingRenderer : public engine::Renderer {
public:
    std::vector<engine::DrawQuad> quads;

    void setSurfaceSize(int, int) override {}
    void setDesignSize(float, float) override {}
    int surfaceWidth() const override { return 0; }
    int surfaceHeight() const override { return 0; }
    void beginFrame() override { quads.clear(); }
    void drawQuad(const engine::DrawQuad& quad) override { quads.push_back(quad); }
    void endFrame() override {}
    void beginTarget(engine::Texture&) override {}
    void clearTarget(const engine::Color4F&) override {}
    void endTarget() override {}
    const std::vector<uint32_t>& surfacePixels() const override { return m_pixels; }
    const std::vector<engine::PixelRect>& damage() const override { return m_damage; }
    void invalidate() override {}

private:
    std::vector<uint32_t> m_pixels;
    std::vector<engine::PixelRect> m_damage;
};
