// The filling and oven step, played the way a child plays it: the apples, the sugar and the pepper
// poured where the marker turns, the spoon brought in, stirring while the finger is held, then the
// oven's door, the dish, the door, the switch, the gauge, the switch and the door again.

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testsupport::findSprite;
using testsupport::countOf;
using testsupport::pictureOf;
using testsupport::runningLayer;
using testsupport::TraceEvent;
using testsupport::Way;

// The hand's ways.
constexpr Way kApplesWay{{193.58f, 164.32f}, {590.96f, 345.98f}};
constexpr Way kSugarWay{{869.49f, 148.35f}, {648.84f, 467.74f}};
constexpr Way kPepperWay{{899.49f, 190.26f}, {630.84f, 316.07f}};
constexpr Way kSpoonWay{{203.47f, 138.38f}, {534.05f, 306.02f}};
constexpr Way kDishWay{{208.5f, 196.26f}, {843.55f, 265.16f}};
constexpr Vec2 kBowl{500.f, 282.1f};
constexpr Vec2 kDoorToOpen{892.35f, 256.16f};
constexpr Vec2 kDoorToClose{479.09f, 239.14f};
constexpr Vec2 kSwitch{1022.22f, 324.99f};
constexpr Vec2 kDoorToTakeOut{895.43f, 257.13f};

// When `line` first appears, or -1.
double firstTime(const std::vector<TraceEvent>& events, const std::string& line)
{
    for (const TraceEvent& e : events)
        if (e.line() == line) return e.time;
    return -1.0;
}

class FillingStep : public testsupport::StepTest {
protected:
    void SetUp() override { start(1280, 720); }

    void start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(openStep("PlayArea_3", width, height));
        appleBowl = findSprite(layer, "s3_apple_1.png");
        sugarBowl = findSprite(layer, "sugar-bowl.png");
        pepperShaker = findSprite(layer, "paper-botal.png");
        spoon = findSprite(layer, "spoon-thumb.png");
        stirView = findSprite(layer, "apple_mixing_1.png");
        oven = findSprite(layer, "owan.png");
        ovenSwitch = findSprite(layer, "owan-off-button.png");
        dish = findSprite(layer, "own_plate_1.png");
        marker = findSprite(layer, "hint.png");
        hand = findSprite(layer, "hand.png");
        next = findSprite(layer, "next.png");
        for (engine::Node* child : layer->getChildren())
            if (auto* g = dynamic_cast<engine::ProgressTimer*>(child)) gauge = g;
        ASSERT_TRUE(appleBowl && sugarBowl && pepperShaker && spoon && stirView && oven && ovenSwitch && dish && marker &&
                    hand && next && gauge);
    }

    // Steps until `done` holds, for at most `seconds`; false if it never did.
    bool stepUntil(const std::function<bool()>& done, double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0) && !done(); ++i) s->step();
        return done();
    }

    bool handOnScreen() const
    {
        const Vec2 p = hand->getPosition();
        return hand->isVisible() && p.x > -300.f && p.x < 1300.f && p.y > -300.f && p.y < 1000.f;
    }

    // The apples, the sugar and the pepper poured, each when the hand shows it.
    void pourAll()
    {
        s->wait(2.0 - (s->time() - started));
        follow(kApplesWay);
        s->wait(3.0);
        follow(kSugarWay);
        s->wait(6.0);
        follow(kPepperWay);
        s->wait(4.0);
    }

    // Everything in the bowl and the spoon dropped into it: the child may stir.
    void fillTheBowl()
    {
        pourAll();
        follow(kSpoonWay);
        s->wait(0.3);
    }

    void stir(double seconds)
    {
        s->down(kBowl.x, kBowl.y);
        s->wait(seconds);
        s->up(kBowl.x, kBowl.y);
    }

    // Stirred, the door opened, the dish in and the door closed: the switch may be pressed.
    void readyToBake()
    {
        fillTheBowl();
        stir(2.5);
        s->wait(1.0);
        s->tap(kDoorToOpen.x, kDoorToOpen.y);
        s->wait(1.5);
        follow(kDishWay);
        s->wait(0.6);
        s->tap(kDoorToClose.x, kDoorToClose.y);
        s->wait(0.6);
    }

    engine::Sprite *appleBowl = nullptr, *sugarBowl = nullptr, *pepperShaker = nullptr, *spoon = nullptr;
    engine::Sprite *stirView = nullptr, *oven = nullptr, *ovenSwitch = nullptr, *dish = nullptr;
    engine::Sprite *marker = nullptr, *hand = nullptr, *next = nullptr;
    engine::ProgressTimer* gauge = nullptr;
};

TEST_F(FillingStep, FollowingTheHandFillsStirsAndBakesToTheNextButton)
{
    pourAll();
    EXPECT_EQ(pictureOf(appleBowl), "s3_apple_7.png");
    EXPECT_EQ(appleBowl->getOpacity(), 254);
    // The heap in the steel bowl is the layer's own sprite; the sugar bowl's is its child.
    engine::Node* heap = nullptr;
    for (engine::Node* child : layer->getChildren())
        if (pictureOf(child) == "s3-sugar-6.png") heap = child;
    ASSERT_NE(heap, nullptr);
    EXPECT_FLOAT_EQ(heap->getScale(), 1.f);
    EXPECT_TRUE(findSprite(layer, "papper_img_2.png")->isVisible());
    follow(kSpoonWay);
    s->wait(0.3);
    EXPECT_TRUE(stirView->isVisible());
    EXPECT_FALSE(spoon->isVisible() || marker->isVisible() || appleBowl->isVisible());
    stir(2.5);
    s->wait(1.0);
    EXPECT_EQ(oven->getPosition(), (Vec2{682.23f, 271.f}));
    EXPECT_TRUE(dish->isVisible());
    s->tap(kDoorToOpen.x, kDoorToOpen.y);
    s->wait(1.5);
    follow(kDishWay);
    s->wait(0.6);
    s->tap(kDoorToClose.x, kDoorToClose.y);
    s->wait(0.6);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(5.7);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(0.6);
    s->tap(kDoorToTakeOut.x, kDoorToTakeOut.y);
    s->wait(2.3);
    ASSERT_TRUE(next->isVisible());
    EXPECT_EQ(pictureOf(dish), "own_plate_2.png");

    const std::vector<TraceEvent> e = events();
    for (int step = 1; step <= 9; ++step)
        EXPECT_GE(countOf(e, "log hand count " + std::to_string(step)), 1) << "hint " << step;
    EXPECT_EQ(countOf(e, "effect play applefllow.mp3"), 4);
    EXPECT_EQ(countOf(e, "log start"), 1);
    EXPECT_EQ(countOf(e, "log complite"), 1);
    EXPECT_EQ(countOf(e, "effect play click1.mp3"), 2);
    EXPECT_NEAR(firstTime(e, "effect play baking ok.mp3") - firstTime(e, "log start"), 5.1, 1.5 / 60.0);

    s->tap(1102.88f, 170.f);
    s->step(2);
    EXPECT_EQ(s->traceOf("scene").back(), "PlayArea_5");
}

// Each tool in its turn is first let go short of the marker: it goes back to where it rests (the
// sliding ones taken while still sliding in), stays there, and its hint (with its voice) comes back.
TEST_F(FillingStep, ToolLetGoShortGoesHomeAndItsHintReturns)
{
    struct Case {
        const char* name;
        engine::Sprite* tool;
        Way way;
        Vec2 home;
        const char* voice;
        float slideFromX; // where it slides in from; 0: it waits on the table from the start
    };
    const std::vector<Case> cases = {
        {"apples", appleBowl, kApplesWay, {143.65f, 220.17f}, nullptr, 0.f},
        {"sugar", sugarBowl, kSugarWay, {856.04f, 217.74f}, "Step7.mp3", 1500.f},
        {"pepper", pepperShaker, kPepperWay, {862.52f, 240.68f}, "Step8.mp3", 1500.f},
        {"spoon", spoon, kSpoonWay, {158.f, 181.26f}, "Step9.mp3", -300.f},
    };
    s->wait(2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 grip = c.way.from;
        if (c.slideFromX != 0.f) {
            // Halfway in: taken where it is.
            ASSERT_TRUE(stepUntil([&] { return c.tool->getPositionX() != c.slideFromX; }, 6.0)) << "it never came";
            s->wait(0.25);
            grip = c.tool->getPosition();
            ASSERT_GT(std::abs(grip.x - c.slideFromX), 100.f) << "not sliding yet";
            ASSERT_GT(std::abs(grip.x - c.home.x), 50.f) << "already home";
        }
        const int clicks = count("effect play click.mp3");
        // A little way, away from the marker.
        s->drag(grip.x, grip.y, grip.x - 30.f, grip.y - 20.f, 0.2);
        ASSERT_EQ(count("effect play click.mp3"), clicks + 1) << "not taken";
        const double released = s->time();
        EXPECT_EQ(c.tool->getPosition(), c.home);
        EXPECT_FLOAT_EQ(c.tool->getRotation(), 0.f);
        // Back 0.3 s later the hint, its voice 0.5 s after that, the hand 1 s after the hint.
        ASSERT_TRUE(stepUntil([&] { return handOnScreen(); }, 3.0));
        EXPECT_NEAR(s->time() - released, 1.3, 2.5 / 60.0);
        EXPECT_NEAR(hand->getPositionX(), c.way.from.x, 0.01f);
        EXPECT_EQ(c.tool->getPosition(), c.home) << "something moved it on after the release";
        if (c.voice) {
            const double spoke = firstTime(eventsFrom(released), std::string("effect play ") + c.voice);
            EXPECT_NEAR(spoke - released, 0.8, 2.5 / 60.0);
        }
        // Now as the hand shows.
        follow(c.way);
    }
    // The spoon is in the bowl: its old place takes no touch, and no hint comes for it.
    const double dropped = s->time();
    s->tap(158.f, 181.26f);
    s->wait(4.0);
    const std::vector<TraceEvent> after = eventsFrom(dropped);
    EXPECT_EQ(countOf(after, "effect play click.mp3"), 0);
    EXPECT_EQ(countOf(after, "log hand count 4"), 0);
    EXPECT_FALSE(spoon->isVisible());
    EXPECT_TRUE(stirView->isVisible());
}

// A tool taken while it slides in and dropped at once stays where it was dropped: the slide does not
// carry the sugar bowl off its pouring place, nor bring back the spoon (hidden, but still touchable)
// or the marker once the spoon is in the bowl.
TEST_F(FillingStep, ToolTakenWhileSlidingInStaysWhereItIsDropped)
{
    s->wait(2.0);
    follow(kApplesWay);
    struct Case {
        const char* name;
        engine::Sprite* tool;
        float slideFromX;
    };
    for (const Case& c : {Case{"sugar", sugarBowl, 1500.f}, Case{"spoon", spoon, -300.f}}) {
        SCOPED_TRACE(c.name);
        if (c.tool == spoon) {
            // The sugar and the pepper go in the ordinary way first.
            s->wait(5.5);
            follow(kPepperWay);
        }
        ASSERT_TRUE(stepUntil([&] { return c.tool->getPositionX() != c.slideFromX; }, 6.0)) << "it never came";
        s->wait(0.3);
        const Vec2 grip = c.tool->getPosition();
        const Vec2 target = c.tool == spoon ? kSpoonWay.to : kSugarWay.to;
        const int clicks = count("effect play click.mp3");
        s->drag(grip.x, grip.y, target.x, target.y, 0.15);
        ASSERT_EQ(count("effect play click.mp3"), clicks + 1) << "not taken while sliding";
        s->wait(0.4);
        if (c.tool == sugarBowl) {
            EXPECT_EQ(sugarBowl->getPosition(), (Vec2{613.82f, 514.19f})) << "it was carried off its pouring place";
        } else {
            const double dropped = s->time();
            EXPECT_FALSE(spoon->isVisible());
            EXPECT_LT(spoon->getPositionX(), -1000.f) << "the slide brought the spoon back";
            s->tap(158.f, 181.26f);
            s->wait(4.0);
            const std::vector<TraceEvent> after = eventsFrom(dropped);
            EXPECT_EQ(countOf(after, "effect play click.mp3"), 0);
            EXPECT_EQ(countOf(after, "log hand count 4"), 0);
            EXPECT_FALSE(marker->isVisible()) << "the marker came back over the bowl";
        }
    }
}

// Before the pepper is in, the spoon cannot be taken, even where it waits off the left edge.
TEST_F(FillingStep, TheSpoonWaitsForThePepper)
{
    s->wait(2.0);
    follow(kApplesWay);
    s->wait(3.0);
    const int clicks = count("effect play click.mp3");
    const Vec2 p = spoon->getPosition();
    s->drag(p.x, p.y, kSpoonWay.to.x, kSpoonWay.to.y, 0.8);
    EXPECT_EQ(count("effect play click.mp3"), clicks);
    EXPECT_EQ(spoon->getPosition(), p);
    EXPECT_FALSE(stirView->isVisible());
    // The step goes on as the hand shows.
    follow(kSugarWay);
    EXPECT_EQ(sugarBowl->getOpacity(), 254);
}

// The stirring moves on only while the finger is held: a pause keeps the frame and silences the
// loop it started, the next hold goes on from there, and the oven comes after 2.4 s held in all.
TEST_F(FillingStep, StirringPausesWhenTheFingerLiftsAndResumesWhereItStopped)
{
    fillTheBowl();
    const double spoonIn = s->time();
    const Vec2 ovenAway = oven->getPosition();

    auto loopsAndStops = [&](double since, std::vector<int>& loops, std::vector<int>& stops) {
        // The recording player numbers its effects 1, 2, 3 ... in the order they are played.
        int plays = 0;
        for (const TraceEvent& e : testsupport::traceEvents(s->trace())) {
            if (e.kind == "effect" && e.details.rfind("play ", 0) == 0) ++plays;
            if (e.time < since - 1e-3) continue;
            if (e.line() == "effect play sc7_clean_wool.mp3 loop") loops.push_back(plays);
            if (e.kind == "effect" && e.details.rfind("stop ", 0) == 0) stops.push_back(std::stoi(e.details.substr(5)));
        }
    };

    s->down(kBowl.x, kBowl.y);
    s->wait(1.0);
    const std::string held = pictureOf(stirView);
    EXPECT_NE(held, "apple_mixing_1.png") << "it did not stir";
    s->up(kBowl.x, kBowl.y);
    s->wait(2.0);
    EXPECT_EQ(pictureOf(stirView), held) << "it stirred on without the finger";
    EXPECT_EQ(oven->getPosition(), ovenAway);

    s->down(kBowl.x, kBowl.y);
    s->step();
    EXPECT_EQ(pictureOf(stirView), held) << "it started again from the first frame";
    s->wait(1.3);
    EXPECT_TRUE(stirView->isVisible()) << "done before 2.4 s of stirring";
    s->wait(0.2);
    EXPECT_FALSE(stirView->isVisible());
    s->up(kBowl.x, kBowl.y);

    std::vector<int> loops, stops;
    loopsAndStops(spoonIn, loops, stops);
    ASSERT_EQ(loops.size(), 2u);
    for (int id : loops) EXPECT_EQ(std::count(stops.begin(), stops.end(), id), 1) << "loop " << id;
    // No hint while stirring; the oven's comes 0.8 s after the end.
    EXPECT_EQ(countOf(eventsFrom(spoonIn), "log hand count 5"), 0);
    s->wait(1.0);
    EXPECT_EQ(countOf(eventsFrom(spoonIn), "log hand count 5"), 1);
    EXPECT_EQ(oven->getPosition(), (Vec2{682.23f, 271.f}));
}

// The switch does nothing until the door has closed over the dish, starts the gauge once, and a
// press while it bakes changes nothing.
TEST_F(FillingStep, TheSwitchWaitsForTheClosedDoorAndStartsTheGaugeOnce)
{
    fillTheBowl();
    stir(2.5);
    s->wait(1.0);
    auto press = [&] {
        s->tap(kSwitch.x, kSwitch.y);
        s->step();
    };
    press(); // door closed, dish outside
    s->tap(kDoorToOpen.x, kDoorToOpen.y);
    s->wait(1.5);
    press(); // door open, dish outside
    follow(kDishWay);
    s->wait(0.6);
    press(); // dish inside, door open
    EXPECT_EQ(count("effect play click1.mp3"), 0);
    EXPECT_EQ(count("log start"), 0);
    EXPECT_EQ(gauge->getPercentage(), 0.f);

    s->tap(kDoorToClose.x, kDoorToClose.y);
    s->wait(0.6);
    press();
    const double on = firstTime(events(), "log start");
    ASSERT_GE(on, 0.0);
    s->wait(1.0);
    press();
    s->wait(on + 2.5 - s->time());
    EXPECT_NEAR(gauge->getPercentage(), 50.f, 1.f);
    press();
    EXPECT_EQ(count("effect play click1.mp3"), 1);
    EXPECT_EQ(count("log start"), 1);
    s->wait(on + 5.2 - s->time());
    EXPECT_EQ(count("effect play baking ok.mp3"), 1);
    EXPECT_NEAR(firstTime(events(), "effect play baking ok.mp3") - on, 5.1, 1.5 / 60.0);

    press(); // off: the gauge empties at once
    EXPECT_EQ(count("effect play click1.mp3"), 2);
    EXPECT_EQ(gauge->getPercentage(), 0.f);
    press(); // nothing more
    EXPECT_EQ(count("effect play click1.mp3"), 2);
}

// The back key leaves once, whatever is going on, and silences the step.
TEST_F(FillingStep, BackKeyLeavesOnceAndStopsTheSounds)
{
    for (const char* moment : {"stirring", "baking"}) {
        SCOPED_TRACE(moment);
        ASSERT_NO_FATAL_FAILURE(start(1280, 720));
        if (std::string(moment) == "stirring") {
            fillTheBowl();
            s->down(kBowl.x, kBowl.y);
            s->wait(0.5);
            ASSERT_EQ(count("effect play sc7_clean_wool.mp3 loop"), 1);
        } else {
            readyToBake();
            s->tap(kSwitch.x, kSwitch.y);
            s->wait(2.0);
            ASSERT_EQ(count("log start"), 1);
        }
        const double pressed = s->time();
        s->back();
        s->back();
        s->wait(4.0);
        const std::vector<TraceEvent> after = eventsFrom(pressed);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front().line(), "effect stopall");
        EXPECT_EQ(countOf(after, "scene MainScreen"), 1);
        EXPECT_EQ(countOf(after, "effect play baking ok.mp3"), 0);
        EXPECT_EQ(countOf(after, "log complite"), 0);
        EXPECT_EQ(countOf(after, "effect play sc7_clean_wool.mp3 loop"), 0);
    }
}

// The marker is shown for each tool only where that tool goes: never for a frame where it was.
TEST_F(FillingStep, TheMarkerShowsOnlyWhereTheNextToolGoes)
{
    const std::vector<Vec2> places = {{557.4f, 395.92f}, {613.82f, 514.19f}, {595.f, 360.f}, {500.f, 349.f}};
    std::vector<Vec2> seen;
    auto watch = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            s->step();
            if (!marker->isVisible()) continue;
            const Vec2 p = marker->getPosition();
            if (seen.empty() || !(seen.back() == p)) seen.push_back(p);
        }
    };
    // Past the fly-in, so only resting places count.
    s->wait(1.4);
    seen.push_back(marker->getPosition());
    follow(kApplesWay);
    watch(3.0);
    follow(kSugarWay);
    watch(6.0);
    follow(kPepperWay);
    watch(4.0);
    EXPECT_EQ(seen, places);
    follow(kSpoonWay);
    watch(3.0);
    EXPECT_FALSE(marker->isVisible());
}

// The goldens are drawn at the design size, one pixel a unit.
class FillingStepFrames : public FillingStep {
protected:
    void SetUp() override { start(1024, 768); }

    void expectFrameMatches(const std::string& golden)
    {
        testsupport::expectMatchesGolden(golden, s->renderer().surfaceWidth(), s->renderer().surfaceHeight(),
                                         s->renderer().surfacePixels());
    }
};

TEST_F(FillingStepFrames, BowlFilledOvenBakingAndBakedDishMatchGoldens)
{
    pourAll();
    expectFrameMatches("filling_bowl_filled");
    follow(kSpoonWay);
    stir(2.5);
    s->wait(1.0);
    s->tap(kDoorToOpen.x, kDoorToOpen.y);
    s->wait(1.5);
    follow(kDishWay);
    s->wait(0.6);
    s->tap(kDoorToClose.x, kDoorToClose.y);
    s->wait(0.6);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(2.5);
    expectFrameMatches("filling_oven_baking");
    s->wait(3.2);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(0.6);
    s->tap(kDoorToTakeOut.x, kDoorToTakeOut.y);
    s->wait(1.2);
    expectFrameMatches("filling_baked_dish");
}

} // namespace
