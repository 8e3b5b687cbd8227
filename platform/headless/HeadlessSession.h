#pragma once

#include "engine/core/Vec2.h"
#include "platform/Letterbox.h"
#include "platform/Options.h"

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecordingAudio;
class Renderer;
} // namespace engine

namespace platform {

class HeadlessHost;

// The game running without a window: a fixed 1/60 s step, input in screen design units, a trace.
// Tests drive it directly; runHeadless drives it from a script.
class HeadlessSession {
public:
    explicit HeadlessSession(const Options& options);
    ~HeadlessSession();

    // Library load and rendering surface created, as a phone would call them.
    void launch();
    // Re-reports the surface (a lost context, a resize).
    void recreateSurface(int width, int height);

    void step(int frames = 1);
    // Advances `seconds` of game time (rounded to whole frames).
    void wait(double seconds);

    // Input in screen design units (origin bottom left, what the player sees), or in a step layer's
    // own units after useLayerCoords(true) (undoes the 0.75 squeeze about x 512).
    void useLayerCoords(bool layer) { m_layerCoords = layer; }
    // Finger 1 to 10, each its own touch (finger F is touch id F - 1; the window's mouse is id 0).
    void down(float x, float y, int finger = 1);
    void move(float x, float y, int finger = 1);
    void up(float x, float y, int finger = 1);
    // Finger 1.
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back();
    void background();
    void foreground();
    // Where the game is drawn in the frame: its largest 16:9 part, or all of it with wholeFrame.
    const Viewport& viewport() const { return m_viewport; }
    // The frame as a player sees it: the game's picture in its viewport, bars around it.
    std::vector<uint32_t> framePixels() const;
    // Saves the current frame (framePixels) as <shots>/<name>.png; false on failure.
    bool shot(const std::string& name);

    // Trace lines so far: "<seconds, 3 decimals> <kind> <details>". Kept only while keepTrace is on.
    const std::vector<std::string>& trace() const { return m_trace; }
    // Lines of one kind ("effect", "log", ...), details only.
    std::vector<std::string> traceOf(const std::string& kind) const;
    // On (the default, for tests): the trace and the sound player's lines stay in memory. Off (the
    // runner): they only go to the trace stream, so a long session's memory stays flat.
    void keepTrace(bool keep);
    double time() const { return m_time; }
    engine::RecordingAudio& audio() { return *m_audio; }
    engine::Renderer& renderer() { return *m_renderer; }
    HeadlessHost& host() { return *m_host; }
    const Options& options() const { return m_options; }
    // Where the trace also goes as it is written (a file or stdout); may be null.
    void setTraceStream(std::FILE* stream) { m_traceStream = stream; }
    // The first failed write to the trace stream ("" while every write worked); nothing more is
    // written after one fails.
    const std::string& traceError() const { return m_traceError; }

private:
    void addTrace(const std::string& kind, const std::string& details);
    void stepFrames(int frames);
    engine::Vec2 toView(float x, float y) const;
    Options m_options;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::RecordingAudio> m_audio;
    std::unique_ptr<HeadlessHost> m_host;
    std::vector<std::string> m_trace;
    std::FILE* m_traceStream = nullptr;
    std::string m_traceError;
    bool m_keepTrace = true;
    double m_time = 0.0;
    // Frames stepped, and the game time the script has asked for so far: waits add up exactly.
    long m_frames = 0;
    double m_scriptTime = 0.0;
    bool m_layerCoords = false;
    Viewport m_viewport;
};

} // namespace platform
