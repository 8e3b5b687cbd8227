#pragma once

#include "engine/core/Vec2.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebTrace.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class SoftwareRenderer;
}

namespace platform {

// The game in a browser page: one frame of game work on each animation frame (the measured time,
// or a fixed 1/60 s with --test, in the headless runner's order of work), the software renderer's
// changed rectangles put on the page's canvas, every pointer as a touch of its own, the back key,
// hiding the page as going to the background, Web Audio, and the host pages (drawn by the page).
// The canvas is the game's 16:9 view; its backing store is the renderer's surface.
class WebShell {
public:
    // The asset folder (the packaged data is mounted there) and the writable folder (IndexedDB).
    static constexpr const char* kAssetRoot = "/assets";
    static constexpr const char* kWritablePath = "/save";

    explicit WebShell(const WebOptions& options);
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // Sets the engine up, launches the game and starts the animation frames.
    void start();
    // One animation frame (the loop calls it; `nowMs` is the frame's time stamp). Always true: the
    // loop runs as long as the page.
    bool animationFrame(double nowMs);

    // Input from the page, in surface pixels (the canvas backing store, y down). `pointer` is the
    // page's pointerId.
    void pointerDown(int pointer, float x, float y);
    void pointerMove(int pointer, float x, float y);
    void pointerUp(int pointer, float x, float y);
    // The page lost the pointer (the browser took the gesture, the page was hidden).
    void pointerCancel(int pointer);
    void backKey();
    void enterBackground();
    void enterForeground();
    // The canvas backing store changed size (the window was resized, the pixel ratio changed).
    void resize(int width, int height);

    // --- the test hooks (--test)
    // Off: animation frames no longer step the game (steps() still does).
    void setStepping(bool on) { m_stepping = on; }
    bool stepping() const { return m_stepping; }
    // n fixed steps at once, each presented; returns the game time.
    double steps(int n);
    // Mean milliseconds of one full redraw (forgotten surface, draw, and with `present` the whole
    // of it put on the canvas).
    double timeFullRedraws(int n, bool present = true);
    // Mean milliseconds of one fixed step (the game's work, drawing, present of what changed).
    double timeSteps(int n);
    long stepCount() const { return m_steps; }
    double gameTime() const;
    int surfaceWidth() const { return m_width; }
    int surfaceHeight() const { return m_height; }

private:
    struct Pointer {
        int pointer = 0; // the page's id
        int touch = 0;   // the engine's id: the lowest one free when it went down
        engine::Vec2 at;
    };

    // One frame of game work with `dt` seconds, then its picture on the canvas.
    void runFrame(double dt);
    // Copies what changed (or all) into the page's pixel order and puts it on the canvas.
    void present(bool all);
    void settleSurface(double nowMs);
    Pointer* find(int pointer);
    void cancelPointers();
    engine::Vec2 clampToSurface(float x, float y) const;
    void chooseLanguage();

    WebOptions m_options;
    std::unique_ptr<engine::SoftwareRenderer> m_renderer;
    WebAudio m_audio;
    WebHost m_host;
    WebTrace m_trace;
    // The canvas in the page's byte order (RGBA, opaque); what the canvas shows.
    std::vector<uint32_t> m_staging;
    std::vector<int> m_rects;
    std::vector<Pointer> m_pointers;
    int m_width = 0;
    int m_height = 0;
    bool m_presentAll = true;
    bool m_stepping = true;
    bool m_inBackground = false;
    bool m_started = false;
    bool m_surfaceCreatePending = false;
    double m_surfaceChangedMs = 0;
    double m_lastFrameMs = -1;
    // Fixed steps taken, and the time the trace stamps lines with: the end of the frame being run.
    long m_steps = 0;
    double m_traceTime = 0;
};

} // namespace platform
