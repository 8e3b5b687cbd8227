// The kitchen around every cooking step, seen through the egg step: layout and squeeze, the blink,
// the turning marker, the next button and the back key.

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_1.h"
#include "menus/MainScreen.h"
#include "menus/SettingPannel.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::count;
using testsupport::findSprite;
using testsupport::pictureOf;
using testsupport::runningLayer;

using littlepie::PlayArea_1;

class KitchenFrame : public ::testing::Test {
protected:
    // The first frame of the egg step.
    void startEggStep(uint32_t seed = 1)
    {
        platform::Options o;
        o.seed = seed;
        ASSERT_NO_FATAL_FAILURE(testsupport::launchIntoStep(s, "PlayArea_1", o, "littlepie-kitchen-frame"));
        stepStart = s->time();
    }

    PlayArea_1* step() const { return dynamic_cast<PlayArea_1*>(runningLayer()); }
    engine::Sprite* sprite(const std::string& picture) const { return findSprite(step(), picture); }

    std::unique_ptr<platform::HeadlessSession> s;
    double stepStart = 0.0;
};

TEST_F(KitchenFrame, BuildsTheKitchenInOrderAndSqueezesIt)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    PlayArea_1* layer = step();
    // Children in drawing order: by z, and in the order they were added within one z.
    const auto& children = layer->getChildren();
    ASSERT_GE(children.size(), 8u);

    // The settings panel is drawn above everything else.
    auto* panel = dynamic_cast<littlepie::SettingPannel*>(children.back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), 500);

    // Backdrop, the cook in drawing order, then the table.
    const std::vector<std::string> kitchen = {"BG_iphone5.png", "eye-white-part.png", "main-character.png", "eyeball1.png",
                                              "eyeball2.png", "eyeclose.png", "table.png"};
    for (size_t i = 0; i < kitchen.size(); ++i) {
        std::string picture = pictureOf(children[i]);
        if (kitchen[i] == "eyeclose.png" && picture == "eyeclose1.png") picture = "eyeclose.png"; // mid-blink
        EXPECT_EQ(picture, kitchen[i]) << "child " << i;
    }

    engine::Sprite* next = sprite("next.png");
    engine::Sprite* backdrop = sprite("black-background.png");
    engine::Sprite* hand = sprite("hand.png");
    engine::Sprite* marker = sprite("hint.png");
    engine::Sprite* table = sprite("table.png");
    ASSERT_TRUE(next && backdrop && hand && marker && table);
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(next->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(next->getZOrder(), 101);
    EXPECT_EQ(backdrop->getZOrder(), 100);
    // The hand is parked far away, not hidden.
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getZOrder(), 100);
    EXPECT_GT(hand->getPositionX(), 10000.f);

    // Squeezed: the layer is drawn at 0.75 width, the full-width pieces still cover the window, and
    // the next button lands near the right edge.
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(table->getScaleX(), 1.35f);
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 1.35f);
    for (engine::Sprite* wide : {table, backdrop}) {
        engine::Rect box = wide->boundingBox();
        engine::Vec2 left = layer->convertToWorldSpace(box.origin);
        engine::Vec2 right = layer->convertToWorldSpace({box.maxX(), box.maxY()});
        EXPECT_LE(left.x, 0.5f) << pictureOf(wide);
        EXPECT_GE(right.x, 1023.5f) << pictureOf(wide);
    }
    EXPECT_NEAR(layer->convertToWorldSpace(next->getPosition()).x, 955.16f, 0.05f);
}

TEST_F(KitchenFrame, MarkerShowsAfterOneSecondAndTurnsOnceEveryFiveSeconds)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    engine::Sprite* marker = sprite("hint.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getZOrder(), 10);
    s->wait(0.9);
    EXPECT_FALSE(marker->isVisible());
    s->wait(0.2);
    EXPECT_TRUE(marker->isVisible());

    // It turns clockwise at 72 degrees a second, on and on.
    double t0 = s->time();
    float a0 = marker->getRotation();
    s->wait(1.25);
    float turned = std::fmod(marker->getRotation() - a0 + 720.f, 360.f);
    EXPECT_NEAR(turned, 72.f * float(s->time() - t0), 1.5f);
}

TEST_F(KitchenFrame, EyelidClosesForAFifthOfASecondEveryThreePointFourSeconds)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    engine::Sprite* lid = nullptr;
    for (engine::Node* child : step()->getChildren())
        if (pictureOf(child).rfind("eyeclose", 0) == 0) lid = static_cast<engine::Sprite*>(child);
    ASSERT_NE(lid, nullptr);
    engine::Sprite* ball1 = sprite("eyeball1.png");
    engine::Sprite* ball2 = sprite("eyeball2.png");
    const engine::Vec2 eyes1 = ball1->getPosition(), eyes2 = ball2->getPosition();

    // Frames showing the closed lid, over three cycles.
    std::vector<int> closedRunStarts, closedRunLengths;
    bool wasClosed = false;
    for (int frame = 0; frame < 3 * 204; ++frame) {
        std::string picture = pictureOf(lid);
        ASSERT_TRUE(picture == "eyeclose.png" || picture == "eyeclose1.png") << picture;
        bool closed = picture == "eyeclose.png";
        if (closed && !wasClosed) {
            closedRunStarts.push_back(frame);
            closedRunLengths.push_back(0);
        }
        if (closed) ++closedRunLengths.back();
        wasClosed = closed;
        s->step();
    }
    // A blink still going when the watch ends is cut short.
    if (wasClosed) {
        closedRunStarts.pop_back();
        closedRunLengths.pop_back();
    }
    ASSERT_GE(closedRunStarts.size(), 3u);
    for (size_t i = 0; i < closedRunStarts.size(); ++i) {
        EXPECT_NEAR(closedRunLengths[i], 12, 1) << "blink " << i; // 0.2 s
        if (i > 0) {
            EXPECT_NEAR(closedRunStarts[i] - closedRunStarts[i - 1], 204, 1) << "blink " << i; // 3.4 s
        }
    }
    // Only the lid moves.
    EXPECT_EQ(ball1->getPosition(), eyes1);
    EXPECT_EQ(ball2->getPosition(), eyes2);
}

TEST_F(KitchenFrame, HiddenNextButtonIgnoresTaps)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(1.5);
    const int clicks = count(s->traceOf("effect"), "play click.mp3");
    engine::Sprite* next = sprite("next.png");
    ASSERT_NE(next, nullptr);
    s->useLayerCoords(true);
    s->tap(next->getPositionX(), next->getPositionY() + 10.f);
    s->wait(0.5);
    EXPECT_NE(step(), nullptr);
    EXPECT_EQ(count(s->traceOf("effect"), "play click.mp3"), clicks);
}

TEST_F(KitchenFrame, ShownNextButtonPulsesWithOnePauseForTheWholeOverlay)
{
    // Each seed draws its pause once; over a few seeds both kinds of pulse must turn up.
    std::vector<int> restingRuns;
    bool sawSteady = false, sawPausing = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(startEggStep(seed));
        step()->compliteTOOL();
        engine::Sprite* next = sprite("next.png");
        engine::Sprite* backdrop = sprite("black-background.png");
        ASSERT_TRUE(next && backdrop);
        EXPECT_TRUE(next->isVisible());
        EXPECT_TRUE(backdrop->isVisible());

        // Lengths of the runs of frames at rest (scale 1) between pulses, over four passes or more.
        std::vector<int> rests;
        int run = 0;
        for (int frame = 0; frame < 4 * 102 + 30; ++frame) {
            s->step();
            bool resting = next->getScaleX() == 1.f && next->getScaleY() == 1.f;
            if (resting) ++run;
            else if (run > 0) { rests.push_back(run); run = 0; }
        }
        ASSERT_GE(rests.size(), 3u);
        rests.erase(rests.begin()); // the first run may be cut short
        int shortest = *std::min_element(rests.begin(), rests.end());
        int longest = *std::max_element(rests.begin(), rests.end());
        EXPECT_LE(longest - shortest, 1) << "the pause changed from one pulse to the next";
        if (longest <= 2) sawSteady = true;
        else if (shortest >= 59 && shortest <= 62) sawPausing = true;
        else ADD_FAILURE() << "rest of " << shortest << " frames";
    }
    EXPECT_TRUE(sawSteady);
    EXPECT_TRUE(sawPausing);
}

TEST_F(KitchenFrame, TwoQuickBackPressesLeaveForTheTitleOnce)
{
    ASSERT_NO_FATAL_FAILURE(startEggStep());
    s->wait(2.0);
    engine::RefPtr<PlayArea_1> old(step());
    const size_t traceBefore = s->trace().size();
    s->back();
    s->back();
    s->wait(0.2);
    EXPECT_TRUE(dynamic_cast<littlepie::MainScreen*>(runningLayer()));
    // The step answers one press only; the title screen has its own back key.
    EXPECT_FALSE(old->isKeypadEnabled());

    std::vector<std::string> details;
    for (auto it = s->trace().begin() + long(traceBefore); it != s->trace().end(); ++it)
        details.push_back(it->substr(it->find(' ') + 1));
    // One title screen. Both presses came in the same frame, so the second still belongs to the step
    // (which no longer answers it) and never reaches the title to ask whether to stop playing.
    EXPECT_EQ(count(details, "scene MainScreen"), 1) << ::testing::PrintToString(details);
    EXPECT_EQ(count(details, "host showExitDialog"), 0) << ::testing::PrintToString(details);
    // Effects stop before the click, and the music plays on.
    ASSERT_GE(details.size(), 2u) << ::testing::PrintToString(details);
    EXPECT_EQ(details[0], "effect stopall");
    EXPECT_EQ(details[1], "effect play click.mp3");
    for (const std::string& line : details) EXPECT_EQ(line.rfind("music", 0), std::string::npos) << line;
}

} // namespace
