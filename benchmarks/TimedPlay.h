#pragma once

// Playing a step through the headless session the way a child does, with every frame timed: what
// the step benchmarks share.

#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace bench {

// The running scene's layer (its first child), if any.
inline engine::Node* runningLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

// How many trace lines so far read "kind details" as `details` says.
inline int traceCount(const platform::HeadlessSession& s, const std::string& details)
{
    int n = 0;
    for (const std::string& line : s.trace())
        if (line.compare(line.find(' ') + 1, std::string::npos, details) == 0)
            ++n;
    return n;
}

// The writable folder of one benchmark run, this process's own, made on creation and removed with
// everything in it at the end of its scope (declare it before the sessions that write into it).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / ("littlepie_bench_" + name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A seeded session's options for a frame of width x height that starts straight in `step` ("" for
// a cold launch: the splash, then the title).
inline platform::Options stepOptions(const std::string& step, int width, int height, const std::string& writable)
{
    platform::Options o;
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = writable;
    o.seed = 1;
    o.width = width;
    o.height = height;
    o.startScene = step;
    return o;
}

// Launches `s` to its start step's first frame, then takes input in the step layer's units; false
// if the step did not open.
inline bool openStep(platform::HeadlessSession& s)
{
    s.launch();
    s.step();
    engine::Node* layer = runningLayer();
    if (!layer || layer->className() != s.options().startScene)
        return false;
    s.useLayerCoords(true);
    return true;
}

// True while a particle system of the running layer still has particles in the air.
inline bool burstFlying()
{
    engine::Node* layer = runningLayer();
    if (!layer)
        return false;
    for (engine::Node* child : layer->getChildren())
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child); particles && particles->particleCount() > 0)
            return true;
    return false;
}

// Input in the session's coordinates, one frame at a time; each frame's time (ms) goes to frameMs,
// and, while a burst flies, to burstMs as well when it is given.
class TimedPlay {
public:
    TimedPlay(platform::HeadlessSession& s, std::vector<double>& frameMs, std::vector<double>* burstMs = nullptr)
        : m_s(s), m_frameMs(frameMs), m_burstMs(burstMs)
    {
    }

    void frame()
    {
        const auto t0 = std::chrono::steady_clock::now();
        m_s.step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        m_frameMs.push_back(ms);
        if (m_burstMs && burstFlying())
            m_burstMs->push_back(ms);
    }
    void wait(double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
            frame();
    }
    void tap(float x, float y)
    {
        m_s.down(x, y);
        frame();
        m_s.up(x, y);
    }
    void drag(float x1, float y1, float x2, float y2, double seconds)
    {
        const int frames = int(seconds * 60.0 + 0.5);
        m_s.down(x1, y1);
        for (int i = 1; i <= frames; ++i) {
            frame();
            const float t = float(i) / float(frames);
            m_s.move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        m_s.up(x2, y2);
    }
    void hold(float x, float y, double seconds)
    {
        m_s.down(x, y);
        wait(seconds);
        m_s.up(x, y);
    }
    // The hint's stroke again and again until one more reward has sounded; false after `most`.
    bool strokesUntilDone(float x1, float y1, float x2, float y2, int most)
    {
        const int done = traceCount(m_s, "effect play done.mp3");
        for (int i = 0; i < most; ++i) {
            drag(x1, y1, x2, y2, 0.8);
            wait(1.4);
            if (traceCount(m_s, "effect play done.mp3") > done)
                return true;
        }
        return false;
    }

private:
    platform::HeadlessSession& m_s;
    std::vector<double>& m_frameMs;
    std::vector<double>* m_burstMs;
};

} // namespace bench
