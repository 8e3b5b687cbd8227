/*
 * Runs as a scene of its own that draws one of two others under a black quad. create retains both,
 * the outgoing one being whatever runs at that moment, possibly none. onEnter starts the incoming
 * scene and the updates, update counts the time that visit turns into darkness, and at the end the
 * director is given the incoming scene.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/render/Renderer.h"
#include "engine/actions/Action.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    auto* t = new TransitionFade();
    if (!scene || !t->init()) {
        t->release();
        return nullptr;
    }
    t->m_duration = duration;
    t->m_in = scene;
    scene->retain();
    t->m_out = Director::getInstance()->getRunningScene();
    if (t->m_out) t->m_out->retain();
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade()
{
    if (m_in) m_in->release();
    if (m_out) m_out->release();
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(false);
    // A scene that is already running must not be entered twice.
    if (!m_in->isRunning()) m_in->onEnter();
    Director::getInstance()->notifySceneStarted(m_in);
    scheduleUpdate();
}

void TransitionFade::onExit()
{
    unscheduleUpdate();
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(true);
}

void TransitionFade::update(float dt)
{
    // Updates that still arrive after the end must not request the scene change again.
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_finished = true;
        Director::getInstance()->setNextSceneFromTransition(m_in);
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    double half = m_duration * 0.5;
    bool fadingOut = m_elapsed < half;
    Scene* shown = fadingOut ? m_out : m_in;
    if (shown) shown->visit(renderer, parentToWorld);
    // With a duration of 1, black is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s. A zero
    // duration gives 0, so the new scene shows at once.
    double f = half > 0.0 ? (fadingOut ? m_elapsed / half : 1.0 - (m_elapsed - half) / half) : 0.0;
    float alpha = float(std::clamp(f, 0.0, 1.0));
    if (alpha <= 0.f) return;
    Size win = Director::getInstance()->getWinSize();
    DrawQuad quad;
    quad.source = Rect(0.f, 0.f, win.width, win.height);
    quad.transform = parentToWorld;
    quad.color = Color4F{0.f, 0.f, 0.f, alpha};
    renderer.drawQuad(quad);
}

} // namespace engine
