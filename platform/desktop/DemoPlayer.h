#pragma once

#include "platform/headless/ScriptTimeline.h"

#include <functional>
#include <string>

namespace platform {

// The demo in the window: the built-in playthrough handed to the game frame by frame, on the fixed
// step the headless runner uses, from launch to the meal; then a fresh title screen and the same
// again, until real input stops it. It talks to the director only, so it knows nothing of SDL.
class DemoPlayer {
public:
    using TraceWriter = std::function<void(const std::string& kind, const std::string& details)>;

    // `timeline` is what it plays (the built-in one by default); `trace` hears "demo play" when a
    // round starts, "demo down X Y" and "demo up X Y" for each touch given (design units) and
    // "demo stop" when it is stopped.
    explicit DemoPlayer(TraceWriter trace, ScriptTimeline timeline = builtIn());

    // The built-in playthrough, laid out frame by frame.
    static ScriptTimeline builtIn();

    bool playing() const { return m_playing; }
    // Before each game frame while playing: hands over the input due now; at the end of a round,
    // asks for a fresh title screen and starts the script again.
    void beforeFrame();
    // After each game frame that ran.
    void afterFrame() { ++m_frame; }
    // Real input: the demo lets go of whatever it held (a cancel, so nothing goes off) and leaves
    // a fresh title screen. Nothing more is given to the game.
    void stop();
    // How many rounds have begun (the first at launch).
    int rounds() const { return m_rounds; }

private:
    void give(const TimedInput& input);
    void startRound();

    TraceWriter m_trace;
    ScriptTimeline m_timeline;
    size_t m_next = 0;
    long m_frame = 0;
    int m_rounds = 0;
    bool m_playing = true;
    // The demo's fingers that are down, and where (view pixels), to cancel them on stop.
    struct Held {
        int id;
        engine::Vec2 at;
    };
    std::vector<Held> m_held;
};

} // namespace platform
