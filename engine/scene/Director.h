#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class AudioEngine;
class FileUtils;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// Runs the scenes. One exists per process (getInstance); the host gives it a renderer and a sound
// player and calls mainLoop once a frame.
class Director {
public:
    static Director* getInstance();
    // Ends every scene and forgets the services (tests start from a fresh director).
    static void reset();

    // --- services, owned by the host; they must outlive their use
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return m_renderer; }
    void setAudio(AudioEngine* audio) { m_audio = audio; }
    AudioEngine* getAudio() const { return m_audio; }
    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }
    TextureCache& getTextureCache() { return *m_textureCache; }
    FileUtils& getFileUtils() { return *m_fileUtils; }

    // --- surface and design resolution
    // The surface in pixels (what the platform reports).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    // Exact fit: the design rectangle is stretched over the whole surface, each axis on its own.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return m_designSize; }
    // The window size in design units once a design resolution is set (else the frame size).
    Size getWinSize() const;
    // View pixels (y down) -> design units (y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    // --- scenes
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next mainLoop that runs (before its timers, actions and
    // drawing, and so before any later frame's input; while animation is stopped it waits); the rest of the current call-back still runs, and input that
    // arrives meanwhile still goes to the running scene, never to the new one. The last replace asked
    // for before then wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // Called whenever a scene starts running (after its onEnter).
    void setSceneObserver(std::function<void(Scene*)> observer) { m_sceneObserver = std::move(observer); }

    // --- loop
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }
    // While stopped, mainLoop draws nothing and runs no updates, timers or actions.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // One frame (input has already been handed over): a replace asked for since the last frame takes
    // effect, then timers and actions (a replace they ask for takes effect next), then drawing.
    void mainLoop(float dt);
    // Game seconds run so far (frames while animating).
    double getTotalTime() const { return m_totalTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    // Draws the running scene without advancing time (render-on-demand after a resize).
    void drawScene();

    // Input from the platform, in view pixels. Always delivered to the running scene, even after it
    // asked for a replace in the same frame (the replace waits for mainLoop).
    void handleTouchesBegan(int id, Vec2 viewPoint);
    void handleTouchesMoved(int id, Vec2 viewPoint);
    void handleTouchesEnded(int id, Vec2 viewPoint);
    // The platform took the finger away (the window lost focus): layers hear a cancel, menus fire nothing.
    void handleTouchesCancelled(int id, Vec2 viewPoint);
    void handleBackKey();

    // For a transition that hands over to its new scene when it finishes.
    void setNextSceneFromTransition(Scene* scene);
    // Tells the scene observer that `scene` started running.
    void notifySceneStarted(Scene* scene);

private:
    Director();
    ~Director();
    void setNextScene();
    void applySurfaceToRenderer();

    Renderer* m_renderer = nullptr;
    AudioEngine* m_audio = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<FileUtils> m_fileUtils;
    TouchDispatcher m_touchDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::function<void(Scene*)> m_sceneObserver;
    Size m_frameSize{1024.f, 768.f};
    Size m_designSize;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    double m_totalTime = 0.0;
    unsigned m_totalFrames = 0;
    // The running scene changed during this frame (the texture cache hears of it once it is over).
    bool m_sceneChanged = false;
};

} // namespace engine
