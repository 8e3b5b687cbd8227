#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Fades the running scene out to black over half the duration, then the new one in. Touches are
// off while it runs; the new scene starts running (its actions and timers) when the fade starts,
// the old one stops then and is cleaned up.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    ~TransitionFade() override;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void update(float dt) override;
    Scene* getInScene() const override { return m_in; }
    bool isTransition() const override { return true; }

protected:
    TransitionFade() = default;
    Scene* m_in = nullptr;
    Scene* m_out = nullptr;
    float m_duration = 0.f;
    double m_elapsed = 0.0;
    bool m_inStarted = false;
    bool m_finished = false;
};

} // namespace engine
