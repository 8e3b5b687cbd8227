// The filling and oven step played through the way the hint hand shows it, every frame timed: the
// pours, the stirring, the oven sliding in, the baking gauge, and the take-out, when the "finish"
// burst flies over most of the screen while the dish rises out of the oven.
#include "TimedPlay.h"

#include <string>
#include <vector>

namespace bench {

// Times in milliseconds of every frame of the filling step played through at width x height, and
// of the burst frames on their own (burstMs); both empty if the step could not be played through.
std::vector<double> fillingStepFrameMs(int width, int height, std::vector<double>& burstMs)
{
    ScratchFolder writable("filling");
    std::vector<double> frameMs;
    burstMs.clear();
    bool ok = true;
    for (int run = 0; run < 2 && ok; ++run) {
        platform::HeadlessSession s(stepOptions("PlayArea_3", width, height, writable.path()));
        if (!openStep(s)) {
            ok = false;
            break;
        }
        TimedPlay play(s, frameMs, &burstMs);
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
        ok = traceCount(s, "log complite") > 0 && traceCount(s, "effect play done.mp3") > 0 && !burstMs.empty();
    }
    if (!ok) {
        frameMs.clear();
        burstMs.clear();
    }
    return frameMs;
}

} // namespace bench
