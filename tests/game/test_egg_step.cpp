// The egg step, played the way a child plays it: follow the hand, drag the eggs onto the marker,
// wait for the cracks, take the whisk and whisk over the bowl.

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_1.h"
#include "menus/MainScreen.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::findSprite;
using testsupport::pictureOf;
using testsupport::runningLayer;

using engine::Vec2;
using littlepie::PlayArea_1;

// Where the hand shows the way, in the step layer's units.
constexpr Vec2 kHandEggStart{830.f, 169.26f};
constexpr Vec2 kHandEggEnd{534.05f, 243.19f};
constexpr Vec2 kHandAtWhisk{157.59f, 214.25f};
constexpr Vec2 kMarker{500.f, 282.1f};
constexpr float kWhiskY = 305.f;

bool played(const platform::HeadlessSession& s, const std::string& file)
{
    auto effects = s.traceOf("effect");
    return std::find(effects.begin(), effects.end(), "play " + file) != effects.end();
}

// The effects played since the egg step started, in order.
std::vector<std::string> stepSounds(const std::vector<std::string>& trace)
{
    std::vector<std::string> sounds;
    bool inStep = false;
    for (const std::string& line : trace) {
        std::string details = line.substr(line.find(' ') + 1);
        if (details == "scene PlayArea_1") inStep = true;
        else if (inStep && details.rfind("effect play ", 0) == 0) sounds.push_back(details.substr(12));
    }
    return sounds;
}

bool isSubsequence(const std::vector<std::string>& wanted, const std::vector<std::string>& all)
{
    auto it = all.begin();
    for (const std::string& w : wanted) {
        it = std::find(it, all.end(), w);
        if (it == all.end()) return false;
        ++it;
    }
    return true;
}

double stampOf(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }
std::string detailsOf(const std::string& line) { return line.substr(line.find(' ') + 1); }

// When the trace first says `details`, or -1.
double firstTime(const std::vector<std::string>& trace, const std::string& details)
{
    for (const std::string& line : trace)
        if (detailsOf(line) == details) return stampOf(line);
    return -1.0;
}

// When `file` was first played, and when the player was told to stop that very sound (-1 if not).
// The recording player numbers its effects 1, 2, 3 ... in the order they are played.
std::pair<double, double> playedAndStopped(const std::vector<std::string>& trace, const std::string& file)
{
    double played = -1.0, stopped = -1.0;
    int plays = 0;
    std::string stop;
    for (const std::string& line : trace) {
        const std::string details = detailsOf(line);
        if (details.rfind("effect play ", 0) == 0) {
            ++plays;
            if (played < 0.0 && details == "effect play " + file) {
                played = stampOf(line);
                stop = "effect stop " + std::to_string(plays);
            }
        } else if (stopped < 0.0 && !stop.empty() && details == stop) {
            stopped = stampOf(line);
        }
    }
    return {played, stopped};
}

// Every sound of the step, from the voice-over to the reward, in the order a child hears them.
const std::vector<std::string> kPlaythroughSounds = {
    "Step1.mp3", "tap_bowl.mp3",
    "click.mp3", "step5_rotate.mp3", "Egg break.mp3", // first egg
    "click.mp3", "step5_rotate.mp3", "Egg break.mp3", // second egg
    "Step2.mp3", "click.mp3", "mixing.mp3", "done.mp3", // the whisk, once the voice has asked for it
};

void expectMatchesGolden(platform::HeadlessSession& s, const std::string& name)
{
    testsupport::expectMatchesGolden(name, s.renderer().surfaceWidth(), s.renderer().surfaceHeight(),
                                     s.renderer().surfacePixels());
}

class EggStep : public ::testing::Test {
protected:
    // The first frame of the egg step: straight in, or after a cold launch, the title and a tap on
    // its play button, as a child gets there.
    void startEggStep(int width = 1280, int height = 720, bool coldLaunch = false)
    {
        platform::Options o;
        o.seed = 1;
        o.width = width;
        o.height = height;
        if (coldLaunch)
            ASSERT_NO_FATAL_FAILURE(testsupport::launchIntoEggStep(s, o, "littlepie-egg-step"));
        else
            ASSERT_NO_FATAL_FAILURE(testsupport::launchIntoStep(s, "PlayArea_1", o, "littlepie-egg-step"));
        layer = dynamic_cast<PlayArea_1*>(runningLayer());
        stepStart = s->time();

        egg1 = findSprite(layer, "main-egg1.png");
        egg2 = findSprite(layer, "main-egg2.png");
        carried = findSprite(layer, "select egg-1.png");
        whiskIcon = findSprite(layer, "hand-mixer-thumb.png");
        whisk = findSprite(layer, "hand-mixer-main.png");
        mixture = findSprite(layer, "egg-mixer-1.png");
        hand = findSprite(layer, "hand.png");
        marker = findSprite(layer, "hint.png");
        next = findSprite(layer, "next.png");
        backdrop = findSprite(layer, "black-background.png");
        ASSERT_TRUE(egg1 && egg2 && carried && whiskIcon && whisk && mixture && hand && marker && next && backdrop);
        tray = egg1->getParent();
    }

    double sinceStart() const { return s->time() - stepStart; }

    // Waits for the hand's next pass from the eggs to the bowl and returns where it started and
    // where it ended.
    std::pair<Vec2, Vec2> watchHandPass()
    {
        auto onScreen = [&] {
            Vec2 p = hand->getPosition();
            return hand->isVisible() && p.x > -200.f && p.x < 1300.f && p.y > -200.f && p.y < 1000.f;
        };
        for (int i = 0; i < 400 && !onScreen(); ++i) s->step();
        Vec2 start = hand->getPosition();
        for (int i = 0; i < 200 && onScreen(); ++i) s->step();
        return {start, hand->getPosition()};
    }

    // A point of egg 2 that egg 1 does not cover, in the tray's (and, once it has arrived, the layer's) units.
    Vec2 eggTwoOnly() const
    {
        engine::Rect box = egg2->boundingBox();
        Vec2 p{box.maxX() - 2.f, box.midY()};
        EXPECT_FALSE(egg1->boundingBox().containsPoint(p));
        return p;
    }

    // Drags from `from` towards `to` over `seconds`, one move a frame, and returns the step time at
    // which the egg landed (touch went off), or a negative value if it never did.
    double dragUntilLanded(Vec2 from, Vec2 to, double seconds)
    {
        s->useLayerCoords(true);
        const int frames = std::max(1, int(std::lround(seconds * 60.0)));
        s->down(from.x, from.y);
        double landed = -1.0;
        for (int i = 1; i <= frames; ++i) {
            s->step();
            float t = float(i) / float(frames);
            s->move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            if (landed < 0.0 && !layer->isTouchEnabled()) landed = sinceStart();
        }
        s->up(to.x, to.y);
        return landed;
    }

    // Both eggs in, the step waiting for the whisk (touch back on). Returns when the whisk can be taken.
    void crackBothEggs()
    {
        s->wait(1.2);
        const Vec2 second = eggTwoOnly();
        ASSERT_GT(dragUntilLanded(kHandEggStart, kHandEggEnd, 0.8), 0.0) << "first egg";
        s->wait(4.1);
        ASSERT_GT(dragUntilLanded(second, kHandEggEnd, 0.8), 0.0) << "second egg";
        s->wait(4.1);
        ASSERT_EQ(whiskIcon->getTag(), 1);
        ASSERT_TRUE(layer->isTouchEnabled());
    }

    std::unique_ptr<platform::HeadlessSession> s;
    PlayArea_1* layer = nullptr;
    double stepStart = 0.0;
    engine::Sprite *egg1 = nullptr, *egg2 = nullptr, *carried = nullptr, *whiskIcon = nullptr, *whisk = nullptr;
    engine::Sprite *mixture = nullptr, *hand = nullptr, *marker = nullptr, *next = nullptr, *backdrop = nullptr;
    engine::Node* tray = nullptr;
};

TEST_F(EggStep, FollowingTheHandFromColdLaunchReachesTheNextButton)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep(1280, 720, true));

    for (int egg = 1; egg <= 2; ++egg) {
        SCOPED_TRACE("egg " + std::to_string(egg));
        auto [from, to] = watchHandPass();
        // The first guidance comes 0.5 s in; the hand waits 1 s, then takes 0.8 s.
        if (egg == 1) {
            EXPECT_NEAR(sinceStart(), 0.5 + 1.0 + 0.8, 3.0 / 60.0);
        }
        EXPECT_NEAR(from.x, kHandEggStart.x, 0.01f);
        EXPECT_NEAR(from.y, kHandEggStart.y, 0.01f);
        EXPECT_NEAR(to.x, kHandEggEnd.x, 0.01f);
        EXPECT_NEAR(to.y, kHandEggEnd.y, 0.01f);
        s->useLayerCoords(true);
        s->drag(from.x, from.y, to.x, to.y, 0.8);
        EXPECT_FALSE(layer->isTouchEnabled()) << "the egg did not land on the marker";
        EXPECT_EQ((egg == 1 ? egg1 : egg2)->getTag(), 1);
    }

    // The tray leaves and, once the second crack is over, the hand pulses at the whisk and the
    // voice asks for it.
    s->wait(4.7);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_NEAR(hand->getPositionX(), kHandAtWhisk.x, 0.01f);
    EXPECT_NEAR(hand->getPositionY(), kHandAtWhisk.y, 0.01f);

    // Take the whisk where the hand is, carry it to the bowl and whisk to and fro.
    const Vec2 grip = hand->getPosition();
    s->useLayerCoords(true);
    s->down(grip.x, grip.y);
    EXPECT_TRUE(whisk->isVisible());
    for (int i = 1; i <= 240 && !backdrop->isVisible(); ++i) {
        float x = i <= 18 ? grip.x + (430.f - grip.x) * float(i) / 18.f
                          : 515.f - 85.f * std::cos(float(i - 18) * 0.15f);
        float y = i <= 18 ? grip.y + (kWhiskY - grip.y) * float(i) / 18.f : kWhiskY;
        s->move(x, y);
        s->step();
    }
    s->up(515.f, kWhiskY);
    s->wait(0.6);

    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(next->isVisible());
    std::vector<std::string> sounds = stepSounds(s->trace());
    EXPECT_TRUE(isSubsequence(kPlaythroughSounds, sounds)) << ::testing::PrintToString(sounds);

    // The next button now takes the child on to the apples.
    s->tap(next->getPositionX(), next->getPositionY() + 20.f);
    s->step(2);
    ASSERT_NE(runningLayer(), nullptr);
    EXPECT_EQ(runningLayer()->className(), "PlayArea_2");
    sounds = stepSounds(s->trace());
    EXPECT_TRUE(isSubsequence({"done.mp3", "click.mp3"}, sounds)) << ::testing::PrintToString(sounds);
}

TEST_F(EggStep, EggLetGoShortOfTheMarkerGoesBackAndTheHintRestarts)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.2);
    s->useLayerCoords(true);
    s->down(kHandEggStart.x, kHandEggStart.y);
    s->step();
    EXPECT_FALSE(egg1->isVisible());
    for (float x = 820.f; x >= 700.f; x -= 10.f) {
        s->move(x, 200.f);
        s->step();
    }
    s->up(700.f, 200.f);
    const double released = s->time();

    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(egg1->isVisible());
    EXPECT_NE(egg1->getTag(), 1);
    EXPECT_GT(carried->getPositionX(), 10000.f); // parked out of sight
    auto logs = s->traceOf("log");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "ccp(POSX*700.00, POSY*200.00)"), logs.end());

    // The guidance comes back after 0.5 s and the hand shows 1 s later, on the same way as before.
    auto [from, to] = watchHandPass();
    EXPECT_NEAR(s->time() - released, 0.5 + 1.0 + 0.8, 3.0 / 60.0);
    EXPECT_NEAR(from.x, kHandEggStart.x, 0.01f);
    EXPECT_NEAR(to.x, kHandEggEnd.x, 0.01f);
    // And the egg can be taken again.
    EXPECT_GT(dragUntilLanded(kHandEggStart, kHandEggEnd, 0.8), 0.0);
}

TEST_F(EggStep, EggTakenAgainRightAfterLettingGoKeepsTheHandAway)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.2);
    s->useLayerCoords(true);
    s->down(kHandEggStart.x, kHandEggStart.y);
    s->step();
    s->move(760.f, 200.f);
    s->step();
    s->up(760.f, 200.f);
    ASSERT_TRUE(egg1->isVisible());

    // Taken again before the guidance comes back, and held well past the time the hand would show.
    s->wait(0.2);
    s->down(kHandEggStart.x, kHandEggStart.y);
    s->step();
    ASSERT_FALSE(egg1->isVisible());
    bool handParked = true;
    for (int frame = 0; frame < 150; ++frame) {
        s->move(760.f, 200.f + float(frame % 10));
        s->step();
        handParked = handParked && hand->getPositionX() > 10000.f;
    }
    EXPECT_TRUE(handParked) << "the hint came back while the egg was carried";
    s->up(760.f, 200.f);
}

TEST_F(EggStep, SecondFingerNeitherTakesTheOtherEggNorLosesTheHeldOne)
{
    // Each finger reaches the step as its own touch. Both release orders.
    for (bool heldFingerLiftsFirst : {false, true}) {
        SCOPED_TRACE(heldFingerLiftsFirst ? "held finger lifts first" : "second finger lifts first");
        ASSERT_NO_FATAL_FAILURE(startEggStep());
        s->wait(1.2);
        engine::Director* director = engine::Director::getInstance();
        auto view = [&](Vec2 layerPoint) { // the step layer's units -> view pixels
            return director->convertToUI(Vec2(512.f + (layerPoint.x - 512.f) * 0.75f, layerPoint.y));
        };
        const Vec2 held = kHandEggStart, other = eggTwoOnly(), away{760.f, 200.f};
        director->handleTouchesBegan(1, view(held));
        s->step();
        director->handleTouchesMoved(1, view(away));
        s->step();
        ASSERT_FALSE(egg1->isVisible());

        director->handleTouchesBegan(2, view(other));
        s->step();
        EXPECT_TRUE(egg2->isVisible()) << "the second finger took egg 2";
        EXPECT_FALSE(egg1->isVisible());

        if (heldFingerLiftsFirst) {
            director->handleTouchesEnded(1, view(away));
            s->step();
            director->handleTouchesEnded(2, view(other));
        } else {
            director->handleTouchesEnded(2, view(other));
            s->step();
            director->handleTouchesEnded(1, view(away));
        }
        s->step();
        EXPECT_TRUE(egg1->isVisible());
        EXPECT_TRUE(egg2->isVisible());
        EXPECT_NE(egg1->getTag(), 1);
        EXPECT_NE(egg2->getTag(), 1);
    }
}

TEST_F(EggStep, EggDraggedOntoTheStillHiddenMarkerLands)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(0.2);
    ASSERT_FALSE(marker->isVisible());
    double landed = dragUntilLanded(kHandEggStart, kMarker, 0.3);
    ASSERT_GT(landed, 0.0);
    EXPECT_LT(landed, 1.0);
    EXPECT_EQ(egg1->getTag(), 1);
    s->wait(1.0);
    EXPECT_TRUE(played(*s, "step5_rotate.mp3"));
}

TEST_F(EggStep, SecondEggWaitsForTheFirstToLandAndIsCarriedTilted)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.2);
    const Vec2 second = eggTwoOnly();
    double landed = dragUntilLanded(kHandEggStart, kHandEggEnd, 0.8);
    ASSERT_GT(landed, 0.0);
    auto clicks = [&] {
        auto sounds = stepSounds(s->trace());
        return std::count(sounds.begin(), sounds.end(), "click.mp3");
    };
    const auto clicksBefore = clicks();

    // Touch is off for 4 s: the second egg stays in the tray.
    s->wait(landed + 2.0 - sinceStart());
    s->useLayerCoords(true);
    s->down(second.x, second.y);
    s->step();
    EXPECT_TRUE(egg2->isVisible()); // before the release, which would show it again anyway
    EXPECT_EQ(clicks(), clicksBefore);
    s->up(second.x, second.y);
    s->wait(landed + 3.9 - sinceStart());
    EXPECT_FALSE(layer->isTouchEnabled());
    // The marker comes back with the touch, 4 s after the landing.
    EXPECT_FALSE(marker->isVisible());
    // The cracked shell has been put away, tilted.
    EXPECT_GT(carried->getPositionX(), 10000.f);
    EXPECT_FLOAT_EQ(carried->getRotation(), -50.f);
    s->wait(0.15);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(marker->isVisible());

    // Now it comes, tilted like the first egg when it cracked.
    s->down(second.x, second.y);
    s->step();
    EXPECT_FALSE(egg2->isVisible());
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_FLOAT_EQ(carried->getRotation(), -50.f);
    EXPECT_EQ(pictureOf(carried), "select egg-1.png");
    s->up(second.x, second.y);
}

TEST_F(EggStep, WhiskIsTakenOnlyAfterTheSecondCrack)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.2);
    const Vec2 second = eggTwoOnly();
    ASSERT_GT(dragUntilLanded(kHandEggStart, kHandEggEnd, 0.8), 0.0);
    s->wait(4.2);
    ASSERT_TRUE(layer->isTouchEnabled());
    s->useLayerCoords(true);
    s->tap(kHandAtWhisk.x, kHandAtWhisk.y);
    EXPECT_FALSE(whisk->isVisible()) << "whisk taken with one egg in the bowl";
    EXPECT_TRUE(whiskIcon->isVisible());

    double landed = dragUntilLanded(second, kHandEggEnd, 0.8);
    ASSERT_GT(landed, 0.0);
    // The second crack ends 0.9 + 1 + 1.4 s after the landing.
    s->wait(landed + 3.2 - sinceStart());
    EXPECT_NE(whiskIcon->getTag(), 1);
    s->wait(0.2);
    EXPECT_EQ(whiskIcon->getTag(), 1);
    s->wait(landed + 4.1 - sinceStart());
    s->tap(kHandAtWhisk.x, kHandAtWhisk.y);
    EXPECT_TRUE(whisk->isVisible());
    EXPECT_FALSE(whiskIcon->isVisible());
}

TEST_F(EggStep, OneWhiskingMoveInsideTheBandPlaysTheWholeMixture)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    ASSERT_NO_FATAL_FAILURE(crackBothEggs());
    s->useLayerCoords(true);
    s->down(kHandAtWhisk.x, kHandAtWhisk.y);
    const float restX = whisk->getPositionX();

    // Outside the band nothing whisks.
    for (float x : {300.f, 403.f, 620.f, 700.f}) {
        s->move(x, kWhiskY);
        s->step();
        EXPECT_EQ(whisk->getPositionX(), restX) << x;
    }
    s->wait(1.0);
    EXPECT_FALSE(played(*s, "mixing.mp3"));
    EXPECT_EQ(pictureOf(mixture), "egg-mixer-1.png");

    // One move inside, then the finger lifts: the mixture still turns for its full 2.7 s.
    s->move(500.f, kWhiskY);
    EXPECT_EQ(whisk->getPositionX(), 500.f);
    EXPECT_TRUE(played(*s, "mixing.mp3"));
    s->up(500.f, kWhiskY);
    s->wait(2.6);
    EXPECT_FALSE(played(*s, "done.mp3"));
    EXPECT_EQ(pictureOf(mixture), "egg-mixer-9.png");
    s->wait(0.2);
    EXPECT_TRUE(played(*s, "done.mp3"));
    s->wait(0.5);
    EXPECT_TRUE(next->isVisible());
}

TEST_F(EggStep, EmptyTrayLeavesFurtherWhenTheSecondEggWasLast)
{
    struct Case {
        int firstEgg;
        float trayX;
    };
    for (Case c : {Case{1, 520.f}, Case{2, 470.f}}) {
        SCOPED_TRACE("first egg " + std::to_string(c.firstEgg));
        ASSERT_NO_FATAL_FAILURE(startEggStep());
        s->wait(1.2);
        const Vec2 eggOne = kHandEggStart, eggTwo = eggTwoOnly();
        ASSERT_GT(dragUntilLanded(c.firstEgg == 1 ? eggOne : eggTwo, kMarker, 0.8), 0.0);
        s->wait(4.1);
        EXPECT_EQ(tray->getPositionX(), 0.f);
        ASSERT_GT(dragUntilLanded(c.firstEgg == 1 ? eggTwo : eggOne, kMarker, 0.8), 0.0);
        s->wait(0.6);
        EXPECT_FLOAT_EQ(tray->getPositionX(), c.trayX);
        EXPECT_EQ(tray->getPositionY(), 0.f);
    }
}

TEST_F(EggStep, VoiceOversComeHalfASecondInAndLastTheirCue)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.2);
    ASSERT_GT(dragUntilLanded(kHandEggStart, kHandEggEnd, 0.8), 0.0) << "first egg";
    s->wait(4.1);
    ASSERT_GT(dragUntilLanded(eggTwoOnly(), kHandEggEnd, 0.8), 0.0) << "second egg";
    // The whisk guidance starts when the hand is put next to the whisk icon.
    auto atWhisk = [&] {
        return std::abs(hand->getPositionX() - kHandAtWhisk.x) < 0.01f &&
               std::abs(hand->getPositionY() - kHandAtWhisk.y) < 0.01f;
    };
    for (int i = 0; i < 600 && !atWhisk(); ++i) s->step();
    ASSERT_TRUE(atWhisk());
    const double whiskGuidance = s->time();
    s->wait(2.0);

    const double frame = 1.0 / 60.0 + 0.001; // a frame, plus the trace's rounding
    const std::vector<std::string>& trace = s->trace();
    const double stepStarted = firstTime(trace, "scene PlayArea_1");
    ASSERT_GE(stepStarted, 0.0);
    struct Voice {
        const char* file;
        double after;  // when it should start
        double length; // its cue
    };
    for (Voice v : {Voice{"Step1.mp3", stepStarted + 0.5, 1.54}, Voice{"Step2.mp3", whiskGuidance + 0.5, 0.99}}) {
        SCOPED_TRACE(v.file);
        auto [played, stopped] = playedAndStopped(trace, v.file);
        ASSERT_GE(played, 0.0) << "never played";
        ASSERT_GE(stopped, 0.0) << "never stopped";
        EXPECT_NEAR(played, v.after, frame);
        EXPECT_NEAR(stopped - played, v.length, frame);
    }
}

TEST_F(EggStep, FirstFrameMatchesGolden)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep(1024, 768, true));
    expectMatchesGolden(*s, "egg_step_first_frame");
}

TEST_F(EggStep, CompletionOverlayMatchesGolden)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep(1024, 768));
    ASSERT_NO_FATAL_FAILURE(crackBothEggs());
    s->useLayerCoords(true);
    s->down(kHandAtWhisk.x, kHandAtWhisk.y);
    s->move(500.f, kWhiskY);
    s->up(500.f, kWhiskY);
    for (int i = 0; i < 300 && !backdrop->isVisible(); ++i) s->step();
    ASSERT_TRUE(backdrop->isVisible());
    s->wait(1.0);
    expectMatchesGolden(*s, "egg_step_complete");
}

TEST(EggPlaythroughScript, ReachesTheRewardWithEverySoundInOrder)
{
    std::vector<std::string> trace;
    ASSERT_NO_FATAL_FAILURE(testsupport::playScript("egg_playthrough.txt", "littlepie-egg-script", trace));
    std::vector<std::string> sounds = stepSounds(trace);
    EXPECT_TRUE(isSubsequence(kPlaythroughSounds, sounds)) << ::testing::PrintToString(sounds);
}

} // namespace
