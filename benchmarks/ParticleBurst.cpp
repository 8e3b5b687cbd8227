// The "finish" burst on its own: the egg step opened directly, then the celebration's particle system
// added at the window's centre over the kitchen, as the steps show it when they end. Every frame is
// timed from the first particle to the last.
#include "TimedPlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"

#include <chrono>
#include <string>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Frame times in milliseconds while a "finish.plist" burst flies at width x height, `bursts` times
// one after the other; particleCounts gets the particles in the air at each timed frame. Empty if
// the step or the burst could not be shown.
std::vector<double> particleBurstFrameMs(int width, int height, int bursts, std::vector<int>& particleCounts)
{
    ScratchFolder writable("burst");
    std::vector<double> frameMs;
    particleCounts.clear();
    {
        platform::HeadlessSession s(stepOptions("PlayArea_1", width, height, writable.path()));
        s.launch();
        s.step(60);
        engine::Node* layer = runningLayer();
        if (layer && layer->className() == "PlayArea_1") {
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            for (int b = 0; b < bursts; ++b) {
                engine::ParticleSystem* burst = engine::ParticleSystem::create("finish.plist");
                if (!burst)
                    break;
                burst->retain();
                burst->setPosition(win.width * 0.5f, win.height * 0.5f);
                layer->addChild(burst, 50);
                // Its first frame emits the first particles; it removes itself once the last one is gone.
                s.step();
                while (burst->getParent() && burst->particleCount() > 0) {
                    const auto t0 = Clock::now();
                    s.step();
                    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    particleCounts.push_back(static_cast<int>(burst->particleCount()));
                }
                burst->release();
                s.step(10);
            }
        }
    }
    if (frameMs.empty())
        particleCounts.clear();
    return frameMs;
}

} // namespace bench
