/*
 * Runs the game a frame at a time: the platform's touches go straight to the running scene, and
 * mainLoop then swaps in a waiting scene, advances actions, timers and sound, and draws. A
 * replacement scene waits in m_nextScene until mainLoop calls setNextScene, so a scene is not torn
 * down inside its own call-back; only the first scene starts at once. Once the frame's
 * autoreleased objects are gone, the texture cache is told which scene is now running.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance()
{
    if (!g_director) g_director = new Director();
    return g_director;
}

// Clears the one director in place, so pointers to it stay good. The scene is exited, cleaned up
// and released, and the pool drained, while the scheduler and action manager still exist, because
// Node's destructor calls both.
void Director::reset()
{
    if (!g_director) return;
    Director* d = g_director;
    if (d->m_runningScene) {
        d->m_runningScene->onExit();
        d->m_runningScene->cleanup();
    }
    d->m_runningScene = nullptr;
    d->m_nextScene = nullptr;
    d->m_touchDispatcher.reset();
    AutoreleasePool::drain();
    d->m_textureCache->removeAllTextures();
    d->m_renderer = nullptr;
    d->m_audio = nullptr;
    d->m_sceneObserver = nullptr;
    d->m_scheduler = std::make_unique<Scheduler>();
    d->m_actionManager = std::make_unique<ActionManager>();
    d->m_frameSize = Size(1024.f, 768.f);
    d->m_designSize = Size();
    d->m_animationInterval = 1.0 / 60.0;
    d->m_displayStats = false;
    d->m_animating = true;
    d->m_totalTime = 0.0;
    d->m_totalFrames = 0;
    d->m_sceneChanged = false;
    d->m_touchDispatcher.setDispatchEvents(true);
    *d->m_fileUtils = FileUtils();
    Random::seed(Random::kDefaultSeed);
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_fileUtils(std::make_unique<FileUtils>())
{
    // Made here rather than in the initializer list because m_textureCache is declared before
    // m_fileUtils and would be built while that is still null. The cache keeps the reference,
    // which is why reset assigns over the FileUtils object instead of replacing it.
    m_textureCache = std::make_unique<TextureCache>(*m_fileUtils);
}

Director::~Director() = default;

void Director::setRenderer(Renderer* renderer)
{
    m_renderer = renderer;
    applySurfaceToRenderer();
}

void Director::setFrameSize(float width, float height)
{
    m_frameSize = Size(width, height);
    applySurfaceToRenderer();
}

void Director::applySurfaceToRenderer()
{
    if (!m_renderer) return;
    m_renderer->setSurfaceSize(int(m_frameSize.width), int(m_frameSize.height));
    Size design = getWinSize();
    m_renderer->setDesignSize(design.width, design.height);
}

void Director::setDesignResolutionSize(float width, float height)
{
    m_designSize = Size(width, height);
    if (m_renderer) m_renderer->setDesignSize(width, height);
}

Size Director::getWinSize() const
{
    return m_designSize.width > 0.f && m_designSize.height > 0.f ? m_designSize : m_frameSize;
}

// Scales each axis, then flips y. With a 2048x1536 surface and a 1024x768 design, view point (512,
// 384) gives x = 512 * 0.5 = 256 and y = 768 - 384 * 0.5 = 576.
Vec2 Director::convertToGL(Vec2 viewPoint) const
{
    Size win = getWinSize();
    float sx = m_frameSize.width > 0.f ? win.width / m_frameSize.width : 1.f;
    float sy = m_frameSize.height > 0.f ? win.height / m_frameSize.height : 1.f;
    return Vec2(viewPoint.x * sx, win.height - viewPoint.y * sy);
}

Vec2 Director::convertToUI(Vec2 glPoint) const
{
    Size win = getWinSize();
    float sx = win.width > 0.f ? m_frameSize.width / win.width : 1.f;
    float sy = win.height > 0.f ? m_frameSize.height / win.height : 1.f;
    return Vec2(glPoint.x * sx, (win.height - glPoint.y) * sy);
}

void Director::runWithScene(Scene* scene)
{
    if (!scene || m_runningScene) return;
    m_nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    m_nextScene = scene;
}

void Director::setNextSceneFromTransition(Scene* scene)
{
    // A replace asked for in the same frame wins over the transition's own hand-over.
    if (!m_nextScene) m_nextScene = scene;
}

void Director::setNextScene()
{
    RefPtr<Scene> next = m_nextScene;
    // Emptied before any scene code runs, so a replace asked for from onExit, cleanup or onEnter
    // below is kept for the next check in mainLoop.
    m_nextScene = nullptr;
    RefPtr<Scene> old = m_runningScene;
    m_touchDispatcher.reset();
    bool oldWasRunning = old && old->isRunning();
    if (old && oldWasRunning) old->onExit();
    if (old) old->cleanup();
    // A transition cut short: the scene it was bringing in already runs, and ends with it.
    if (old && old->isTransition()) {
        Scene* in = old->getInScene();
        // When the transition has handed over, next is the scene it brought in, and that one must
        // keep running.
        if (in && in != next.get()) {
            if (in->isRunning()) in->onExit();
            in->cleanup();
        }
    }
    m_runningScene = next;
    // A scene handed over by a transition is already running and must not enter twice.
    if (next && !next->isRunning()) next->onEnter();
    if (m_renderer) m_renderer->invalidate();
    m_sceneChanged = true;
    if (next && !next->isTransition() && !(old && old->isTransition())) notifySceneStarted(next.get());
}

void Director::notifySceneStarted(Scene* scene)
{
    if (m_sceneObserver && scene) m_sceneObserver(scene);
}

void Director::mainLoop(float dt)
{
    if (m_animating) {
        // A replace asked for by this frame's input: the input that came after it still went to the
        // scene that asked, and the new scene starts here, before timers, actions and drawing.
        if (m_nextScene) setNextScene();
        m_scheduler->beginFrame();
        m_actionManager->update(dt);
        m_scheduler->update(dt);
        if (m_audio) m_audio->update(dt);
        m_totalTime += dt;
        ++m_totalFrames;
        // Takes a replace asked for by the actions or timers above, so the new scene is the one
        // drawn this frame; one asked for by its onEnter waits for the next frame.
        if (m_nextScene) setNextScene();
        drawScene();
    }
    // Runs even while animation is stopped. It must come before the cache is told, as objects
    // still in the pool could hold textures that would then not be let go.
    AutoreleasePool::drain();
    // The old scene is gone now: pictures only it used can go too. A scene is named by the class of
    // its layer (its first child), as the scene list names it; a transition waits for its new scene.
    if (m_sceneChanged && m_runningScene && !m_runningScene->isTransition()) {
        m_sceneChanged = false;
        const auto& children = m_runningScene->getChildren();
        m_textureCache->sceneChanged(children.empty() ? m_runningScene->className() : children.front()->className());
    }
}

void Director::drawScene()
{
    if (!m_renderer) return;
    m_renderer->beginFrame();
    if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity());
    m_renderer->endFrame();
}

void Director::handleTouchesBegan(int id, Vec2 p)
{
    if (m_animating && m_runningScene) m_touchDispatcher.touchBegan(*m_runningScene, id, p);
}

void Director::handleTouchesMoved(int id, Vec2 p)
{
    if (m_animating && m_runningScene) m_touchDispatcher.touchMoved(*m_runningScene, id, p);
}

void Director::handleTouchesEnded(int id, Vec2 p)
{
    // Not tied to m_animating, unlike began and moved: a finger lifted while the loop is stopped
    // must still end its press.
    if (m_runningScene) m_touchDispatcher.touchEnded(*m_runningScene, id, p);
}

void Director::handleTouchesCancelled(int id, Vec2 p)
{
    if (m_runningScene) m_touchDispatcher.touchEnded(*m_runningScene, id, p, true);
}

void Director::handleBackKey()
{
    if (m_animating && m_runningScene) m_touchDispatcher.backKey(*m_runningScene);
}

} // namespace engine
