#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite as a bar that grows with the percentage (0..100). The bar grows from
// `midpoint` outwards along the axes whose `barChangeRate` component is 1 (a component of 0 keeps
// that axis whole).
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setPercentage(float percent);
    float getPercentage() const { return m_percentage; }
    // In fractions of the sprite: (0, 0.5) grows from the left edge, (1, 0.5) from the right.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 rate) { m_barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return m_barChangeRate; }
    Sprite* getSprite() const { return m_sprite; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    Sprite* m_sprite = nullptr;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
};

} // namespace engine
