/*
 * Lays parsed commands out as inputs stamped with frame numbers. One pass over the commands
 * carries a frame count, the script time in seconds and the current coordinate mode; each input
 * takes the count as it stands when it is added. Several inputs can therefore share a frame, and
 * their order in the list is the script's order.
 */
#include "platform/headless/ScriptTimeline.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScriptTimeline timelineOf(const std::vector<ScriptCommand>& commands)
{
    using K = ScriptCommand::Kind;
    using I = TimedInput::Kind;
    ScriptTimeline timeline;
    long& frames = timeline.frames;
    double scriptTime = 0.0;
    // Holds from one `coords` line to the next. With it on, x 0 becomes 512 - 384 = 128, while x
    // 512 stays.
    bool layer = false;
    // In floats, step by step as the headless session works them out, so both give the game the
    // very same points.
    auto point = [&](float x, float y) {
        // A step layer's units: the 0.75 squeeze about x 512 undone.
        if (layer) x = 512.f + (x - 512.f) * 0.75f;
        return engine::Vec2(x, y);
    };
    auto add = [&](I kind, const ScriptCommand& c, engine::Vec2 at, int finger) {
        timeline.inputs.push_back(TimedInput{kind, frames, finger, at, c.line});
    };
    // Moves both clocks together, so that a wait after a tap or drag counts from where that one
    // ended.
    auto oneFrame = [&] {
        ++frames;
        scriptTime += kScriptFrameSeconds;
    };

    for (const ScriptCommand& c : commands) {
        auto f = [&](size_t i) { return float(c.numbers[i]); };
        switch (c.kind) {
        case K::Wait: {
            scriptTime += std::clamp(c.numbers[0], 0.0, kMaxScriptSeconds);
            // Rounds the total, not each wait: three waits of 0.01 s reach 0.6, 1.2 and 1.8
            // frames, so the count goes 1, 1, 2 instead of up to 3.
            frames = std::max(frames, std::lround(scriptTime / kScriptFrameSeconds));
            break;
        }
        case K::Down: add(I::Down, c, point(f(0), f(1)), c.finger); break;
        case K::Move: add(I::Move, c, point(f(0), f(1)), c.finger); break;
        case K::Up: add(I::Up, c, point(f(0), f(1)), c.finger); break;
        case K::Tap:
            add(I::Down, c, point(f(0), f(1)), 1);
            oneFrame();
            add(I::Up, c, point(f(0), f(1)), 1);
            break;
        case K::Drag: {
            const float x1 = f(0), y1 = f(1), x2 = f(2), y2 = f(3);
            // At least one step, so a drag of zero seconds still reaches its end point; half a
            // second makes 30.
            int steps = std::max(1, int(std::lround(std::clamp(c.numbers[4], 0.0, kMaxScriptSeconds) / kScriptFrameSeconds)));
            add(I::Down, c, point(x1, y1), 1);
            for (int i = 1; i <= steps; ++i) {
                oneFrame();
                float t = float(i) / float(steps);
                add(I::Move, c, point(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t), 1);
            }
            add(I::Up, c, point(x2, y2), 1);
            break;
        }
        case K::Back: add(I::Back, c, {}, 1); break;
        case K::Background: add(I::Background, c, {}, 1); break;
        case K::Foreground: add(I::Foreground, c, {}, 1); break;
        case K::CoordsLayer: layer = true; break;
        case K::CoordsScreen: layer = false; break;
        case K::Shot: break;
        }
    }
    return timeline;
}

} // namespace platform
