#include "platform/web/WebShell.h"

#include "app/GameApp.h"
#include "app/GameEntry.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/HostServices.h"
#include "platform/TraceLine.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

// The canvas (Module.canvas) takes the rectangles [x, y, w, h]... of `pixels` (RGBA, width x height,
// on the wasm heap). The view on the heap is made again whenever the heap has grown (its buffer is
// then a new one) or the pixels moved.
EM_JS(void, littlepie_js_present, (const uint8_t* pixels, int width, int height, const int* rects, int count), {
    var canvas = Module.canvas;
    if (!canvas) return;
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
        Module.littlepieContext = null;
    }
    var context = Module.littlepieContext;
    if (!context) context = Module.littlepieContext = canvas.getContext('2d', {alpha : false});
    var image = Module.littlepieImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset != pixels || image.width != width ||
        image.height != height) {
        image = Module.littlepieImage =
            new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    var r = rects >> 2;
    var area = 0;
    for (var i = 0; i < count; ++i, r += 4) {
        context.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
        area += HEAP32[r + 2] * HEAP32[r + 3];
    }
    if (Module.littlepiePresented) Module.littlepiePresented(count, area);
});

// A file was written into the writable folder: the page stores the folder (IndexedDB).
EM_JS(void, littlepie_js_saved, (), {
    if (Module.littlepieSaved) Module.littlepieSaved();
});

// The game asks for a host page ("moreApps", "showExitDialog", "ShowShareDailog").
EM_JS(void, littlepie_js_host, (const char* method), {
    if (Module.littlepiePages) Module.littlepiePages.open(UTF8ToString(method));
});

namespace platform {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 0.1;
// How long the canvas keeps one size before the game is told of it (as the desktop window).
constexpr double kResizeSettleMs = 150.0;

std::string baseName(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Premultiplied ARGB words (BGRA bytes) to the canvas's RGBA bytes, opaque.
void toPageOrder(const uint32_t* from, uint32_t* to, int count)
{
    for (int i = 0; i < count; ++i) {
        uint32_t p = from[i];
        to[i] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
}

EM_BOOL onAnimationFrame(double nowMs, void* shell)
{
    return static_cast<WebShell*>(shell)->animationFrame(nowMs) ? EM_TRUE : EM_FALSE;
}

} // namespace

WebShell::WebShell(const WebOptions& options)
    : m_options(options), m_trace([this] { return m_traceTime; })
{
    m_width = std::max(options.width, 1);
    m_height = std::max(options.height, 1);
    m_stepping = !options.startPaused;
    m_trace.setToConsole(options.traceToConsole);
}

WebShell::~WebShell()
{
    // Scenes end first: their clean-up may still stop sounds.
    if (m_started) engine::Director::reset();
    engine::Log::setSink({});
    engine::FileUtils::setProblemSink({});
}

void WebShell::chooseLanguage()
{
    std::error_code ec;
    auto hasPack = [&](const std::string& code) {
        return std::filesystem::is_directory(std::string(kAssetRoot) + "/voice/" + code, ec);
    };
    if (!m_options.language.empty() && !hasPack(m_options.language)) {
        std::fprintf(stderr, "littlepie: there is no voice pack for '%s'; the game speaks English\n",
                     m_options.language.c_str());
        m_options.language.clear();
    }
}

void WebShell::start()
{
    auto* director = engine::Director::getInstance();
    auto& files = director->getFileUtils();
    files.setAssetRoot(kAssetRoot);
    chooseLanguage();
    files.setSearchFolders(m_options.language.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"voice/" + m_options.language});
    files.setWritablePath(kWritablePath);
    files.setWriteObserver([this](const std::string& path) {
        m_trace.write("file", baseName(path));
        littlepie_js_saved();
    });
    // Tests take the headless runner's seed: the given one, else the engine's own start.
    if (m_options.seed)
        engine::Random::seed(*m_options.seed);
    else if (!m_options.test)
        engine::Random::seed(std::random_device{}());

    engine::Log::setSink([this](const std::string& line) { m_trace.write("log", line); });
    // A file the game cannot use is worth a line in the console, and in the trace.
    engine::FileUtils::setProblemSink([this](const std::string& line) {
        std::fprintf(stderr, "littlepie: %s\n", line.c_str());
        m_trace.write("log", line);
    });

    m_audio.setListener([this](const std::string& line) {
        auto [kind, details] = traceEvent(line);
        m_trace.write(kind, details);
    });
    m_host.setCallObserver([this](const std::string& method) { m_trace.write("host", method); });
    m_host.setRequestHandler([](const std::string& method) { littlepie_js_host(method.c_str()); });

    m_renderer = std::make_unique<engine::SoftwareRenderer>();
    director->setFrameSize(float(m_width), float(m_height));
    director->setRenderer(m_renderer.get());
    director->setAudio(&m_audio);
    director->setSceneObserver([this](engine::Scene* scene) {
        m_trace.write("scene", traceSceneName(*scene));
    });

    m_started = true;
    littlepie::HostServices::setShareAvailable(true);
    littlepie::GameApp::setStartScene(m_options.startScene);
    littlepie::onLibraryLoad(&m_host);
    littlepie::onSurfaceCreated(m_width, m_height);
    emscripten_request_animation_frame_loop(&onAnimationFrame, this);
}

bool WebShell::animationFrame(double nowMs)
{
    settleSurface(nowMs);
    if (m_options.test) {
        // Tests step the game one fixed step an animation frame, or only when they ask.
        if (m_stepping)
            runFrame(kStep);
        else if (m_presentAll)
            present(true);
        return true;
    }
    double dt = m_lastFrameMs < 0 ? kStep : std::clamp((nowMs - m_lastFrameMs) / 1000.0, 0.0, kMaxFrameSeconds);
    m_lastFrameMs = nowMs;
    runFrame(dt);
    return true;
}

void WebShell::runFrame(double dt)
{
    auto* director = engine::Director::getInstance();
    // What happens during a frame is stamped with the time at its end, as the headless runner
    // stamps it (tests: whole fixed steps, counted exactly).
    ++m_steps;
    m_traceTime = m_options.test ? double(m_steps) * kStep
                                 : director->getTotalTime() + (director->isAnimating() ? float(dt) : 0.f);
    unsigned framesBefore = director->getTotalFrames();
    director->mainLoop(float(dt));
    if (!m_options.test) m_traceTime = director->getTotalTime();
    bool drew = director->getTotalFrames() != framesBefore;
    // A frame that changed nothing is not put on the canvas again: it still shows it.
    if (m_presentAll || (drew && !m_renderer->damage().empty())) present(m_presentAll);
}

void WebShell::present(bool all)
{
    const std::vector<uint32_t>& pixels = m_renderer->surfacePixels();
    const int w = m_renderer->surfaceWidth(), h = m_renderer->surfaceHeight();
    const size_t area = size_t(w) * size_t(h);
    // Until the renderer has drawn at its new size there is nothing to show.
    if (w <= 0 || h <= 0 || pixels.size() < area) return;
    if (m_staging.size() != area) {
        m_staging.assign(area, 0xff000000u);
        all = true;
    }
    m_rects.clear();
    if (all) {
        toPageOrder(pixels.data(), m_staging.data(), int(area));
        m_rects.insert(m_rects.end(), {0, 0, w, h});
    } else {
        for (const engine::PixelRect& r : m_renderer->damage()) {
            int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            int x1 = std::min(r.x + r.width, w), y1 = std::min(r.y + r.height, h);
            if (x1 <= x0 || y1 <= y0) continue;
            for (int y = y0; y < y1; ++y) {
                size_t at = size_t(y) * size_t(w) + size_t(x0);
                toPageOrder(pixels.data() + at, m_staging.data() + at, x1 - x0);
            }
            m_rects.insert(m_rects.end(), {x0, y0, x1 - x0, y1 - y0});
        }
    }
    m_presentAll = false;
    if (m_rects.empty()) return;
    littlepie_js_present(reinterpret_cast<const uint8_t*>(m_staging.data()), w, h, m_rects.data(),
                         int(m_rects.size() / 4));
}

void WebShell::settleSurface(double nowMs)
{
    if (!m_surfaceCreatePending || nowMs - m_surfaceChangedMs < kResizeSettleMs) return;
    m_surfaceCreatePending = false;
    // A new surface size is what a phone reports with a re-created surface.
    littlepie::onSurfaceCreated(m_width, m_height);
    auto* director = engine::Director::getInstance();
    if (!director->isAnimating()) {
        director->drawScene();
        present(true);
    }
}

void WebShell::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    if (!m_started) return;
    auto* director = engine::Director::getInstance();
    director->setFrameSize(float(width), float(height));
    m_presentAll = true;
    // Telling the game reloads its textures: that waits until the size has settled. The picture
    // follows every step meanwhile.
    m_surfaceChangedMs = emscripten_get_now();
    m_surfaceCreatePending = true;
    if (!director->isAnimating() || (m_options.test && !m_stepping)) {
        director->drawScene();
        present(true);
    }
}

engine::Vec2 WebShell::clampToSurface(float x, float y) const
{
    // A finger that strays off the canvas (the pointer is captured) stays on its edge.
    return engine::Vec2(std::clamp(x, 0.f, float(m_width)), std::clamp(y, 0.f, float(m_height)));
}

WebShell::Pointer* WebShell::find(int pointer)
{
    for (Pointer& p : m_pointers)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void WebShell::pointerDown(int pointer, float x, float y)
{
    if (!m_started || find(pointer)) return;
    // Each pointer is a touch of its own, numbered as the headless runner numbers fingers: the
    // first one down is 0, a second one while it is held is 1, and so on. The engine's
    // one-finger rule decides who hears them.
    int touch = 0;
    while (std::any_of(m_pointers.begin(), m_pointers.end(), [&](const Pointer& p) { return p.touch == touch; }))
        ++touch;
    Pointer p{pointer, touch, clampToSurface(x, y)};
    m_pointers.push_back(p);
    engine::Director::getInstance()->handleTouchesBegan(p.touch, p.at);
}

void WebShell::pointerMove(int pointer, float x, float y)
{
    Pointer* p = find(pointer);
    if (!p) return;
    p->at = clampToSurface(x, y);
    engine::Director::getInstance()->handleTouchesMoved(p->touch, p->at);
}

void WebShell::pointerUp(int pointer, float x, float y)
{
    Pointer* p = find(pointer);
    if (!p) return;
    int touch = p->touch;
    engine::Vec2 at = clampToSurface(x, y);
    m_pointers.erase(m_pointers.begin() + (p - m_pointers.data()));
    engine::Director::getInstance()->handleTouchesEnded(touch, at);
}

void WebShell::pointerCancel(int pointer)
{
    Pointer* p = find(pointer);
    if (!p) return;
    Pointer gone = *p;
    m_pointers.erase(m_pointers.begin() + (p - m_pointers.data()));
    // Cancelled, not released: whatever was held down does not go off.
    engine::Director::getInstance()->handleTouchesCancelled(gone.touch, gone.at);
}

void WebShell::cancelPointers()
{
    while (!m_pointers.empty()) pointerCancel(m_pointers.back().pointer);
}

void WebShell::backKey()
{
    if (m_started) engine::Director::getInstance()->handleBackKey();
}

void WebShell::enterBackground()
{
    if (!m_started || m_inBackground) return;
    m_inBackground = true;
    // The fingers may come up where the page cannot see them.
    cancelPointers();
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void WebShell::enterForeground()
{
    if (!m_started || !m_inBackground) return;
    m_inBackground = false;
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
    // The time spent away is not game time.
    m_lastFrameMs = -1;
    m_presentAll = true;
}

double WebShell::gameTime() const
{
    return engine::Director::getInstance()->getTotalTime();
}

double WebShell::steps(int n)
{
    for (int i = 0; i < n; ++i) runFrame(kStep);
    return gameTime();
}

// Whole runs timed and divided: the page's clock ticks in 0.1 ms, about what one frame takes.
double WebShell::timeFullRedraws(int n, bool presentAll)
{
    if (n <= 0) return 0.0;
    auto* director = engine::Director::getInstance();
    double t0 = emscripten_get_now();
    for (int i = 0; i < n; ++i) {
        m_renderer->invalidate();
        director->drawScene();
        if (presentAll) present(true);
    }
    double ms = (emscripten_get_now() - t0) / n;
    // The canvas shows the surface again.
    if (!presentAll) present(true);
    return ms;
}

double WebShell::timeSteps(int n)
{
    if (n <= 0) return 0.0;
    double t0 = emscripten_get_now();
    for (int i = 0; i < n; ++i)
        runFrame(kStep);
    return (emscripten_get_now() - t0) / n;
}

} // namespace platform
