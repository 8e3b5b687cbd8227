#include "platform/headless/HeadlessSession.h"

#include "app/GameApp.h"
#include "app/GameEntry.h"
#include "engine/app/Application.h"
#include "engine/audio/null/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Mp3Info.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/HostServices.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/ScriptCommand.h"
#include "platform/TraceLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace platform {

namespace {
constexpr double kStep = 1.0 / 60.0;
// The session the director is set up for; an older one that ends later must leave it alone.
const HeadlessSession* g_current = nullptr;
// Finger 1 is touch 0, as the window's mouse is.
int touchId(int finger) { return finger - 1; }

std::string baseName(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

HeadlessSession::HeadlessSession(const Options& options) : m_options(options)
{
    engine::Director::reset();
    g_current = this;
    auto* director = engine::Director::getInstance();
    auto& files = director->getFileUtils();
    files.setAssetRoot(options.assets);
    files.setSearchFolders(assetSearchFolders(options));
    files.setWritablePath(options.writable);
    files.setWriteObserver([this](const std::string& path) { addTrace("file", baseName(path)); });
    if (options.seed) engine::Random::seed(*options.seed);

    m_renderer = std::make_unique<engine::SoftwareRenderer>();
    // Effect lengths come from the files themselves, so the recording knows when a sound would end.
    auto lengths = std::make_shared<std::map<std::string, double>>();
    m_audio = std::make_unique<engine::RecordingAudio>([this, lengths](const std::string& file) {
        auto it = lengths->find(file);
        if (it != lengths->end()) return it->second;
        std::string why;
        auto& files = engine::Director::getInstance()->getFileUtils();
        auto bytes = files.readAsset(file, &why);
        // A sound that a search folder (the language's voice pack) serves says which, once.
        if (std::string folder = files.searchFolderFor(file); bytes && !folder.empty()) addTrace("asset", file + " from " + folder);
        // A sound that is not there is silence, as on a phone; one that is there and cannot be read
        // is a damaged install and says so, once.
        if (!bytes && why != engine::FileUtils::kNoSuchFile)
            engine::FileUtils::reportProblem("sound: cannot read " + file + " (" + why + ")");
        double seconds = bytes ? engine::mp3Duration(bytes->data(), bytes->size()) : 0.0;
        (*lengths)[file] = seconds;
        return seconds;
    });
    m_audio->setListener([this](const std::string& line) {
        auto [kind, details] = traceEvent(line);
        addTrace(kind, details);
    });
    m_host = std::make_unique<HeadlessHost>();
    m_host->setCallObserver([this](const std::string& method) { addTrace("host", method); });

    m_viewport = options.wholeFrame ? Viewport{0, 0, options.width, options.height}
                                    : sixteenByNine(options.width, options.height);
    director->setFrameSize(float(m_viewport.width), float(m_viewport.height));
    director->setRenderer(m_renderer.get());
    director->setAudio(m_audio.get());
    director->setSceneObserver([this](engine::Scene* scene) {
        addTrace("scene", traceSceneName(*scene));
    });
    engine::Log::setSink([this](const std::string& line) { addTrace("log", line); });
    // A file the game cannot use is worth a line where a person running it looks, and in the trace.
    engine::FileUtils::setProblemSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        addTrace("log", line);
    });
}

HeadlessSession::~HeadlessSession()
{
    if (g_current != this) return;
    g_current = nullptr;
    engine::Log::setSink({});
    engine::FileUtils::setProblemSink({});
    littlepie::HostServices::setNativeInterface(nullptr);
    engine::Director::reset();
}

void HeadlessSession::addTrace(const std::string& kind, const std::string& details)
{
    std::string line = traceLine(m_time, kind, details);
    if (m_traceStream && m_traceError.empty()) {
        // Flushed line by line, so that a full disk shows at the line it happened.
        errno = 0;
        if (std::fprintf(m_traceStream, "%s\n", line.c_str()) < 0 || std::fflush(m_traceStream) != 0)
            m_traceError = errno ? std::strerror(errno) : "write error";
    }
    if (m_keepTrace) m_trace.push_back(std::move(line));
}

void HeadlessSession::keepTrace(bool keep)
{
    m_keepTrace = keep;
    if (!keep) {
        m_trace.clear();
        m_trace.shrink_to_fit();
        m_audio->clear();
    }
}

std::vector<std::string> HeadlessSession::traceOf(const std::string& kind) const
{
    std::vector<std::string> out;
    for (const std::string& line : m_trace) {
        auto first = line.find(' ');
        auto second = line.find(' ', first + 1);
        std::string k = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (k == kind) out.push_back(second == std::string::npos ? "" : line.substr(second + 1));
    }
    return out;
}

void HeadlessSession::launch()
{
    // Always set, so that a session without one does not inherit an earlier session's start.
    littlepie::GameApp::setStartScene(m_options.startScene);
    littlepie::onLibraryLoad(m_host.get());
    littlepie::onSurfaceCreated(m_viewport.width, m_viewport.height);
}

void HeadlessSession::recreateSurface(int width, int height)
{
    m_options.width = width;
    m_options.height = height;
    m_viewport = m_options.wholeFrame ? Viewport{0, 0, width, height} : sixteenByNine(width, height);
    littlepie::onSurfaceCreated(m_viewport.width, m_viewport.height);
}

void HeadlessSession::step(int frames)
{
    stepFrames(frames);
    m_scriptTime += frames * kStep;
}

void HeadlessSession::stepFrames(int frames)
{
    auto* director = engine::Director::getInstance();
    // What happens during a frame is stamped with the time at its end.
    for (int i = 0; i < frames; ++i) {
        ++m_frames;
        m_time = double(m_frames) * kStep;
        director->mainLoop(float(kStep));
        // The trace has every sound line already.
        if (!m_keepTrace) m_audio->clear();
    }
}

void HeadlessSession::wait(double seconds)
{
    // Rounded against the total asked for, so that many short waits add up to what they say.
    m_scriptTime += std::clamp(seconds, 0.0, kMaxScriptSeconds);
    long target = std::lround(m_scriptTime / kStep);
    if (target > m_frames) stepFrames(int(target - m_frames));
}

engine::Vec2 HeadlessSession::toView(float x, float y) const
{
    if (m_layerCoords) x = 512.f + (x - 512.f) * 0.75f;
    // Design units -> view pixels (y down) through the director's exact fit.
    return engine::Director::getInstance()->convertToUI(engine::Vec2(x, y));
}

void HeadlessSession::down(float x, float y, int finger)
{
    engine::Director::getInstance()->handleTouchesBegan(touchId(finger), toView(x, y));
}

void HeadlessSession::move(float x, float y, int finger)
{
    engine::Director::getInstance()->handleTouchesMoved(touchId(finger), toView(x, y));
}

void HeadlessSession::up(float x, float y, int finger)
{
    engine::Director::getInstance()->handleTouchesEnded(touchId(finger), toView(x, y));
}

void HeadlessSession::tap(float x, float y)
{
    down(x, y);
    step();
    up(x, y);
}

void HeadlessSession::drag(float x1, float y1, float x2, float y2, double seconds)
{
    int frames = std::max(1, int(std::lround(std::clamp(seconds, 0.0, kMaxScriptSeconds) / kStep)));
    down(x1, y1);
    for (int i = 1; i <= frames; ++i) {
        step();
        float t = float(i) / float(frames);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
}

void HeadlessSession::back()
{
    engine::Director::getInstance()->handleBackKey();
}

void HeadlessSession::background()
{
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void HeadlessSession::foreground()
{
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

std::vector<uint32_t> HeadlessSession::framePixels() const
{
    const std::vector<uint32_t>& game = m_renderer->surfacePixels();
    const int gameWidth = m_renderer->surfaceWidth(), gameHeight = m_renderer->surfaceHeight();
    if (gameWidth == m_options.width && gameHeight == m_options.height)
        return game;
    std::vector<uint32_t> frame(size_t(m_options.width) * size_t(m_options.height), kBarColour);
    for (int y = 0; y < gameHeight && y + m_viewport.y < m_options.height; ++y) {
        const uint32_t* from = game.data() + size_t(y) * size_t(gameWidth);
        std::copy(from, from + std::min(gameWidth, m_options.width - m_viewport.x),
                  frame.begin() + long(y + m_viewport.y) * m_options.width + m_viewport.x);
    }
    return frame;
}

bool HeadlessSession::shot(const std::string& name)
{
    if (m_options.shots.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(m_options.shots, ec);
    auto png = engine::PngCodec::encodeOpaque(m_options.width, m_options.height, framePixels());
    if (!png) return false;
    std::string path = m_options.shots + "/" + name + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png->data(), 1, png->size(), f) == png->size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace platform
