#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecordingAudio;
class SoftwareRenderer;
} // namespace engine

namespace platform {

// The game as a phone app's host drives it through the JNI entry points: it sets the director up
// with a renderer and a sound player on the first surface, then hands frames, touches (view pixels,
// y down), the back key and pause and resume to the engine. Not thread-safe: the entries serialise
// the calls.
class JniGame {
public:
    JniGame();
    ~JniGame();

    // Before the first surface: where the assets are read from and the game writes to.
    void setPaths(const std::string& assets, const std::string& writable);
    // The first call launches the game; later ones reload what lived in the rendering context.
    void surfaceCreated(int width, int height);
    // A size report: only a new size (or a game not yet launched) goes to the game.
    void surfaceChanged(int width, int height);
    // One frame of `seconds` (clamped to 0..0.1, as a long stall would otherwise jump the game ahead).
    void drawFrame(float seconds);
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    void backKey();
    void pause();
    void resume();

    // The last frame, premultiplied ARGB, top row first; empty before the launch.
    std::vector<uint32_t> frame(int& width, int& height) const;
    // What the scene observer of the runner names: the running scene's first child's class.
    std::string runningScene() const;

private:
    void setUpDirector();
    std::unique_ptr<engine::SoftwareRenderer> m_renderer;
    std::unique_ptr<engine::RecordingAudio> m_audio;
    std::string m_assets = "assets";
    std::string m_writable = ".";
    bool m_launched = false;
    bool m_paused = false;
};

} // namespace platform
