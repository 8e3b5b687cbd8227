// The pie step played through the way the hint hand shows it, every frame timed: both rolling
// passes, the crust, the seven rows, the pours, the lattice, the egg wash with its bursts, the oven
// sliding in, the gauge, and the take-out under the "finish" burst.
#include "TimedPlay.h"

#include <string>
#include <vector>

namespace bench {

namespace {

struct Row {
    float startX, endX, y;
};
constexpr Row kRows[7] = {
    {427.f, 579.f, 330.f},   {400.f, 608.f, 324.99f}, {381.f, 622.f, 301.f},    {372.f, 630.f, 267.f},
    {379.f, 630.f, 250.f},   {395.f, 611.f, 219.2f},  {432.f, 578.f, 193.26f},
};

bool playPieStep(TimedPlay& play)
{
    play.wait(2.3);
    for (int pass = 0; pass < 2; ++pass) {
        play.drag(161.64f, 188.23f, 454.12f, 181.26f, 0.8);
        play.wait(1.5);
        if (!play.strokesUntilDone(465.15f, 257.13f, 465.15f, 113.41f, 10))
            return false;
        if (pass == 0) {
            play.wait(0.4);
            play.drag(444.07f, 199.26f, 888.46f, 179.23f, 0.8);
            play.wait(3.0);
        }
    }
    play.wait(0.2);
    play.tap(184.5f, 164.32f);
    play.wait(1.6);
    for (const Row& r : kRows) {
        play.drag(r.startX, r.y, r.endX, r.y, 0.8);
        play.wait(1.6);
    }
    play.drag(160.67f, 135.38f, 847.44f, 435.8f, 1.2);
    play.wait(3.3);
    play.drag(185.64f, 163.26f, 927.37f, 450.8f, 1.2);
    play.wait(2.8);
    play.drag(459.15f, 233.14f, 883.44f, 173.31f, 0.8);
    play.wait(1.4);
    play.drag(463.2f, 148.35f, 893.49f, 179.23f, 0.8);
    play.wait(1.4);
    play.drag(478.12f, 180.f, 187.58f, 190.26f, 0.8);
    play.wait(1.3);
    if (!play.strokesUntilDone(444.07f, 199.26f, 888.46f, 179.23f, 12))
        return false;
    play.wait(1.0);
    play.tap(910.f, 210.f);
    play.wait(1.4);
    play.drag(235.41f, 177.29f, 810.48f, 249.19f, 0.8);
    play.wait(0.6);
    play.tap(498.06f, 233.14f);
    play.wait(0.6);
    play.tap(1023.19f, 324.99f);
    play.wait(5.3);
    play.tap(1023.19f, 324.99f);
    play.wait(0.5);
    play.tap(910.f, 210.f);
    play.wait(3.0);
    return true;
}

} // namespace

// Times in milliseconds of every frame of the pie step played through at width x height (twice);
// empty if the step could not be played through.
std::vector<double> pieStepFrameMs(int width, int height)
{
    ScratchFolder writable("pie");
    std::vector<double> frameMs;
    bool ok = true;
    for (int run = 0; run < 2 && ok; ++run) {
        platform::HeadlessSession s(stepOptions("PlayArea_6", width, height, writable.path()));
        if (!openStep(s)) {
            ok = false;
            break;
        }
        TimedPlay play(s, frameMs);
        ok = playPieStep(play) && traceCount(s, "log complite") == 1 && traceCount(s, "effect play done.mp3") == 8;
    }
    if (!ok)
        frameMs.clear();
    return frameMs;
}

} // namespace bench
