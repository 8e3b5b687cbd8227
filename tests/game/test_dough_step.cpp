// The dough step, played the way a child plays it: the flour bowl, the sugar bowl and the milk jug
// dragged where the hand shows, the mixer tapped into the bowl and the bowl tapped to mix.

#include "engine/audio/null/RecordingAudio.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testsupport::findSprite;
using testsupport::countOf;
using testsupport::runningLayer;
using testsupport::TraceEvent;

constexpr Vec2 kContainerHome{838.53f, 217.17f};
constexpr Vec2 kMixerHint{874.52f, 176.31f};
constexpr Vec2 kBowlHint{541.02f, 321.01f};
constexpr Vec2 kNextButton{1102.88f, 170.f};
constexpr Vec2 kEmptyWall{300.f, 600.f};
constexpr const char* kMixingSound = "sc7_clean_wool.mp3";

// The three pours, in the order the step asks for them.
struct PourCase {
    const char* container;
    const char* hint;
    const char* sound;
};
const PourCase kPours[] = {
    {"s5-blue-bowl.png", "han count 1", "sand_pouring.mp3"},
    {"yellow-bowl1.png", "han count 2", "Stone_Pouring.mp3"},
    {"jug1.png", "han count 3", "add_water.mp3"},
};

class DoughStep : public testsupport::StepTest {
protected:
    void SetUp() override { start(1280, 720); }

    void start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(openStep("PlayArea_5", width, height));
        hand = findSprite(layer, "hand.png");
        marker = findSprite(layer, "hint.png");
        mixer = findSprite(layer, "s5-hand-mixer-thumb.png");
        mixView = findSprite(layer, "s5_bowl_1.png");
        next = findSprite(layer, "next.png");
        flourHeap = findSprite(layer, "green_item1.png");
        flourInBowl = findSprite(layer, "atta-1.png");
        milkStream = findSprite(layer, "milk-5.png");
        // The sugar's picture is both the heap (made first) and the sugar bowl's contents.
        sugarHeap = findSprite(layer, "yellow bowl suger.png");
        ASSERT_TRUE(hand && marker && mixer && mixView && next && flourHeap && flourInBowl && milkStream && sugarHeap);
        for (const PourCase& c : kPours) {
            containers.push_back(findSprite(layer, c.container));
            ASSERT_TRUE(containers.back()) << c.container;
        }
        sugarInBowl = findSprite(containers[1], "yellow bowl suger.png");
        ASSERT_TRUE(sugarInBowl && sugarInBowl != sugarHeap);
    }

    bool handOnScreen() const
    {
        const Vec2 p = hand->getPosition();
        return hand->isVisible() && p.x > -200.f && p.x < 1300.f && p.y > -200.f && p.y < 1000.f;
    }

    // Waits for the hand's next pass and returns where it starts and where it ends.
    std::pair<Vec2, Vec2> watchHandPass()
    {
        for (int i = 0; i < 200 && handOnScreen(); ++i) s->step();
        for (int i = 0; i < 600 && !handOnScreen(); ++i) s->step();
        const Vec2 from = hand->getPosition();
        Vec2 to = from;
        for (int i = 0; i < 200 && handOnScreen(); ++i) {
            to = hand->getPosition();
            s->step();
        }
        return {from, to};
    }

    // Waits for the hand to point at something and returns where.
    Vec2 watchHandTap()
    {
        for (int i = 0; i < 600 && !handOnScreen(); ++i) s->step();
        EXPECT_TRUE(handOnScreen()) << "the hand never showed";
        return hand->getPosition();
    }

    // Drags along the hand's next pass, as a child copies it.
    void pourFollowingTheHand()
    {
        const auto [from, to] = watchHandPass();
        s->drag(from.x, from.y, to.x, to.y, 0.8);
    }

    void pourAllThree()
    {
        for (int i = 0; i < 3; ++i) pourFollowingTheHand();
    }

    void tapWhereTheHandPoints()
    {
        const Vec2 at = watchHandTap();
        s->tap(at.x, at.y);
    }

    // The mixing runs from here: everything poured, the mixer in, the bowl tapped.
    void startMixing()
    {
        pourAllThree();
        tapWhereTheHandPoints(); // the mixer
        tapWhereTheHandPoints(); // the bowl
    }

    void expectFrameMatches(const std::string& golden)
    {
        testsupport::expectMatchesGolden(golden, s->renderer().surfaceWidth(), s->renderer().surfaceHeight(),
                                         s->renderer().surfacePixels());
    }

    bool mixingSounds()
    {
        const auto& playing = s->audio().playing();
        return std::any_of(playing.begin(), playing.end(), [](const auto& p) { return p.second.file == kMixingSound; });
    }

    engine::Sprite *hand = nullptr, *marker = nullptr, *mixer = nullptr, *mixView = nullptr, *next = nullptr;
    engine::Sprite *flourHeap = nullptr, *flourInBowl = nullptr, *sugarHeap = nullptr, *sugarInBowl = nullptr;
    engine::Sprite* milkStream = nullptr;
    std::vector<engine::Sprite*> containers;
};

TEST_F(DoughStep, FollowingTheHandPoursMixesAndReachesTheNextButton)
{
    s->wait(1.05);
    EXPECT_TRUE(marker->isVisible()) << "the marker is not shown at 1 s";
    for (size_t i = 0; i < containers.size(); ++i) {
        SCOPED_TRACE(kPours[i].container);
        const auto [from, to] = watchHandPass();
        EXPECT_TRUE(containers[i]->boundingBox().containsPoint(from)) << "the hand starts off the container";
        s->drag(from.x, from.y, to.x, to.y, 0.8);
        EXPECT_EQ(containers[i]->getOpacity(), 254) << "it did not pour";
    }
    const Vec2 atMixer = watchHandTap();
    // Both heaps grown in the bowl, both bowls emptied, the milk on its last frame.
    for (engine::Sprite* heap : {flourHeap, sugarHeap}) EXPECT_FLOAT_EQ(heap->getScaleY(), 1.f);
    for (engine::Sprite* content : {flourInBowl, sugarInBowl}) EXPECT_FLOAT_EQ(content->getScaleY(), 0.f);
    EXPECT_TRUE(milkStream->isVisible());
    EXPECT_EQ(testsupport::pictureOf(milkStream), "milk-7.png");
    EXPECT_TRUE(mixer->boundingBox().containsPoint(atMixer));
    s->tap(atMixer.x, atMixer.y);
    EXPECT_FALSE(mixer->isVisible());
    EXPECT_TRUE(mixView->isVisible());
    const Vec2 atBowl = watchHandTap();
    EXPECT_TRUE(mixView->boundingBox().containsPoint(atBowl));
    s->tap(atBowl.x, atBowl.y);
    s->wait(5.2);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(mixingSounds());

    const std::vector<TraceEvent> e = events();
    for (int hint = 1; hint <= 5; ++hint)
        EXPECT_EQ(countOf(e, "log han count " + std::to_string(hint)), 1) << "hint " << hint;
    for (const PourCase& c : kPours) EXPECT_EQ(countOf(e, std::string("effect play ") + c.sound), 1) << c.sound;
    EXPECT_EQ(countOf(e, std::string("effect play ") + kMixingSound + " loop"), 1);
    EXPECT_EQ(countOf(e, "effect play done.mp3"), 1);

    s->tap(kNextButton.x, kNextButton.y);
    s->step(2);
    EXPECT_EQ(s->traceOf("scene").back(), "PlayArea_6");
}

TEST_F(DoughStep, AContainerLetGoShortGoesHomeOnceAndLaterTapsMoveNothing)
{
    for (size_t i = 0; i < containers.size(); ++i) {
        SCOPED_TRACE(kPours[i].container);
        engine::Sprite* container = containers[i];
        const auto [from, to] = watchHandPass();
        // Halfway to the marker, then let go.
        s->drag(from.x, from.y, (from.x + to.x) * 0.5f, from.y + 40.f, 0.3);
        const double released = s->time();
        EXPECT_EQ(container->getPosition(), kContainerHome);
        EXPECT_EQ(container->getZOrder(), 0);
        EXPECT_EQ(container->getOpacity(), 255);

        // Taps on the wall and a drag from there over the marker: the container stays home, and
        // the hint comes back once, for the let-go only.
        s->wait(0.5);
        s->tap(kEmptyWall.x, kEmptyWall.y);
        s->wait(0.5);
        s->drag(kEmptyWall.x, kEmptyWall.y, to.x, to.y, 0.5);
        s->wait(0.5);
        EXPECT_EQ(container->getPosition(), kContainerHome);
        EXPECT_EQ(container->getOpacity(), 255) << "poured from a drag that did not start on it";
        const std::vector<TraceEvent> after = eventsFrom(released);
        EXPECT_EQ(countOf(after, std::string("log ") + kPours[i].hint), 1);
        EXPECT_EQ(countOf(after, "effect play click.mp3"), 0);
        // One hint at a time on the hand.
        EXPECT_LE(hand->numberOfRunningActions(), 1u);

        // It can still be taken and poured.
        pourFollowingTheHand();
        EXPECT_EQ(container->getOpacity(), 254);
    }
}

TEST_F(DoughStep, FlourPouredBeforeTheMarkerShowsBringsItBackForTheSugarOnTime)
{
    // Straight up from the bowl to the marker's place, before it has shown.
    s->down(kContainerHome.x, kContainerHome.y);
    for (int i = 1; i <= 20 && containers[0]->getOpacity() == 255; ++i) {
        s->step();
        s->move(kContainerHome.x + (606.84f - kContainerHome.x) * float(i) / 20.f,
                kContainerHome.y + (482.74f - kContainerHome.y) * float(i) / 20.f);
    }
    const double poured = s->time();
    s->up(606.84f, 482.74f);
    ASSERT_EQ(containers[0]->getOpacity(), 254);
    ASSERT_LT(poured - started, 0.9);
    s->wait(1.0);
    EXPECT_FALSE(marker->isVisible()) << "the opening timer showed the marker before the sugar bowl came";
    while (!marker->isVisible() && s->time() - poured < 6.0) s->step();
    EXPECT_NEAR(s->time() - poured, 3.7, 1.5 / 60.0);
    EXPECT_NEAR(marker->getPositionX(), 612.84f, 0.01f);
    EXPECT_NEAR(containers[1]->getPositionX(), kContainerHome.x, 0.01f);
}

TEST_F(DoughStep, TheMixingCannotStartAgain)
{
    startMixing();
    const double mixingFrom = s->time();
    ASSERT_TRUE(mixingSounds());
    // During the mixing and after it: where the mixer was, then the bowl, again and again.
    for (int round = 0; round < 2; ++round) {
        s->wait(0.6);
        s->tap(kMixerHint.x, kMixerHint.y);
        s->wait(0.4);
        s->tap(kBowlHint.x, kBowlHint.y);
        s->wait(0.4);
    }
    s->wait(4.5);
    ASSERT_TRUE(next->isVisible());
    const unsigned pulse = next->numberOfRunningActions();
    s->tap(kMixerHint.x, kMixerHint.y);
    s->wait(0.4);
    s->tap(kBowlHint.x, kBowlHint.y);
    s->wait(6.0);

    const std::vector<TraceEvent> e = eventsFrom(mixingFrom);
    EXPECT_EQ(countOf(events(), std::string("effect play ") + kMixingSound + " loop"), 1);
    EXPECT_EQ(countOf(e, "effect play done.mp3"), 1);
    EXPECT_EQ(countOf(e, "effect play click.mp3"), 0);
    EXPECT_EQ(countOf(e, "log han count 5"), 0) << "the bowl's hint came back";
    EXPECT_FALSE(mixingSounds());
    EXPECT_EQ(next->numberOfRunningActions(), pulse);
    EXPECT_FALSE(handOnScreen());
}

TEST_F(DoughStep, BackKeyWhileMixingLeavesOnceAndSilencesTheMixer)
{
    startMixing();
    s->wait(2.0);
    ASSERT_TRUE(mixingSounds());
    const double pressed = s->time();
    s->back();
    s->back();
    s->wait(6.0);
    const std::vector<TraceEvent> after = eventsFrom(pressed);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().line(), "effect stopall");
    EXPECT_EQ(countOf(after, "scene MainScreen"), 1);
    EXPECT_EQ(countOf(after, "effect play done.mp3"), 0);
    EXPECT_FALSE(mixingSounds());
}

// The goldens are drawn at the design size, one pixel a unit.
class DoughStepFrames : public DoughStep {
protected:
    void SetUp() override { start(1024, 768); }
};

TEST_F(DoughStepFrames, FlourInMilkInMixingAndDoneMatchGoldens)
{
    // Halfway through the flour's and the milk's pours, the streams running.
    pourFollowingTheHand();
    s->wait(1.6);
    expectFrameMatches("dough_flour_in");
    pourFollowingTheHand();
    pourFollowingTheHand();
    s->wait(2.0);
    expectFrameMatches("dough_milk_in");
    tapWhereTheHandPoints();
    tapWhereTheHandPoints();
    s->wait(2.5);
    expectFrameMatches("dough_mixing");
    s->wait(3.0);
    expectFrameMatches("dough_complete");
}

} // namespace
