// The whole game from launch to the meal, as scripts/full_playthrough.txt plays it, with every
// frame's main-thread wall time: the input handled before it (a tap that builds the next step's
// scene included), the frame itself and any wait for a picture still decoding. Shots are skipped.
#include "TimedPlay.h"

#include "platform/headless/HeadlessSession.h"
#include "platform/headless/ScriptCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;

class TimedScript {
public:
    explicit TimedScript(platform::HeadlessSession& s) : m_s(s), m_last(Clock::now()) {}

    void run(const platform::ScriptCommand& c)
    {
        using K = platform::ScriptCommand::Kind;
        auto f = [&](size_t i) { return float(c.numbers[i]); };
        switch (c.kind) {
        case K::Wait: {
            // Rounded against the total asked for, as the runner does.
            m_scriptTime += c.numbers[0];
            long target = std::lround(m_scriptTime / kStep);
            while (m_frames < target)
                frame();
            break;
        }
        case K::Down: m_s.down(f(0), f(1), c.finger); break;
        case K::Move: m_s.move(f(0), f(1), c.finger); break;
        case K::Up: m_s.up(f(0), f(1), c.finger); break;
        case K::Tap:
            m_s.down(f(0), f(1));
            frame();
            m_scriptTime += kStep;
            m_s.up(f(0), f(1));
            break;
        case K::Drag: {
            int frames = std::max(1, int(std::lround(c.numbers[4] / kStep)));
            m_s.down(f(0), f(1));
            for (int i = 1; i <= frames; ++i) {
                frame();
                m_scriptTime += kStep;
                float t = float(i) / float(frames);
                m_s.move(f(0) + (f(2) - f(0)) * t, f(1) + (f(3) - f(1)) * t);
            }
            m_s.up(f(2), f(3));
            break;
        }
        case K::Back: m_s.back(); break;
        case K::Background: m_s.background(); break;
        case K::Foreground: m_s.foreground(); break;
        case K::Shot: break;
        case K::CoordsLayer: m_s.useLayerCoords(true); break;
        case K::CoordsScreen: m_s.useLayerCoords(false); break;
        }
    }

    // One frame, timed from the end of the one before.
    void frame()
    {
        const auto before = Clock::now();
        m_s.step();
        ++m_frames;
        const auto now = Clock::now();
        m_ms.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
        // LITTLEPIE_BENCH_SLOW_FRAMES=MS names every frame slower than MS, and the input's share.
        static const char* slow = std::getenv("LITTLEPIE_BENCH_SLOW_FRAMES");
        if (slow && m_ms.back() > std::atof(slow))
            std::fprintf(stderr, "frame %ld (%.3f s): %.2f ms, input before it %.2f ms\n", m_frames, m_frames / 60.0,
                         m_ms.back(), std::chrono::duration<double, std::milli>(before - m_last).count());
        m_last = now;
    }

    std::vector<double>& frameMs() { return m_ms; }

private:
    platform::HeadlessSession& m_s;
    Clock::time_point m_last;
    double m_scriptTime = 0.0;
    long m_frames = 0;
    std::vector<double> m_ms;
};

} // namespace

// Every frame's time in milliseconds, and the launch's before the first (launchMs); empty if the
// script cannot be read or the game did not reach the serving step.
std::vector<double> fullPlaythroughFrameMs(int width, int height, double& launchMs)
{
    std::ifstream in(std::string(LITTLEPIE_SCRIPTS_DIR) + "/full_playthrough.txt");
    std::stringstream text;
    text << in.rdbuf();
    platform::ScriptError error;
    auto commands = platform::parseScript(text.str(), "full_playthrough.txt", error);
    if (!in || !commands)
        return {};

    ScratchFolder writable("full");
    std::vector<double> ms;
    bool served = false;
    {
        platform::HeadlessSession s(stepOptions("", width, height, writable.path()));
        // The launch, before anything shows, is timed on its own; the frames start after it.
        const auto t0 = Clock::now();
        s.launch();
        launchMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        TimedScript play(s);
        play.frame();
        for (const platform::ScriptCommand& c : *commands)
            play.run(c);
        ms = std::move(play.frameMs());
        const std::vector<std::string> scenes = s.traceOf("scene");
        const std::vector<std::string> effects = s.traceOf("effect");
        served = std::find(scenes.begin(), scenes.end(), "PlayArea_7") != scenes.end() &&
                 std::find(effects.begin(), effects.end(), "play bite.mp3") != effects.end();
    }
    if (!served)
        ms.clear();
    return ms;
}

void fullPlaythroughFigures(const std::string& suffix)
{
    double launchMs = 0.0;
    std::vector<double> ms = fullPlaythroughFrameMs(1920, 1080, launchMs);
    if (ms.empty()) {
        std::fprintf(stderr, "bench: the full playthrough did not reach the meal\n");
        return;
    }
    const size_t over = size_t(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.0; }));
    double total = 0.0;
    for (double v : ms)
        total += v;
    std::sort(ms.begin(), ms.end());
    const size_t p95 = std::min(ms.size() - 1, size_t(std::ceil(0.95 * double(ms.size()))) - 1);
    // The process's peak resident memory: the game from its launch to the meal.
    long peakKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peakKb = std::atol(line.c_str() + 6);
    const std::string size = "_1920x1080" + suffix;
    std::printf("full_playthrough_frames_over_16ms%s %zu frames\n", size.c_str(), over);
    std::printf("full_playthrough_max_frame%s %.3f ms\n", size.c_str(), ms.back());
    std::printf("full_playthrough_frame_mean%s %.3f ms\n", size.c_str(), total / double(ms.size()));
    std::printf("full_playthrough_frame_p95%s %.3f ms\n", size.c_str(), ms[p95]);
    std::printf("full_playthrough_peak_memory%s %.3f MB\n", suffix.c_str(), peakKb / 1024.0);
    std::printf("full_playthrough_launch%s %.3f ms\n", size.c_str(), launchMs);
    std::fflush(stdout);
}

void fullPlaythroughInChildren(const char* self)
{
    // Each run in a fresh process, so its peak memory is the game's alone; the second on two cores.
    for (int cores : {0, 2}) {
        std::fflush(stdout);
        pid_t child = ::fork();
        if (child == 0) {
            if (cores > 0) {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (int c = 0; c < cores; ++c)
                    CPU_SET(c, &set);
                ::sched_setaffinity(0, sizeof set, &set);
            }
            std::string suffix;
            if (cores > 0)
                suffix.append("_").append(std::to_string(cores)).append("cores");
            ::execl(self, self, "full-run", suffix.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        if (child > 0)
            ::waitpid(child, &status, 0);
    }
}

} // namespace bench
