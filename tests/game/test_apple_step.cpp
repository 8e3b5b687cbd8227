// The apple step, played the way a child plays it: an apple to the plate, the skin rubbed off with
// the peeler, seven knife strokes, the pieces carried to the steel bowl; twice.

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testsupport::findSprite;
using testsupport::countOf;
using testsupport::runningLayer;
using testsupport::TraceEvent;

// Where the hand shows the way, in the step layer's units.
constexpr Vec2 kTakeFrom{243.52f, 185.23f}, kTakeTo{523.02f, 180.29f};
constexpr Vec2 kPeelerHint{869.49f, 148.35f};
constexpr Vec2 kKnifeHint{868.52f, 150.29f};
constexpr Vec2 kCarryFrom{535.99f, 170.32f}, kCarryTo{844.52f, 191.23f};
constexpr Vec2 kNextButton{1102.88f, 170.f};
// Where the knife waits before strokes 2 to 7.
const std::vector<Vec2> kStrokeStarts = {
    {511.03f, 184.26f}, {386.54f, 266.98f}, {578.78f, 220.13f}, {498.35f, 247.71f}, {462.08f, 254.51f}, {390.07f, 229.6f},
};

class AppleStep : public testsupport::StepTest {
protected:
    void SetUp() override { start(1280, 720); }

    void start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(openStep("PlayArea_2", width, height));
        peeler = findSprite(layer, "peeler-thumb-.png");
        knife = findSprite(layer, "Knife_front.png");
        cutApple = findSprite(layer, "katting-apple-5.png");
        hand = findSprite(layer, "hand.png");
        next = findSprite(layer, "next.png");
        for (engine::Node* child : layer->getChildren())
            if (auto* target = dynamic_cast<engine::RenderTexture*>(child)) peelLayer = target;
        ASSERT_TRUE(peeler && knife && cutApple && hand && next && peelLayer);
    }

    int clicks() const { return countOf(events(), "effect play click.mp3"); }

    void takeAppleToPlate()
    {
        s->drag(kTakeFrom.x, kTakeFrom.y, kTakeTo.x, kTakeTo.y, 0.8);
        s->wait(0.5);
    }

    // Takes the peeler where the hand starts and rubs the apple row by row, the brush 70 above the
    // finger; lets go unless told to hold on.
    void rubTheSkinOff(bool letGo = true)
    {
        s->down(kPeelerHint.x, kPeelerHint.y);
        s->step();
        // Over to the apple first, as a finger goes.
        for (Vec2 p : {Vec2{700.f, 160.f}, Vec2{560.f, 140.f}}) {
            s->move(p.x, p.y);
            s->step();
        }
        bool leftToRight = true;
        for (float y : {120.f, 150.f, 180.f, 210.f, 236.f}) {
            for (int i = 0; i <= 24; ++i) {
                const float x = 405.f + 143.f * float(leftToRight ? i : 24 - i) / 24.f;
                s->move(x, y);
                s->step();
            }
            leftToRight = !leftToRight;
        }
        if (letGo) s->up(405.f, 236.f);
        s->wait(1.6); // the peeler leaves, the knife comes in, the hand taps it
    }

    void cutSevenStrokes()
    {
        s->tap(kKnifeHint.x, kKnifeHint.y); // readies the knife
        s->wait(0.2);
        s->drag(442.12f, 236.14f, 442.12f, 100.f, 0.5);
        s->wait(0.8);
        for (Vec2 from : kStrokeStarts) {
            s->drag(from.x, from.y, from.x - 60.f, from.y - 60.f, 0.4);
            s->wait(0.8);
        }
        s->wait(1.0); // the steel bowl slides in, the hand shows the carry
    }

    void carryThePieces() { s->drag(kCarryFrom.x, kCarryFrom.y, kCarryTo.x, kCarryTo.y, 0.8); }

    void expectFrameMatches(const std::string& golden)
    {
        testsupport::expectMatchesGolden(golden, s->renderer().surfaceWidth(), s->renderer().surfaceHeight(),
                                         s->renderer().surfacePixels());
    }

    engine::Sprite *peeler = nullptr, *knife = nullptr, *cutApple = nullptr, *hand = nullptr, *next = nullptr;
    engine::RenderTexture* peelLayer = nullptr;
};

TEST_F(AppleStep, BothApplesFollowingTheHandReachTheNextButton)
{
    s->wait(1.2);
    for (int apple = 1; apple <= 2; ++apple) {
        SCOPED_TRACE("apple " + std::to_string(apple));
        takeAppleToPlate();
        EXPECT_TRUE(cutApple->isVisible()) << "the apple did not land on the plate";
        s->wait(1.0);
        rubTheSkinOff();
        cutSevenStrokes();
        carryThePieces();
        s->wait(apple == 1 ? 2.8 : 2.5);
    }
    EXPECT_TRUE(next->isVisible());

    const std::vector<TraceEvent> e = events();
    for (int spot = 1; spot <= 75; ++spot)
        EXPECT_EQ(countOf(e, "log counter " + std::to_string(spot)), 2) << "spot " << spot;
    EXPECT_EQ(countOf(e, "log complite"), 2);
    EXPECT_EQ(countOf(e, "effect play cutting.mp3"), 14);
    EXPECT_EQ(countOf(e, "log set"), 12);
    // Peeling done and delivered, twice; the second delivery rings twice.
    EXPECT_EQ(countOf(e, "effect play done.mp3"), 5);
    EXPECT_GE(countOf(e, "effect play Mask.mp3 loop"), 2);

    s->tap(kNextButton.x, kNextButton.y);
    s->step(2);
    EXPECT_EQ(s->traceOf("scene").back(), "PlayArea_3");
}

TEST_F(AppleStep, TheSkinComesOffRightUnderTheBrush)
{
    s->wait(1.2);
    takeAppleToPlate();
    s->wait(1.0);
    const engine::Texture* skin = peelLayer->getTexture();
    ASSERT_NE(skin, nullptr);
    auto alphaAt = [&](Vec2 layerPoint) {
        const int x = int(layerPoint.x), y = skin->height() - 1 - int(layerPoint.y);
        return skin->pixels()[size_t(y) * size_t(skin->width()) + size_t(x)] >> 24;
    };
    // The skin is drawn where the apple lies, in the layer's own units.
    EXPECT_EQ(alphaAt({476.f, 246.f}), 255u);
    EXPECT_EQ(alphaAt({300.f, 246.f}), 0u);

    // One short rub across the middle, the finger at y 176: the skin goes at y 246, 70 above it.
    s->down(kPeelerHint.x, kPeelerHint.y);
    s->step();
    for (float x = 450.f; x <= 500.f; x += 5.f) {
        s->move(x, 176.f);
        s->step();
    }
    EXPECT_EQ(alphaAt({470.f, 246.f}), 0u) << "no skin erased above the finger";
    EXPECT_EQ(alphaAt({470.f, 195.f}), 255u) << "skin erased at the finger instead of above it";
    EXPECT_EQ(alphaAt({430.f, 300.f}), 255u);

    // A move to the same place stamps nothing and counts nothing.
    const size_t counts = s->traceOf("log").size();
    s->move(500.f, 176.f);
    s->step();
    EXPECT_EQ(s->traceOf("log").size(), counts);
    s->up(500.f, 176.f);
}

TEST_F(AppleStep, AppleLetGoShortOfThePlateGoesBackAndTheHintReturns)
{
    s->wait(1.2);
    engine::Sprite* apple1 = findSprite(layer, "bowel_apple1.png");
    const Vec2 home = apple1->getPosition();
    s->drag(kTakeFrom.x, kTakeFrom.y, 330.f, 185.f, 0.3);
    const double released = s->time();
    EXPECT_EQ(apple1->getPosition(), home);
    EXPECT_EQ(apple1->getZOrder(), 3);
    EXPECT_FALSE(cutApple->isVisible());
    // The hint comes back after 0.3 s and the hand shows 1 s later, where it showed before.
    while (!(hand->isVisible() && hand->getPositionX() < 2000.f) && s->time() - released < 3.0) s->step();
    EXPECT_NEAR(s->time() - released, 1.3, 2.5 / 60.0);
    EXPECT_NEAR(hand->getPositionX(), kTakeFrom.x, 0.01f);
}

TEST_F(AppleStep, NothingReactsBeforeItsTime)
{
    s->wait(1.5);
    // The hidden next button, the peeler with no apple on the plate, the parked knife's side of the
    // screen (the farthest a finger reaches).
    for (Vec2 p : {kNextButton, kPeelerHint, Vec2{1194.f, 215.22f}}) {
        s->tap(p.x, p.y);
        s->step();
    }
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(s->traceOf("scene").back(), "PlayArea_2");
    EXPECT_FALSE(cutApple->isVisible());
    EXPECT_GT(knife->getPositionX(), 1200.f);
}

TEST_F(AppleStep, NoSecondAppleWhileTheFirstIsCutOrCarried)
{
    s->wait(1.2);
    takeAppleToPlate();
    s->wait(1.0);
    rubTheSkinOff();
    cutSevenStrokes();
    // The pieces wait on the plate: the bowl apples stay where they are.
    const int before = clicks();
    s->drag(kTakeFrom.x, kTakeFrom.y, kTakeTo.x, kTakeTo.y, 0.8);
    EXPECT_EQ(clicks(), before);
    EXPECT_NE(findSprite(layer, "katting-apple-12.png"), nullptr) << "a new apple replaced the cut one";

    // Pieces let go short of the bowl go back, and the hand shows the carry again.
    s->drag(kCarryFrom.x, kCarryFrom.y, 600.f, 180.f, 0.3);
    const double released = s->time();
    while (!(hand->isVisible() && hand->getPositionX() < 2000.f) && s->time() - released < 3.0) s->step();
    EXPECT_NEAR(s->time() - released, 1.3, 2.5 / 60.0);
    EXPECT_NEAR(hand->getPositionX(), kCarryFrom.x, 0.01f);
    // And they can be taken again from the plate.
    carryThePieces();
    EXPECT_EQ(countOf(events(), "effect play done.mp3"), 2);
}

TEST_F(AppleStep, BackKeyWhilePeelingSilencesTheScrapingAndLeavesOnce)
{
    s->wait(1.2);
    takeAppleToPlate();
    s->wait(1.0);
    s->down(kPeelerHint.x, kPeelerHint.y);
    s->step();
    for (float x = 420.f; x <= 520.f; x += 10.f) {
        s->move(x, 200.f);
        s->step();
    }
    ASSERT_EQ(countOf(events(), "effect play Mask.mp3 loop"), 1);
    const double pressed = s->time();
    s->back();
    s->back();
    s->step(3);
    const std::vector<TraceEvent> after = testsupport::eventsSince(s->trace(), pressed);
    EXPECT_EQ(countOf(after, "scene MainScreen"), 1);
    EXPECT_EQ(countOf(after, "host showExitDialog"), 0);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().line(), "effect stopall");
}

TEST_F(AppleStep, AfterTheCompletionOnlyTheNextButtonReacts)
{
    s->wait(1.2);
    for (int apple = 1; apple <= 2; ++apple) {
        takeAppleToPlate();
        s->wait(1.0);
        rubTheSkinOff();
        cutSevenStrokes();
        carryThePieces();
        s->wait(apple == 1 ? 2.8 : 2.5);
    }
    ASSERT_TRUE(next->isVisible());
    const int pause = next->numberOfRunningActions();
    const int before = clicks();
    const int done = countOf(events(), "effect play done.mp3");
    // The cut apple's place, the last bowl apple, the peeler's place: nothing starts again.
    s->drag(kCarryFrom.x, kCarryFrom.y, kCarryTo.x, kCarryTo.y, 0.8);
    s->drag(kTakeFrom.x, kTakeFrom.y, kTakeTo.x, kTakeTo.y, 0.8);
    s->tap(850.f, 160.f);
    s->wait(2.5);
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(countOf(events(), "effect play done.mp3"), done);
    EXPECT_EQ(int(next->numberOfRunningActions()), pause) << "a second pulse joined the first";
    s->tap(kNextButton.x, kNextButton.y);
    s->step(2);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(s->traceOf("scene").back(), "PlayArea_3");
}

// The goldens are drawn at the design size, one pixel a unit.
class AppleStepFrames : public AppleStep {
protected:
    void SetUp() override { start(1024, 768); }
};

TEST_F(AppleStepFrames, OnThePlatePeeledAndCutMatchGoldens)
{
    s->wait(1.2);
    takeAppleToPlate();
    s->wait(1.0);
    expectFrameMatches("apple_step_on_plate");
    rubTheSkinOff();
    expectFrameMatches("apple_step_peeled");
    cutSevenStrokes();
    expectFrameMatches("apple_step_cut");
}

TEST(ApplePlaythroughScript, FromLaunchThroughEggsAndApplesToTheNextButton)
{
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(testsupport::playScript("apple_playthrough.txt", "littlepie-apple-script", lines));
    const std::vector<TraceEvent> e = testsupport::traceEvents(lines);
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "littlepie-apple-script";
    std::vector<std::string> scenes;
    for (const TraceEvent& ev : e)
        if (ev.kind == "scene") scenes.push_back(ev.details);
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainScreen", "PlayArea_1", "PlayArea_2", "PlayArea_3"}));
    EXPECT_EQ(countOf(e, "log counter 75"), 2);
    EXPECT_EQ(countOf(e, "log complite"), 2);
    EXPECT_EQ(countOf(e, "effect play cutting.mp3"), 14);
    for (const char* shot : {"apple_step_on_plate", "apple_step_peeled", "apple_step_cut", "apple_step_complete"})
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(shot) + ".png"))) << shot;
}

} // namespace
