#pragma once

#include "engine/actions/Action.h"

#include <string>
#include <vector>

namespace engine {

class Texture;

// Frames of a frame animation, shown `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& files, float delayPerUnit);
    ~Animation() override;
    const std::vector<Texture*>& frames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }

private:
    std::vector<Texture*> m_frames; // retained
    float m_delay = 0.f;
};

// Shows the frames of an animation on a sprite, each for its delay; the last frame stays.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    Animation* m_animation = nullptr;
    int m_shown = -1;
};

} // namespace engine
