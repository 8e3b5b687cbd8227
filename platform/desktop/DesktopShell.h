#pragma once

#include "engine/core/Vec2.h"
#include "platform/Letterbox.h"
#include "platform/cli/CommandLine.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopTrace.h"
#include "platform/desktop/FrameStats.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class SoftwareRenderer;
}

namespace platform {

class DemoPlayer;
class HostPages;
class SdlMixerAudio;
class UiPainter;

// The game in an SDL2 window: measured time at 60 frames a second, the software renderer's
// surface streamed into one texture (only what changed), the mouse and touch screens as the first
// finger, Escape and the Android back key as the device back key, minimising or losing focus as
// going to the background, SDL2_mixer for sound and the host pages above the game.
class DesktopShell {
public:
    using Clock = std::chrono::steady_clock;

    // `started` is when the process began its work (for the launch-to-first-frame figure).
    DesktopShell(const CommandLine& commandLine, Clock::time_point started);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Opens the window, starts the game and runs until it quits; returns the exit code.
    int run();

private:
    // Who holds the one pointer the game listens to.
    struct Pointer {
        enum class Kind { None, Mouse, Finger };
        Kind kind = Kind::None;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        bool toPages = false; // began while a host page showed
        engine::Vec2 at;
    };

    bool openWindow();
    bool resolveWritable();
    void startGame();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void pointerDown(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at);
    void pointerMove(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at);
    void pointerUp(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger, engine::Vec2 at);
    bool owns(Pointer::Kind kind, SDL_TouchID touch, SDL_FingerID finger) const;
    void cancelPointer();
    engine::Vec2 mouseToSurface(int x, int y) const;
    engine::Vec2 fingerToSurface(float x, float y) const;
    // A point of the window (pixels) in the game's view, which the bars leave out.
    engine::Vec2 toGame(engine::Vec2 at) const;
    void enterBackground();
    void enterForeground();
    void toggleFullscreen();
    // Reads the drawable size; on a change resizes the surface, the texture and tells the game.
    void updateSurfaceSize(bool tellGame);
    // Tells the game of the new surface once its size has held still for a moment.
    void settleSurface();
    // Streams the changed parts of the game's surface into the texture, then presents it.
    void present(bool gameDrew, FrameStats::Sample& sample);
    void drawPages();
    void pace(Clock::time_point frameStart);

    CommandLine m_commandLine;
    Clock::time_point m_started;
    std::string m_writable;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    // The host pages, drawn again only when they change.
    SDL_Texture* m_overlay = nullptr;
    int m_overlayWidth = 0;
    int m_overlayHeight = 0;
    uint64_t m_overlayRevision = 0;
    bool m_overlayDrawn = false;
    bool m_vsync = false;
    int m_surfaceWidth = 0;  // the window, in pixels
    int m_surfaceHeight = 0;
    platform::Viewport m_viewport; // where in it the game is drawn
    bool m_fullUpload = true;
    bool m_needsPresent = true;
    bool m_resizePending = false;
    bool m_surfaceCreatePending = false;
    Clock::time_point m_surfaceChangedAt;
    uint64_t m_presentedPagesRevision = 0;
    bool m_running = true;
    bool m_inBackground = false;
    bool m_sdlStarted = false;
    bool m_gameStarted = false;
    bool m_firstFrameShown = false;
    // Full screen done by the shell itself (no window manager), and the window to go back to.
    bool m_ownFullscreen = false;
    SDL_Rect m_windowedBounds{};
    Pointer m_pointer;
    Clock::time_point m_lastFrame;
    Clock::time_point m_nextFrame;

    std::unique_ptr<engine::SoftwareRenderer> m_renderer;
    std::unique_ptr<SdlMixerAudio> m_audio;
    std::unique_ptr<UiPainter> m_painter;
    std::unique_ptr<HostPages> m_pages;
    // --demo: the built-in playthrough, until real input stops it.
    std::unique_ptr<DemoPlayer> m_demo;
    // --quit-after's own quit event, which a locked (--kiosk) window lets through.
    bool m_quitAfterDue = false;
    DesktopHost m_host;
    DesktopTrace m_trace;
    FrameStats m_stats;
};

} // namespace platform
