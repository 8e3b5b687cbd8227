#pragma once

#include "engine/core/Vec2.h"
#include "platform/headless/ScriptCommand.h"

#include <vector>

namespace platform {

// The game's fixed time step wherever a script plays: headless, and the window's demo.
inline constexpr double kScriptFrameSeconds = 1.0 / 60.0;

// One input of a script, placed on the frame it comes before.
struct TimedInput {
    enum class Kind { Down, Move, Up, Back, Background, Foreground };
    Kind kind = Kind::Down;
    long frame = 0;      // given after this many frames have run
    int finger = 1;
    engine::Vec2 at;     // screen design units (a step layer's units already turned into them)
    int line = 0;
};

// A script laid out frame by frame, the way the headless runner plays it: waits add up against the
// total asked for, a tap holds for one frame, a drag moves once a frame. `frames` is how long the
// whole script runs. Pictures (`shot`) are left out.
struct ScriptTimeline {
    std::vector<TimedInput> inputs;
    long frames = 0;
};

ScriptTimeline timelineOf(const std::vector<ScriptCommand>& commands);

} // namespace platform
