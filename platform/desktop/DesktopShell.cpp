#include "platform/desktop/DesktopShell.h"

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
#include "platform/desktop/DemoPlayer.h"
#include "platform/desktop/HostPages.h"
#include "platform/desktop/Kiosk.h"
#include "platform/desktop/SdlMixerAudio.h"
#include "platform/desktop/SnapshotShare.h"
#include "platform/desktop/UiPainter.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/X11Desktop.h"
#include "platform/TraceLine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr const char* kWindowTitle = "Little Pie Baker";
constexpr const char* kWindowClass = "org.littlepiebaker.LittlePieBaker";
constexpr double kMaxFrameSeconds = 0.1;
// The game listens to one finger; it always gets this id.
constexpr int kTouchId = 0;
// How long the window keeps one size before the game is told of it.
constexpr auto kResizeSettle = std::chrono::milliseconds(150);
// Room left around a window that is made to fit the screen, for the window manager's frame.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;
constexpr const char* kNoDisplayHint =
    "littlepie: without a display, run it headless, e.g.: littlepie --headless --seconds 10 --trace -\n";

double millisecondsBetween(DesktopShell::Clock::time_point a, DesktopShell::Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string baseName(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What stops the demo: a real touch, click or key.
bool endsDemo(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN: return true;
    case SDL_MOUSEBUTTONDOWN: return e.button.which != SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN: return true;
    default: return false;
    }
}

} // namespace

DesktopShell::DesktopShell(const CommandLine& commandLine, Clock::time_point started)
    : m_commandLine(commandLine), m_started(started)
{
}

DesktopShell::~DesktopShell()
{
    // Scenes end first: their clean-up may still stop sounds.
    if (m_gameStarted) engine::Director::reset();
    engine::Log::setSink({});
    engine::FileUtils::setProblemSink({});
    m_audio.reset();
    m_pages.reset();
    m_painter.reset();
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_overlay) SDL_DestroyTexture(m_overlay);
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlStarted) SDL_Quit();
}

bool DesktopShell::openWindow()
{
    // One finger is one touch: no mouse events made up from touches, nor the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A window of our own keeps the desktop's compositor running.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The frames are composed on the CPU; all SDL does is show them, which its own software
    // renderer does straight into the window (shared memory on X11), with no GL start-up cost
    // (60 ms and more with a software GL). SDL_RENDER_DRIVER=opengl in the environment still
    // picks a GPU renderer with vsync.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL may only try the displays the environment names: no made-up window in memory, and no
    // Wayland library complaining about a socket that was never there.
    VideoChoice video = chooseVideoDrivers();
    if (!video.problem.empty()) {
        std::fprintf(stderr, "littlepie: %s\n", video.problem.c_str());
        std::fputs(kNoDisplayHint, stderr);
        return false;
    }
    if (!video.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, video.drivers.c_str());
    // The window's class, which the launcher's StartupWMClass names (and Wayland's app id).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    if (m_commandLine.options.kiosk) Kiosk::beforeVideoStarts();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "littlepie: cannot open a window on %s (SDL: %s)\n", video.display.c_str(), SDL_GetError());
        std::fputs(kNoDisplayHint, stderr);
        return false;
    }
    m_sdlStarted = true;
    // With no display SDL falls back to drawing into memory, which nobody would see.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        std::fprintf(stderr, "littlepie: there is no display to open a window on (SDL chose its %s driver)\n", driver);
        std::fputs(kNoDisplayHint, stderr);
        return false;
    }

    const Options& o = m_commandLine.options;
    // A window larger than the screen would open with its title bar out of reach.
    WindowSize size{o.width, o.height};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        WindowSize room{std::max(usable.w - kFrameAllowanceWidth, 1), std::max(usable.h - kFrameAllowanceHeight, 1)};
        size = fitInside(size, room);
        if (m_commandLine.verbose && (size.width != o.width || size.height != o.height))
            std::fprintf(stderr, "littlepie: %dx%d does not fit the screen's %dx%d; the window opens at %dx%d\n", o.width,
                         o.height, usable.w, usable.h, size.width, size.height);
    }
    // Hidden until the renderer exists: a GL renderer re-creates the window, and the hide and
    // show that makes must not look like the app going to the background and back.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!m_window) {
        std::fprintf(stderr, "littlepie: cannot open a window (%s)\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);

    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        std::fprintf(stderr, "littlepie: cannot draw in the window (%s)\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_sdlRenderer, &info);
    // SDL's software renderer says vsync but only approximates it; the loop paces itself then.
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // The game takes no typing; no input method should pop up.
    SDL_StopTextInput();
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_ShowWindow(m_window);
    if (o.fullscreen || o.kiosk) toggleFullscreen();
    if (o.kiosk) Kiosk::holdWindow(m_window);
    if (m_commandLine.verbose)
        std::fprintf(stderr, "littlepie: drawing with SDL's %s renderer%s on %s\n", info.name, m_vsync ? ", vsync" : "",
                     SDL_GetCurrentVideoDriver());
    return true;
}

bool DesktopShell::resolveWritable()
{
    m_writable = m_commandLine.options.writable;
    if (m_writable.empty()) {
        if (char* pref = SDL_GetPrefPath("LittlePieBaker", "littlepie")) {
            m_writable = pref;
            SDL_free(pref);
        } else {
            m_writable = defaultHeadlessWritable(CommandLineEnvironment::current(nullptr));
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(m_writable, ec);
    if (!std::filesystem::is_directory(m_writable, ec)) {
        std::fprintf(stderr, "littlepie: cannot use %s as the writable folder\n", m_writable.c_str());
        return false;
    }
    return true;
}

void DesktopShell::startGame()
{
    const Options& o = m_commandLine.options;
    auto* director = engine::Director::getInstance();
    auto& files = director->getFileUtils();
    files.setAssetRoot(o.assets);
    files.setSearchFolders(assetSearchFolders(o));
    files.setWritablePath(m_writable);
    files.setWriteObserver([this](const std::string& path) { m_trace.write("file", baseName(path)); });
    engine::Random::seed(o.seed ? *o.seed : std::random_device{}());

    // The game's debug lines are for developers: the trace, and standard error with --verbose.
    engine::Log::setSink([this](const std::string& line) {
        if (m_commandLine.verbose) std::fprintf(stderr, "%s\n", line.c_str());
        m_trace.write("log", line);
    });
    // A file the game cannot use is worth a line where a person running it looks.
    engine::FileUtils::setProblemSink([this](const std::string& line) {
        std::fprintf(stderr, "littlepie: %s\n", line.c_str());
        m_trace.write("log", line);
    });

    m_audio = std::make_unique<SdlMixerAudio>();
    m_audio->setListener([this](const std::string& line) {
        auto [kind, details] = traceEvent(line);
        m_trace.write(kind, details);
    });
    m_painter = std::make_unique<UiPainter>(m_sdlRenderer);
    m_pages = std::make_unique<HostPages>(m_writable, picturesFolder());
    m_pages->setLocked(o.kiosk);
    m_host.setCallObserver([this](const std::string& method) { m_trace.write("host", method); });
    m_host.setRequestHandler([this](HostRequest request) { m_pages->open(request); });

    m_renderer = std::make_unique<engine::SoftwareRenderer>();
    updateSurfaceSize(false);
    director->setRenderer(m_renderer.get());
    director->setAudio(m_audio.get());
    director->setSceneObserver([this](engine::Scene* scene) {
        m_trace.write("scene", traceSceneName(*scene));
    });

    m_gameStarted = true;
    if (o.demo) m_demo = std::make_unique<DemoPlayer>([this](const std::string& kind, const std::string& details) {
        m_trace.write(kind, details);
    });
    littlepie::HostServices::setShareAvailable(!o.kiosk);
    littlepie::GameApp::setStartScene(m_commandLine.options.startScene);
    littlepie::onLibraryLoad(&m_host);
    littlepie::onSurfaceCreated(m_viewport.width, m_viewport.height);
}

void DesktopShell::updateSurfaceSize(bool tellGame)
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(m_window, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (m_texture && w == m_surfaceWidth && h == m_surfaceHeight) return;
    m_surfaceWidth = w;
    m_surfaceHeight = h;
    // The game is drawn at 16:9 in the middle of the window, whatever the window's shape.
    m_viewport = platform::sixteenByNine(w, h);
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  m_viewport.width, m_viewport.height);
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    m_fullUpload = true;
    m_needsPresent = true;
    if (m_pages) m_pages->setSurfaceSize(w, h);

    auto* director = engine::Director::getInstance();
    director->setFrameSize(float(m_viewport.width), float(m_viewport.height));
    if (!tellGame) return;
    // Telling the game reloads its textures; while the window is being dragged to a new size that
    // waits until the size has settled. The picture follows every step meanwhile.
    m_surfaceChangedAt = Clock::now();
    m_surfaceCreatePending = true;
    if (!director->isAnimating()) director->drawScene();
}

void DesktopShell::settleSurface()
{
    if (!m_surfaceCreatePending || Clock::now() - m_surfaceChangedAt < kResizeSettle) return;
    m_surfaceCreatePending = false;
    // A new surface size is what a phone reports with a re-created surface.
    littlepie::onSurfaceCreated(m_viewport.width, m_viewport.height);
    // In the background nothing is drawn by the loop; draw once so the window is not empty.
    auto* director = engine::Director::getInstance();
    if (!director->isAnimating()) director->drawScene();
    m_needsPresent = true;
}

engine::Vec2 DesktopShell::mouseToSurface(int x, int y) const
{
    // Mouse positions are in window points; the surface is in pixels (HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    float px = float(x) * float(m_surfaceWidth) / float(std::max(ww, 1));
    float py = float(y) * float(m_surfaceHeight) / float(std::max(wh, 1));
    return engine::Vec2(std::clamp(px, 0.f, float(m_surfaceWidth)), std::clamp(py, 0.f, float(m_surfaceHeight)));
}

engine::Vec2 DesktopShell::fingerToSurface(float x, float y) const
{
    return engine::Vec2(std::clamp(x, 0.f, 1.f) * float(m_surfaceWidth), std::clamp(y, 0.f, 1.f) * float(m_surfaceHeight));
}

bool DesktopShell::owns(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger) const
{
    if (m_pointer.kind != kind) return false;
    return kind != Pointer::Kind::Finger || (m_pointer.touch == touch && m_pointer.finger == finger);
}

void DesktopShell::pointerDown(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at)
{
    // While one finger (or the button) is down, a second one is not seen.
    if (m_pointer.kind != Pointer::Kind::None) return;
    const bool toPages = m_pages->isOpen();
    // A touch in the bars beside the game reaches nothing.
    if (!toPages && !m_viewport.contains(at.x, at.y)) return;
    m_pointer = Pointer{kind, touch, finger, toPages, at};
    if (m_pointer.toPages)
        m_pages->pointerDown(at.x, at.y);
    else
        engine::Director::getInstance()->handleTouchesBegan(kTouchId, toGame(at));
}

engine::Vec2 DesktopShell::toGame(engine::Vec2 at) const
{
    // Window pixels to the game's own view, kept on its edge when a finger strays into a bar.
    return engine::Vec2(std::clamp(at.x - float(m_viewport.x), 0.f, float(m_viewport.width)),
                        std::clamp(at.y - float(m_viewport.y), 0.f, float(m_viewport.height)));
}

void DesktopShell::pointerMove(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at)
{
    if (!owns(kind, touch, finger)) return;
    m_pointer.at = at;
    if (m_pointer.toPages)
        m_pages->pointerMove(at.x, at.y);
    else
        engine::Director::getInstance()->handleTouchesMoved(kTouchId, toGame(at));
}

void DesktopShell::pointerUp(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at)
{
    if (!owns(kind, touch, finger)) return;
    bool toPages = m_pointer.toPages;
    m_pointer = Pointer{};
    // A gesture that began in the game ends in the game, even if a host page opened meanwhile.
    if (toPages)
        m_pages->pointerUp(at.x, at.y);
    else
        engine::Director::getInstance()->handleTouchesEnded(kTouchId, toGame(at));
}

void DesktopShell::cancelPointer()
{
    if (m_pointer.kind == Pointer::Kind::None) return;
    Pointer p = m_pointer;
    m_pointer = Pointer{};
    // Cancelled, not released: whatever was held down does not go off.
    if (p.toPages)
        m_pages->pointerCancel();
    else
        engine::Director::getInstance()->handleTouchesCancelled(kTouchId, toGame(p.at));
}

void DesktopShell::enterBackground()
{
    if (m_inBackground) return;
    m_inBackground = true;
    // The button or finger may come up where we cannot see it.
    cancelPointer();
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
    if (m_commandLine.verbose) std::fprintf(stderr, "littlepie: to the background\n");
}

void DesktopShell::enterForeground()
{
    if (!m_inBackground) return;
    m_inBackground = false;
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
    // The time spent away is not game time.
    m_lastFrame = Clock::now();
    m_needsPresent = true;
    if (m_commandLine.verbose) std::fprintf(stderr, "littlepie: back to the foreground\n");
}

void DesktopShell::toggleFullscreen()
{
    m_resizePending = true;
    if (m_ownFullscreen) {
        // Back to the window it was.
        m_ownFullscreen = false;
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowedBounds.w, m_windowedBounds.h);
        SDL_SetWindowPosition(m_window, m_windowedBounds.x, m_windowedBounds.y);
        return;
    }
    bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full || hasWindowManager(m_window)) {
        SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // With no window manager nobody carries out a full-screen request, and SDL would draw for
    // the screen's size in a window that keeps its own: cover the screen with the window instead.
    SDL_Rect screen{};
    int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    if (SDL_GetDisplayBounds(display, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return;
    SDL_GetWindowPosition(m_window, &m_windowedBounds.x, &m_windowedBounds.y);
    SDL_GetWindowSize(m_window, &m_windowedBounds.w, &m_windowedBounds.h);
    m_ownFullscreen = true;
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
    SDL_RaiseWindow(m_window);
}

void DesktopShell::handleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!(SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) enterForeground();
        m_needsPresent = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_resizePending = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        m_needsPresent = true;
        break;
    default:
        break;
    }
}

void DesktopShell::handleKey(const SDL_KeyboardEvent& e)
{
    SDL_Keycode key = e.keysym.sym;
    if (key == SDLK_F11) {
        // A locked window stays full screen.
        if (!e.repeat && !m_commandLine.options.kiosk) toggleFullscreen();
        return;
    }
    if (m_pages->isOpen()) {
        bool once = key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (!(once && e.repeat)) m_pages->key(key, e.keysym.mod);
        return;
    }
    if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.repeat) engine::Director::getInstance()->handleBackKey();
}

void DesktopShell::handleEvent(const SDL_Event& e)
{
    using Kind = Pointer::Kind;
    if (m_demo && m_demo->playing() && endsDemo(e)) {
        // The touch or key that stops the demo only stops it: the child is at the title.
        m_demo->stop();
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        if (m_commandLine.options.kiosk && !m_quitAfterDue) {
            // Locked: the window's close is the exit dialog, behind the gate.
            if (m_demo) m_demo->stop();
            m_trace.write("kiosk", "close");
            if (!m_pages->isOpen()) m_pages->open(HostRequest::ExitDialog);
            break;
        }
        m_running = false;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
        handleKey(e.key);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        m_overlayDrawn = false;
        m_fullUpload = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            pointerDown(Kind::Mouse, 0, 0, mouseToSurface(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointerMove(Kind::Mouse, 0, 0, mouseToSurface(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            pointerUp(Kind::Mouse, 0, 0, mouseToSurface(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN:
        pointerDown(Kind::Finger, e.tfinger.touchId, e.tfinger.fingerId, fingerToSurface(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        pointerMove(Kind::Finger, e.tfinger.touchId, e.tfinger.fingerId, fingerToSurface(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        pointerUp(Kind::Finger, e.tfinger.touchId, e.tfinger.fingerId, fingerToSurface(e.tfinger.x, e.tfinger.y));
        break;
    default:
        break;
    }
}

void DesktopShell::drawPages()
{
    // The pages are drawn into a texture of their own when they change and copied over the game
    // every frame: drawing them takes SDL's software renderer far longer than one copy.
    if (!m_overlay || m_overlayWidth != m_surfaceWidth || m_overlayHeight != m_surfaceHeight) {
        if (m_overlay) SDL_DestroyTexture(m_overlay);
        m_overlay = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_surfaceWidth,
                                      m_surfaceHeight);
        m_overlayWidth = m_surfaceWidth;
        m_overlayHeight = m_surfaceHeight;
        m_overlayDrawn = false;
        if (m_overlay) SDL_SetTextureBlendMode(m_overlay, SDL_BLENDMODE_BLEND);
    }
    if (!m_overlay) {
        m_pages->draw(*m_painter); // no render targets: draw them straight into the window
        return;
    }
    if (!m_overlayDrawn || m_overlayRevision != m_pages->revision()) {
        if (SDL_SetRenderTarget(m_sdlRenderer, m_overlay) != 0) {
            m_pages->draw(*m_painter);
            return;
        }
        SDL_SetRenderDrawBlendMode(m_sdlRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_sdlRenderer, 0, 0, 0, 0);
        SDL_RenderClear(m_sdlRenderer);
        m_pages->draw(*m_painter);
        SDL_SetRenderTarget(m_sdlRenderer, nullptr);
        m_overlayRevision = m_pages->revision();
        m_overlayDrawn = true;
    }
    SDL_RenderCopy(m_sdlRenderer, m_overlay, nullptr, nullptr);
}

void DesktopShell::present(bool gameDrew, FrameStats::Sample& sample)
{
    auto t0 = Clock::now();
    if (m_texture && (gameDrew || m_fullUpload)) {
        const std::vector<uint32_t>& pixels = m_renderer->surfacePixels();
        int w = m_renderer->surfaceWidth(), h = m_renderer->surfaceHeight();
        if (w == m_viewport.width && h == m_viewport.height && pixels.size() >= size_t(w) * size_t(h)) {
            if (m_fullUpload) {
                SDL_UpdateTexture(m_texture, nullptr, pixels.data(), w * 4);
                sample.changed = 1.0;
                m_fullUpload = false;
            } else {
                double area = 0;
                for (const engine::PixelRect& r : m_renderer->damage()) {
                    SDL_Rect rect{std::max(r.x, 0), std::max(r.y, 0), 0, 0};
                    rect.w = std::min(r.x + r.width, w) - rect.x;
                    rect.h = std::min(r.y + r.height, h) - rect.y;
                    if (rect.w <= 0 || rect.h <= 0) continue;
                    SDL_UpdateTexture(m_texture, &rect, pixels.data() + size_t(rect.y) * size_t(w) + size_t(rect.x), w * 4);
                    area += double(rect.w) * double(rect.h);
                }
                sample.changed = area / (double(w) * double(h));
            }
        }
    }
    auto t1 = Clock::now();
    // The bars, then the game in its 16:9 place.
    SDL_SetRenderDrawColor(m_sdlRenderer, (platform::kBarColour >> 16) & 0xff, (platform::kBarColour >> 8) & 0xff,
                           platform::kBarColour & 0xff, 255);
    SDL_RenderClear(m_sdlRenderer);
    const SDL_Rect game{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    if (m_texture) SDL_RenderCopy(m_sdlRenderer, m_texture, nullptr, &game);
    if (m_pages->isOpen()) drawPages();
    SDL_RenderPresent(m_sdlRenderer);
    auto t2 = Clock::now();
    sample.uploadMs = millisecondsBetween(t0, t1);
    sample.presentMs = millisecondsBetween(t1, t2);
    m_needsPresent = false;

    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        if (m_commandLine.verbose)
            std::fprintf(stderr, "littlepie: first frame on screen %.1f ms after start\n", millisecondsBetween(m_started, t2));
    }
}

void DesktopShell::pace(Clock::time_point frameStart)
{
    double interval = engine::Director::getInstance()->getAnimationInterval();
    if (interval <= 0) interval = 1.0 / 60.0;
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    auto now = Clock::now();
    if (m_vsync && now - frameStart >= step / 2) {
        // Presenting waited for the display already.
        m_nextFrame = now + step;
        return;
    }
    m_nextFrame += step;
    // Late by more than a frame: start counting again from now instead of rushing to catch up.
    if (m_nextFrame < now - step) m_nextFrame = now;
    if (m_nextFrame > now) std::this_thread::sleep_until(m_nextFrame);
}

int DesktopShell::run()
{
    auto begun = Clock::now();
    if (!openWindow()) return 1;
    auto windowOpen = Clock::now();
    if (!resolveWritable()) return kUsageExitCode;
    if (!m_trace.open(m_commandLine.options.trace)) {
        std::fprintf(stderr, "littlepie: cannot write trace %s\n", m_commandLine.options.trace.c_str());
        return 2;
    }
    startGame();
    if (m_commandLine.verbose)
        std::fprintf(stderr, "littlepie: start-up ms: before the shell %.1f, window %.1f, sound and game launch %.1f\n",
                     millisecondsBetween(m_started, begun), millisecondsBetween(begun, windowOpen),
                     millisecondsBetween(windowOpen, Clock::now()));

    auto* director = engine::Director::getInstance();
    m_lastFrame = Clock::now();
    m_nextFrame = m_lastFrame;
    std::optional<Clock::time_point> quitAt;
    if (m_commandLine.quitAfter)
        quitAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*m_commandLine.quitAfter));
    bool quitPushed = false;
    Clock::time_point previousStart = m_lastFrame;

    while (m_running) {
        SDL_Event event;
        if (!director->isAnimating() && !m_needsPresent && !m_resizePending) {
            // Nothing moves in the background: sleep until something happens (or a resize settles).
            if (SDL_WaitEventTimeout(&event, m_surfaceCreatePending ? 20 : 100)) handleEvent(event);
            m_lastFrame = Clock::now();
        }
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (m_resizePending) {
            m_resizePending = false;
            updateSurfaceSize(true);
        }
        settleSurface();
        if (m_pages->quitRequested() && m_running) {
            if (m_commandLine.verbose) std::fprintf(stderr, "littlepie: leaving from the exit dialog\n");
            m_running = false;
        }
        if (quitAt && !quitPushed && Clock::now() >= *quitAt) {
            if (m_commandLine.verbose) std::fprintf(stderr, "littlepie: quitting after %g s (--quit-after)\n", *m_commandLine.quitAfter);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            m_quitAfterDue = true;
            SDL_PushEvent(&quit);
            quitPushed = true;
        }
        if (!m_running) break;

        auto frameStart = Clock::now();
        double dt = std::min(std::chrono::duration<double>(frameStart - m_lastFrame).count(), kMaxFrameSeconds);
        m_lastFrame = frameStart;
        // The demo plays on the headless runner's fixed step, so that it gives the game the same
        // input at the same game times; the loop's pacing keeps that at the wall clock's speed.
        const bool demo = m_demo && m_demo->playing() && director->isAnimating();
        if (demo) {
            dt = kScriptFrameSeconds;
            m_demo->beforeFrame();
        }

        unsigned framesBefore = director->getTotalFrames();
        director->mainLoop(float(dt));
        bool gameDrew = director->getTotalFrames() != framesBefore;
        if (demo && gameDrew) m_demo->afterFrame();
        auto afterGame = Clock::now();

        FrameStats::Sample sample;
        sample.gameMs = millisecondsBetween(frameStart, afterGame);
        sample.intervalMs = millisecondsBetween(previousStart, frameStart);
        previousStart = frameStart;
        // A page that changed is shown even while the game stands still in the background.
        if (m_pages->revision() != m_presentedPagesRevision) {
            m_presentedPagesRevision = m_pages->revision();
            m_needsPresent = true;
        }
        // A frame that changed nothing is not shown again: the window still holds it.
        bool changed = gameDrew && !m_renderer->damage().empty();
        if (changed || m_needsPresent || m_fullUpload || (m_pages->isOpen() && director->isAnimating()))
            present(gameDrew, sample);
        if (gameDrew) m_stats.add(sample);
        if (director->isAnimating()) pace(frameStart);
    }

    if (m_commandLine.verbose) std::fputs(m_stats.summary().c_str(), stderr);
    return 0;
}

} // namespace platform
