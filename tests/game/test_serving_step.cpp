// The serving step, played the way a child plays it: each thumbnail from the cook's hand onto the
// turning marker, then bites out of the pie and the drink drunk while a finger holds the glass.

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include "engine/audio/null/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testsupport::findSprite;
using testsupport::countOf;
using testsupport::runningLayer;
using testsupport::TraceEvent;

constexpr Vec2 kTray{490.6f, 393.89f};
// Where the marker waits for items 1 to 8.
constexpr Vec2 kTargets[8] = {
    {496.6f, 180.29f}, {496.6f, 180.29f}, {694.23f, 187.74f}, {269.94f, 176.8f},
    {118.68f, 244.16f}, {903.38f, 201.2f}, {496.6f, 180.29f}, {496.6f, 180.29f},
};
constexpr Vec2 kGlass{118.68f, 256.16f};
constexpr Vec2 kPie{496.6f, 180.29f};
const char* const kItemPictures[] = {
    "color_paper.png", "plate.png", "spoon-main.png", "knife-main.png", "back_glass.png", "frant_glass.png",
    "straw.png", "paper_main.png", "Apple-pie.png", "apple_pie_on_decotation.png",
};

class ServingStep : public testsupport::StepTest {
protected:
    void SetUp() override { start(1280, 720); }

    void start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(openStep("PlayArea_7", width, height));
        marker = findSprite(layer, "hint.png");
        cook = findSprite(layer, "main-character1.png");
        // The first picture of the thumbnail is in the cook's hand, the second one on the layer.
        tray = findSprite(layer, "s7_thumb_1.png");
        for (engine::Node* child : layer->getChildren()) {
            if (child != tray && testsupport::pictureOf(child) == "s7_thumb_1.png") carried = static_cast<engine::Sprite*>(child);
            if (auto* target = dynamic_cast<engine::RenderTexture*>(child)) canvas = target;
            if (auto* bar = dynamic_cast<engine::ProgressTimer*>(child)) drink = bar;
        }
        ASSERT_TRUE(marker && cook && tray && carried && canvas && drink);
        cookGroup = tray->getParent();
    }

    int plays(const std::string& file) const { return countOf(events(), "effect play " + file); }

    // The thumbnail from the cook's hand onto the place the marker waits at.
    void serve(int item) { s->drag(kTray.x, kTray.y, kTargets[item - 1].x, kTargets[item - 1].y, 0.8); }

    // All eight, the way the marker shows them, until the child may eat.
    void serveAll()
    {
        s->wait(2.0);
        for (int item = 1; item <= 8; ++item) {
            serve(item);
            s->wait(2.0);
        }
        s->wait(2.5); // the cook is back; its line to eat ends
    }

    unsigned canvasAlphaAt(Vec2 layerPoint) const
    {
        const engine::Texture* picture = canvas->getTexture();
        const int x = int(layerPoint.x), y = picture->height() - 1 - int(layerPoint.y);
        return picture->pixels()[size_t(y) * size_t(picture->width()) + size_t(x)] >> 24;
    }

    bool loopPlaying(const std::string& file)
    {
        const auto& playing = s->audio().playing();
        return std::any_of(playing.begin(), playing.end(),
                           [&](const auto& e) { return e.second.file == file && e.second.loop; });
    }

    engine::Node* cookGroup = nullptr;
    engine::Sprite *marker = nullptr, *cook = nullptr, *tray = nullptr, *carried = nullptr;
    engine::RenderTexture* canvas = nullptr;
    engine::ProgressTimer* drink = nullptr;
};

TEST_F(ServingStep, EightItemsServedFollowingTheMarkerThenTheMealBegins)
{
    serveAll();
    const std::vector<TraceEvent> e = events();
    EXPECT_EQ(countOf(e, "effect play selection .mp3"), 8);
    EXPECT_EQ(countOf(e, "effect play click.mp3"), 8);
    EXPECT_EQ(countOf(e, "effect play Step22.mp3"), 1);
    EXPECT_EQ(countOf(e, "effect play Step23.mp3"), 1);
    for (const char* picture : kItemPictures) {
        engine::Sprite* item = findSprite(layer, picture);
        ASSERT_NE(item, nullptr) << picture;
        EXPECT_TRUE(item->isVisible()) << picture << " is not on the table";
    }
    EXPECT_TRUE(drink->isVisible());
    EXPECT_FLOAT_EQ(drink->getPercentage(), 100.f);
    EXPECT_EQ(testsupport::pictureOf(cook), "main-character.png");
    EXPECT_EQ(cookGroup->getPosition(), Vec2(0.f, 0.f));
    EXPECT_FALSE(tray->isVisible()) << "a ninth thumbnail";
    EXPECT_FALSE(marker->isVisible());
}

// A thumbnail let go short of the marker stays where the finger left it, the cook stays away, and
// the next drag, wherever it starts, carries it on without a second pick-up.
TEST_F(ServingStep, ThumbnailLetGoAwayStaysAndTheNextDragMovesIt)
{
    s->wait(2.0);
    s->drag(kTray.x, kTray.y, 800.f, 520.f, 0.5);
    s->wait(1.0);
    EXPECT_TRUE(carried->isVisible());
    EXPECT_EQ(carried->getPosition(), Vec2(800.f, 520.f));
    EXPECT_FALSE(tray->isVisible());
    EXPECT_EQ(cookGroup->getPosition(), Vec2(-820.f, 0.f)) << "the cook came back without a drop";
    EXPECT_EQ(plays("selection .mp3"), 0);

    s->down(300.f, 600.f);
    s->step();
    s->move(310.f, 590.f);
    s->step();
    EXPECT_EQ(carried->getPosition(), Vec2(310.f, 590.f)) << "the thumbnail did not jump to the finger";
    s->up(310.f, 590.f);
    s->drag(700.f, 650.f, kTargets[0].x, kTargets[0].y, 0.8);
    EXPECT_EQ(plays("selection .mp3"), 1);
    EXPECT_EQ(plays("click.mp3"), 1) << "a drag that did not start on the tray picked something up";
    EXPECT_TRUE(findSprite(layer, "color_paper.png")->isVisible());
}

// The thumbnail is tested where the cook will hold it, so it can be taken before the cook is in
// sight; the cook then stays away with it rather than arriving empty-handed.
TEST_F(ServingStep, ThumbnailTakenBeforeTheCookArrivesKeepsTheCookAway)
{
    s->wait(0.5);
    s->down(kTray.x, kTray.y);
    s->step();
    EXPECT_EQ(plays("click.mp3"), 1);
    s->wait(2.0);
    EXPECT_EQ(cookGroup->getPosition(), Vec2(-820.f, 0.f));
    s->move(kTargets[0].x, kTargets[0].y);
    s->step();
    s->up(kTargets[0].x, kTargets[0].y);
    EXPECT_EQ(plays("selection .mp3"), 1);
}

// Between a drop and the marker's move to the next place, the hidden marker still stands on the
// place just served: a thumbnail carried there must not count.
TEST_F(ServingStep, NextThumbnailDroppedBeforeTheMarkerMovesDoesNotCount)
{
    s->wait(2.0);
    serve(1);
    s->wait(2.0);
    serve(2);
    s->wait(0.3);
    ASSERT_EQ(plays("selection .mp3"), 2);
    // The spoon is in the cook's hand 1 s after the drop; the marker moves 0.9 s later.
    s->wait(0.8);
    ASSERT_TRUE(tray->isVisible());
    EXPECT_EQ(testsupport::pictureOf(tray), "s7_thumb_3.png");
    s->down(kTray.x, kTray.y);
    s->step();
    for (int i = 1; i <= 10; ++i) {
        s->move(kTray.x, kTray.y + (kTargets[1].y - kTray.y) * float(i) / 10.f);
        s->step();
    }
    EXPECT_EQ(plays("selection .mp3"), 2) << "the spoon was taken on the plate";
    EXPECT_FALSE(findSprite(layer, "spoon-main.png")->isVisible());

    // Still held: once the marker stands at the spoon's place, carrying it there serves it.
    s->wait(1.0);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), kTargets[2]);
    for (int i = 1; i <= 20; ++i) {
        s->move(kTargets[1].x + (kTargets[2].x - kTargets[1].x) * float(i) / 20.f,
                kTargets[1].y + (kTargets[2].y - kTargets[1].y) * float(i) / 20.f);
        s->step();
    }
    s->up(kTargets[2].x, kTargets[2].y);
    EXPECT_EQ(plays("selection .mp3"), 3);
    EXPECT_TRUE(findSprite(layer, "spoon-main.png")->isVisible());
}

// Each bite erases the stamp under the finger from the pie's picture, and nothing else; the sound
// comes only near the plate, the crumbs everywhere.
TEST_F(ServingStep, BitesLandUnderTheFingerAndEraseNothingElse)
{
    serveAll();
    EXPECT_EQ(canvasAlphaAt(kPie), 0u) << "the pie was copied before the first bite";

    const Vec2 first{470.f, 195.f};
    s->tap(first.x, first.y);
    s->step();
    EXPECT_EQ(plays("bite.mp3"), 1);
    for (Vec2 d : {Vec2{0.f, 0.f}, Vec2{-18.f, 0.f}, Vec2{18.f, 0.f}, Vec2{0.f, -18.f}, Vec2{0.f, 18.f}})
        EXPECT_EQ(canvasAlphaAt(first + d), 0u) << "no hole under the finger at offset " << d.x << ", " << d.y;
    // Around the hole the pie is copied exactly where it stands; around the pie nothing is drawn.
    const engine::Sprite* pie = findSprite(layer, "Apple-pie.png");
    const engine::Rect box = pie->boundingBox();
    EXPECT_EQ(canvasAlphaAt({kPie.x + 25.f, kPie.y - 5.f}), 255u);
    EXPECT_EQ(canvasAlphaAt({box.minX() - 3.f, kPie.y}), 0u);
    EXPECT_EQ(canvasAlphaAt({box.maxX() + 3.f, kPie.y}), 0u);
    // The dish reaches 128 units either side of the pie's centre.
    EXPECT_EQ(canvasAlphaAt({kPie.x - 110.f, kPie.y}), 255u) << "the copy is narrower than the pie";
    EXPECT_EQ(canvasAlphaAt({kPie.x + 110.f, kPie.y}), 255u) << "the copy is narrower than the pie";
    const float turn = findSprite(layer, "eatting_img.png")->getRotation();
    EXPECT_GE(turn, 1.f);
    EXPECT_LE(turn, 300.f);

    // Far from the plate: crumbs and an erase at the finger (over nothing), no sound.
    const size_t children = layer->getChildren().size();
    s->tap(900.f, 600.f);
    s->step();
    EXPECT_EQ(plays("bite.mp3"), 1);
    EXPECT_EQ(layer->getChildren().size(), children + 1) << "no crumbs at the bite";
    EXPECT_EQ(canvasAlphaAt({kPie.x + 25.f, kPie.y - 5.f}), 255u);
}

// Holding the glass drinks it at 20 % a second; the release stops the drink where it is and does not
// bite. The pouring stops with the last drop even while the finger stays, and an empty glass pours
// nothing.
TEST_F(ServingStep, DrinkingWhileHeldEmptiesTheGlassAndAReleaseDoesNotBite)
{
    serveAll();
    s->down(kGlass.x, kGlass.y);
    s->step();
    EXPECT_TRUE(loopPlaying("pouring.mp3"));
    EXPECT_EQ(plays("drink.mp3"), 1);
    s->wait(2.5);
    s->up(kGlass.x, kGlass.y);
    s->step();
    const float half = drink->getPercentage();
    EXPECT_NEAR(half, 50.f, 1.f);
    EXPECT_FALSE(loopPlaying("pouring.mp3"));
    s->wait(1.0);
    EXPECT_FLOAT_EQ(drink->getPercentage(), half) << "the drink went on after the release";
    EXPECT_EQ(canvasAlphaAt(kPie), 0u) << "the release bit";

    s->down(kGlass.x, kGlass.y);
    s->step();
    EXPECT_EQ(countOf(events(), "log  arc = " + std::to_string(half * 5.f / 100.f) + " "), 1);
    s->wait(half * 5.f / 100.f + 0.1);
    EXPECT_FLOAT_EQ(drink->getPercentage(), 0.f);
    EXPECT_FALSE(loopPlaying("pouring.mp3")) << "the pouring plays on in the empty glass";
    const size_t children = layer->getChildren().size();
    s->up(kGlass.x, kGlass.y);
    s->step();
    EXPECT_EQ(layer->getChildren().size(), children) << "the release after drinking bit";

    // Empty: a touch on the glass pours nothing, and its release is a bite like any other.
    s->tap(kGlass.x, kGlass.y);
    s->step();
    EXPECT_EQ(plays("pouring.mp3 loop"), 2);
    EXPECT_EQ(plays("drink.mp3"), 2);
    EXPECT_EQ(layer->getChildren().size(), children + 1);
}

TEST_F(ServingStep, BackKeyMidDrinkLeavesOnceAndSilencesTheLoop)
{
    serveAll();
    s->down(kGlass.x, kGlass.y);
    s->step();
    ASSERT_TRUE(loopPlaying("pouring.mp3"));
    const int clicks = plays("click.mp3");
    s->back();
    s->back();
    s->step();
    s->up(kGlass.x, kGlass.y);
    s->step(3);
    EXPECT_FALSE(loopPlaying("pouring.mp3"));
    EXPECT_EQ(plays("click.mp3"), clicks + 1);
    EXPECT_EQ(testsupport::count(s->traceOf("scene"), "MainScreen"), 1);
    EXPECT_EQ(s->traceOf("scene").back(), "MainScreen");
}

// The goldens are drawn at the design size, one pixel a unit.
class ServingStepFrames : public ServingStep {
protected:
    void SetUp() override { start(1024, 768); }

    void expectFrameMatches(const std::string& golden)
    {
        testsupport::expectMatchesGolden(golden, s->renderer().surfaceWidth(), s->renderer().surfaceHeight(),
                                         s->renderer().surfacePixels());
    }
};

// Seen on the screen: after the first bite the kitchen is the same as before but for the hole. The
// pie is now shown through its copy, sampled twice instead of once, so an edge may soften by a pixel:
// away from the finger every pixel must stay within the colours around it before the bite.
TEST_F(ServingStepFrames, FirstBiteChangesTheFrameOnlyAroundTheFinger)
{
    serveAll();
    // The eyelid blinks every 3.4 s: compare frames a whole blink apart, the crumbs long gone.
    const std::vector<uint32_t> before = s->renderer().surfacePixels();
    s->wait(0.1);
    const Vec2 at{470.f, 195.f};
    s->tap(at.x, at.y);
    s->wait(3.4 - 0.1 - 1.0 / 60.0);
    const std::vector<uint32_t> after = s->renderer().surfacePixels();
    ASSERT_EQ(before.size(), after.size());

    const int w = s->renderer().surfaceWidth(), h = s->renderer().surfaceHeight();
    auto channel = [](uint32_t pixel, int c) { return int((pixel >> (8 * c)) & 255u); };
    auto pixel = [&](const std::vector<uint32_t>& frame, int x, int row) { return frame[size_t(row) * size_t(w) + size_t(x)]; };
    // Within the range of its 3 x 3 neighbours before (and a little), channel by channel.
    auto keptItsPlace = [&](int x, int row) {
        const uint32_t now = pixel(after, x, row);
        for (int c = 0; c < 4; ++c) {
            int lo = 255, hi = 0;
            for (int ny = std::max(row - 1, 0); ny <= std::min(row + 1, h - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    lo = std::min(lo, channel(pixel(before, nx, ny), c));
                    hi = std::max(hi, channel(pixel(before, nx, ny), c));
                }
            if (channel(now, c) < lo - 8 || channel(now, c) > hi + 8) return false;
        }
        return true;
    };
    const float reach = findSprite(layer, "eatting_img.png")->getContentSize().width * 0.75f;
    const float screenX = 512.f + (at.x - 512.f) * 0.75f;
    int openedNear = 0, changedFar = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const float dx = (float(x) - screenX) / 0.75f, dy = float(h - 1 - row) - at.y;
            if (std::hypot(dx, dy) <= reach)
                openedNear += keptItsPlace(x, row) ? 0 : 1;
            else
                changedFar += keptItsPlace(x, row) ? 0 : 1;
        }
    EXPECT_GT(openedNear, 100) << "no hole seen at the finger";
    EXPECT_EQ(changedFar, 0) << "the first bite changed the frame away from the finger";
}

TEST_F(ServingStepFrames, ServedBittenAndDrunkMatchGoldens)
{
    serveAll();
    expectFrameMatches("serving_all_served");
    for (Vec2 at : {Vec2{455.f, 200.f}, Vec2{535.f, 205.f}, Vec2{500.f, 160.f}}) {
        s->tap(at.x, at.y);
        s->wait(0.6);
    }
    s->wait(2.6); // the crumbs are gone, and the cook blinks as in the first frame
    expectFrameMatches("serving_three_bites");
    s->down(kGlass.x, kGlass.y);
    s->wait(5.2);
    s->up(kGlass.x, kGlass.y);
    s->wait(1.0);
    expectFrameMatches("serving_empty_glass");
}

} // namespace
