/*
 * Drives the engine's director on behalf of a host that owns the surface and the clock. The first
 * surface sets up renderer, sound and file paths and marks the game launched; until then frames,
 * touches, the back key, pause and resume are dropped. After that each call is checked or clamped
 * and passed on, and the picture can be read back from the software renderer.
 */
#include "platform/jni/JniGame.h"

#include "app/GameEntry.h"
#include "engine/app/Application.h"
#include "engine/audio/null/RecordingAudio.h"
#include "engine/core/Random.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Mp3Info.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/TraceLine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace platform {

namespace {
constexpr float kMaxFrameSeconds = 0.1f;

engine::Director* director() { return engine::Director::getInstance(); }
} // namespace

JniGame::JniGame() = default;

JniGame::~JniGame() = default;

void JniGame::setPaths(const std::string& assets, const std::string& writable)
{
    m_assets = assets;
    m_writable = writable;
    auto& files = director()->getFileUtils();
    files.setAssetRoot(m_assets);
    files.setWritablePath(m_writable);
}

void JniGame::setUpDirector()
{
    auto* d = director();
    // Set here as well as in setPaths, so that the default folders take effect when the host never
    // named its own.
    d->getFileUtils().setAssetRoot(m_assets);
    d->getFileUtils().setWritablePath(m_writable);
    engine::Random::seed(std::random_device{}());

    m_renderer = std::make_unique<engine::SoftwareRenderer>();
    // No sound device here: effects are modelled with their lengths, so the game hears them end.
    auto lengths = std::make_shared<std::map<std::string, double>>();
    // The cache is held by a shared pointer, so copies of this function use the same one. Each
    // file is read and measured once; one that cannot be read counts as 0 seconds, and that is
    // remembered too.
    m_audio = std::make_unique<engine::RecordingAudio>([lengths](const std::string& file) {
        auto it = lengths->find(file);
        if (it != lengths->end()) return it->second;
        auto bytes = engine::Director::getInstance()->getFileUtils().readAsset(file);
        double seconds = bytes ? engine::mp3Duration(bytes->data(), bytes->size()) : 0.0;
        (*lengths)[file] = seconds;
        return seconds;
    });
    // The director gets bare pointers; this object keeps the ownership of both.
    d->setRenderer(m_renderer.get());
    d->setAudio(m_audio.get());
}

void JniGame::surfaceCreated(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Only once: a second set-up would replace the renderer and the sound player and seed the
    // random numbers anew.
    if (!m_launched) {
        setUpDirector();
        m_launched = true;
    }
    littlepie::onSurfaceCreated(width, height);
}

void JniGame::surfaceChanged(int width, int height)
{
    engine::Size now = director()->getFrameSize();
    // Before the launch a report is let through whatever its size, so it can serve as the first
    // surface.
    if (m_launched && int(now.width) == width && int(now.height) == height) return;
    surfaceCreated(width, height);
}

void JniGame::drawFrame(float seconds)
{
    if (!m_launched) return;
    // NaN has to be caught here, as std::min would pass it on. A frame of 2.5 s becomes 0.1, while
    // -1 and infinity become 0.
    if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
    director()->mainLoop(std::min(seconds, kMaxFrameSeconds));
}

void JniGame::touchBegan(int id, float x, float y)
{
    if (m_launched) director()->handleTouchesBegan(id, engine::Vec2(x, y));
}

void JniGame::touchMoved(int id, float x, float y)
{
    if (m_launched) director()->handleTouchesMoved(id, engine::Vec2(x, y));
}

void JniGame::touchEnded(int id, float x, float y)
{
    if (m_launched) director()->handleTouchesEnded(id, engine::Vec2(x, y));
}

void JniGame::touchCancelled(int id, float x, float y)
{
    if (m_launched) director()->handleTouchesCancelled(id, engine::Vec2(x, y));
}

void JniGame::backKey()
{
    if (m_launched) director()->handleBackKey();
}

void JniGame::pause()
{
    // The flag keeps the two notices in pairs: a second pause, or a resume with no pause before
    // it, does not reach the application.
    if (!m_launched || m_paused) return;
    m_paused = true;
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void JniGame::resume()
{
    if (!m_launched || !m_paused) return;
    m_paused = false;
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

std::vector<uint32_t> JniGame::frame(int& width, int& height) const
{
    // Zeroed first, so the size agrees with the empty result when there is no renderer yet.
    width = height = 0;
    if (!m_renderer) return {};
    width = m_renderer->surfaceWidth();
    height = m_renderer->surfaceHeight();
    return m_renderer->surfacePixels();
}

std::string JniGame::runningScene() const
{
    engine::Scene* scene = m_launched ? director()->getRunningScene() : nullptr;
    return scene ? traceSceneName(*scene) : "";
}

} // namespace platform
