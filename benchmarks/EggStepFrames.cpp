// The egg step played from a cold launch the way the hint hand shows it, timing each frame while
// the child whisks: the mixture turns, the whisk follows the finger, the cook blinks and the marker
// turns, all drawn by the software renderer.
#include "TimedPlay.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_1.h"
#include "menus/MainScreen.h"
#include "platform/headless/HeadlessSession.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace bench {

namespace {

using engine::Vec2;

// Where the hand shows the way, in the step layer's units.
constexpr Vec2 kHandEggStart{830.f, 169.26f};
constexpr Vec2 kHandEggEnd{534.05f, 243.19f};
constexpr float kWhiskY = 305.f;

engine::Sprite* findSprite(engine::Node* root, const std::string& picture)
{
    for (engine::Node* child : root->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->name() == picture)
            return sprite;
        if (engine::Sprite* found = findSprite(child, picture))
            return found;
    }
    return nullptr;
}

bool traceSaysSince(const platform::HeadlessSession& s, size_t from, const std::string& details)
{
    const std::vector<std::string>& trace = s.trace();
    for (size_t i = from; i < trace.size(); ++i)
        if (trace[i].compare(trace[i].find(' ') + 1, std::string::npos, details) == 0)
            return true;
    return false;
}

// One playthrough; appends the whisking frames' times. False if the step did not go as the hint shows.
bool playOnce(int width, int height, const std::string& writable, std::vector<double>& frameMs)
{
    platform::HeadlessSession s(stepOptions("", width, height, writable));
    s.launch();
    for (int i = 0; i < 600 && !dynamic_cast<littlepie::MainScreen*>(runningLayer()); ++i)
        s.step();
    s.wait(0.5);
    s.useLayerCoords(true);
    s.tap(621.76f, 300.25f); // the play button
    for (int i = 0; i < 300 && !dynamic_cast<littlepie::PlayArea_1*>(runningLayer()); ++i)
        s.step();
    auto* layer = dynamic_cast<littlepie::PlayArea_1*>(runningLayer());
    if (!layer)
        return false;
    engine::Sprite* hand = findSprite(layer, "hand.png");
    engine::Sprite* backdrop = findSprite(layer, "black-background.png");
    if (!hand || !backdrop)
        return false;

    // Both eggs along the hand's way; the tray slides out and the hand moves to the whisk.
    s.wait(1.2);
    s.drag(kHandEggStart.x, kHandEggStart.y, kHandEggEnd.x, kHandEggEnd.y, 0.8);
    s.wait(4.2);
    s.drag(kHandEggStart.x, kHandEggStart.y, kHandEggEnd.x, kHandEggEnd.y, 0.8);
    s.wait(4.7);

    // Take the whisk where the hand pulses, bring it over the bowl and whisk to and fro until the
    // mixture is done.
    const Vec2 grip = hand->getPosition();
    s.down(grip.x, grip.y);
    const size_t whiskingFrom = s.trace().size();
    using Clock = std::chrono::steady_clock;
    bool done = false;
    for (int i = 1; i <= 240 && !done; ++i) {
        float x = i <= 18 ? grip.x + (430.f - grip.x) * float(i) / 18.f
                          : 515.f - 85.f * std::cos(float(i - 18) * 0.15f);
        float y = i <= 18 ? grip.y + (kWhiskY - grip.y) * float(i) / 18.f : kWhiskY;
        s.move(x, y);
        const size_t traceBefore = s.trace().size();
        auto t0 = Clock::now();
        s.step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        done = traceSaysSince(s, traceBefore, "effect play done.mp3");
        if (i > 18 && !done)
            frameMs.push_back(ms);
    }
    s.up(515.f, kWhiskY);
    s.wait(0.6);
    return done && backdrop->isVisible() && traceSaysSince(s, whiskingFrom, "effect play mixing.mp3");
}

} // namespace

// The moment the web version's figures are taken at (the egg step's script up to the tray sliding
// in, 1024 x 768, seed 1): the mean of 60 full redraws and of 60 ordinary frames, in milliseconds.
// False if the step did not open.
bool eggStepRedrawAndFrameMs(double& fullMs, double& frameMs)
{
    ScratchFolder writable("egg_web");
    bool opened = false;
    {
        platform::HeadlessSession s(stepOptions("", 1024, 768, writable.path()));
        s.launch();
        s.wait(2.5);
        s.useLayerCoords(true);
        s.tap(621.76f, 300.25f); // the play button
        s.wait(2.5);
        opened = dynamic_cast<littlepie::PlayArea_1*>(runningLayer()) != nullptr;
        using Clock = std::chrono::steady_clock;
        auto* director = engine::Director::getInstance();
        constexpr int kRuns = 60;
        auto t0 = Clock::now();
        for (int i = 0; i < kRuns; ++i) {
            director->getRenderer()->invalidate();
            director->drawScene();
        }
        fullMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRuns;
        t0 = Clock::now();
        s.step(kRuns);
        frameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRuns;
    }
    return opened;
}

// Times in milliseconds of the frames drawn while the child whisks the eggs, over a few cold-launch
// playthroughs at width x height; empty if the step could not be played through.
std::vector<double> eggStepWhiskingFrameMs(int width, int height)
{
    ScratchFolder writable("egg");
    std::vector<double> frameMs;
    bool ok = true;
    for (int run = 0; run < 3 && ok; ++run)
        ok = playOnce(width, height, writable.path(), frameMs);
    if (!ok)
        frameMs.clear();
    return frameMs;
}

} // namespace bench
