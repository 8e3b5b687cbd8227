// The apple step's rubbing frames: the peeler follows the finger, the brush is stamped into the
// skin's render target along the way and the target is shown, with sparks for every spot passed.
// Each frame is timed as the child rubs, then the same frame redrawn in full for comparison.
#include "TimedPlay.h"

#include "engine/render/Renderer.h"

#include <chrono>
#include <string>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

} // namespace

// Rubbing frames of the apple step at width x height, in milliseconds, and the same frames drawn
// in full (fullMs). Both empty if the step could not be reached.
std::vector<double> appleStepRubFrameMs(int width, int height, std::vector<double>& fullMs)
{
    ScratchFolder writable("apple");
    std::vector<double> frameMs;
    fullMs.clear();
    for (int run = 0; run < 3; ++run) {
        platform::HeadlessSession s(stepOptions("PlayArea_2", width, height, writable.path()));
        if (!openStep(s))
            break;
        // An apple to the plate along the hand's way, then the peeler.
        s.wait(1.2);
        s.drag(243.52f, 185.23f, 523.02f, 180.29f, 0.8);
        s.wait(1.5);
        s.down(869.49f, 148.35f);
        s.step();
        // Rows across the apple, one move a frame, as a finger rubs.
        bool leftToRight = true;
        for (float y : {120.f, 150.f, 180.f, 210.f, 236.f}) {
            for (int i = 0; i <= 24; ++i) {
                s.move(405.f + 143.f * float(leftToRight ? i : 24 - i) / 24.f, y);
                auto t0 = Clock::now();
                s.step();
                frameMs.push_back(msSince(t0));
                // The same scene again from scratch: what the frame would cost without damage tracking.
                s.renderer().invalidate();
                t0 = Clock::now();
                engine::Director::getInstance()->drawScene();
                fullMs.push_back(msSince(t0));
            }
            leftToRight = !leftToRight;
        }
        s.up(405.f, 236.f);
    }
    if (frameMs.empty())
        fullMs.clear();
    return frameMs;
}

} // namespace bench
