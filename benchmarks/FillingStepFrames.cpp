// The filling and oven step played through the way the hint hand shows it, every frame timed: the
// pours, the stirring, the oven sliding in, the baking gauge, and the take-out, when the "finish"
// burst flies over most of the screen while the dish rises out of the oven.
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

engine::Node* runningLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

// True while a particle system of the step still has particles in the air.
bool burstFlying()
{
    engine::Node* layer = runningLayer();
    if (!layer)
        return false;
    for (engine::Node* child : layer->getChildren())
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child); particles && particles->particleCount() > 0)
            return true;
    return false;
}

class TimedPlay {
public:
    TimedPlay(platform::HeadlessSession& s, std::vector<double>& frameMs, std::vector<double>& burstMs)
        : m_s(s), m_frameMs(frameMs), m_burstMs(burstMs)
    {
    }

    void frame()
    {
        const auto t0 = Clock::now();
        m_s.step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        m_frameMs.push_back(ms);
        if (burstFlying())
            m_burstMs.push_back(ms);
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

private:
    platform::HeadlessSession& m_s;
    std::vector<double>& m_frameMs;
    std::vector<double>& m_burstMs;
};

bool traceHas(const platform::HeadlessSession& s, const std::string& details)
{
    for (const std::string& line : s.trace())
        if (line.compare(line.find(' ') + 1, std::string::npos, details) == 0)
            return true;
    return false;
}

} // namespace

// Times in milliseconds of every frame of the filling step played through at width x height, and
// of the burst frames on their own (burstMs); both empty if the step could not be played through.
std::vector<double> fillingStepFrameMs(int width, int height, std::vector<double>& burstMs)
{
    namespace fs = std::filesystem;
    const fs::path writable = fs::temp_directory_path() / ("littlepie_bench_filling_" + std::to_string(::getpid()));
    fs::create_directories(writable);
    std::vector<double> frameMs;
    burstMs.clear();
    bool ok = true;
    for (int run = 0; run < 2 && ok; ++run) {
        platform::Options o;
        o.assets = LITTLEPIE_ASSETS_DIR;
        o.writable = writable.string();
        o.seed = 1;
        o.width = width;
        o.height = height;
        o.startScene = "PlayArea_3";
        platform::HeadlessSession s(o);
        s.launch();
        s.step();
        if (!runningLayer() || runningLayer()->className() != "PlayArea_3") {
            ok = false;
            break;
        }
        s.useLayerCoords(true);
        TimedPlay play(s, frameMs, burstMs);
        // As the hand shows: apples, sugar, pepper, spoon; stirring with a rest; then the oven.
        play.wait(2.0);
        play.drag(193.58f, 164.32f, 590.96f, 345.98f, 0.8);
        play.wait(3.0);
        play.drag(869.49f, 148.35f, 648.84f, 467.74f, 0.8);
        play.wait(6.0);
        play.drag(899.49f, 190.26f, 630.84f, 316.07f, 0.8);
        play.wait(4.0);
        play.drag(203.47f, 138.38f, 534.05f, 306.02f, 0.8);
        play.wait(0.5);
        play.hold(500.f, 282.1f, 1.0);
        play.wait(0.5);
        play.hold(500.f, 282.1f, 1.5);
        play.wait(1.0);
        play.tap(892.35f, 256.16f);
        play.wait(1.5);
        play.drag(208.5f, 196.26f, 843.55f, 265.16f, 0.8);
        play.wait(0.6);
        play.tap(479.09f, 239.14f);
        play.wait(0.6);
        play.tap(1022.22f, 324.99f);
        play.wait(5.7);
        play.tap(1022.22f, 324.99f);
        play.wait(0.6);
        play.tap(895.43f, 257.13f);
        play.wait(3.0);
        ok = traceHas(s, "log complite") && traceHas(s, "effect play done.mp3") && !burstMs.empty();
    }
    fs::remove_all(writable);
    if (!ok) {
        frameMs.clear();
        burstMs.clear();
    }
    return frameMs;
}

} // namespace bench
