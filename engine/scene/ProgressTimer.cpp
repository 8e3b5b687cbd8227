#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (sprite) sprite->retain();
    timer->m_sprite = sprite;
    timer->setContentSize(sprite ? sprite->getContentSize() : Size());
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer()
{
    if (m_sprite) m_sprite->release();
}

void ProgressTimer::setPercentage(float percent) { m_percentage = std::clamp(percent, 0.f, 100.f); }

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_sprite) return;
    const Texture* texture = m_sprite->getTexture();
    const Rect& texRect = m_sprite->getTextureRect();
    if (!texture || texture->isEmpty() || texRect.isEmpty()) return;

    // The visible part in fractions of the sprite: an axis with rate 1 shows percentage/100 of it,
    // one with rate 0 all of it, centred on the midpoint and pushed back inside [0, 1] at the edges.
    float alpha = m_percentage / 100.f;
    Vec2 half((1.f - m_barChangeRate.x + alpha * m_barChangeRate.x) * 0.5f,
              (1.f - m_barChangeRate.y + alpha * m_barChangeRate.y) * 0.5f);
    Vec2 lo = m_midpoint - half;
    Vec2 hi = m_midpoint + half;
    auto fit = [](float& a, float& b) {
        if (a < 0.f) {
            b -= a;
            a = 0.f;
        }
        if (b > 1.f) {
            a -= b - 1.f;
            b = 1.f;
        }
        a = std::clamp(a, 0.f, 1.f);
    };
    fit(lo.x, hi.x);
    fit(lo.y, hi.y);
    if (hi.x <= lo.x || hi.y <= lo.y) return;

    bool flip = m_sprite->isFlipX();
    // Texels run from the top-left corner (y down) while the node's space has y up; a flipped
    // sprite shows its texture mirrored, so the bar's left edge comes from the texture's right.
    float u0 = flip ? 1.f - hi.x : lo.x;
    DrawQuad quad;
    quad.texture = texture;
    quad.source = Rect(texRect.origin.x + u0 * texRect.size.width, texRect.origin.y + (1.f - hi.y) * texRect.size.height,
                       (hi.x - lo.x) * texRect.size.width, (hi.y - lo.y) * texRect.size.height);
    // One texel per unit of the content size (the same for an unscaled sprite).
    float sx = m_contentSize.width / texRect.size.width;
    float sy = m_contentSize.height / texRect.size.height;
    AffineTransform local{sx, 0.f, 0.f, sy, lo.x * m_contentSize.width, lo.y * m_contentSize.height};
    if (flip) local = AffineTransform{-sx, 0.f, 0.f, sy, hi.x * m_contentSize.width, lo.y * m_contentSize.height};
    quad.transform = nodeToWorld.concat(local);
    float a = m_sprite->getOpacity() / 255.f;
    Color3B c = m_sprite->getColor();
    quad.color = Color4F{c.r / 255.f * a, c.g / 255.f * a, c.b / 255.f * a, a};
    quad.blend = m_sprite->getBlendFunc();
    renderer.drawQuad(quad);
}

} // namespace engine
