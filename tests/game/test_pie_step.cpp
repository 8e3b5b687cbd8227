// The pie step, played the way a child plays it: following the hint hand from the dough bowl to the
// board, rolling, the crust, the second sheet and its seven rows, the filling and the crumble, the
// lattice, the egg wash and the oven; and the moments where a child does something else.

#include "engine/core/Rect.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessSession.h"
#include "engine/audio/null/RecordingAudio.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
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
constexpr Way kDoughWay{{161.64f, 188.23f}, {454.12f, 181.26f}};
constexpr Way kRollWay{{465.15f, 257.13f}, {465.15f, 113.41f}};
constexpr Way kToTheDishWay{{444.07f, 199.26f}, {888.46f, 179.23f}};
constexpr Vec2 kCutterTap{184.5f, 164.32f};
constexpr Way kFillingWay{{160.67f, 135.38f}, {847.44f, 435.8f}, 1.2};
constexpr Way kToppingWay{{185.64f, 163.26f}, {927.37f, 450.8f}, 1.2};
constexpr Way kFirstStripWay{{459.15f, 233.14f}, {883.44f, 173.31f}};
constexpr Way kRestOfSheetWay{{463.2f, 148.35f}, {893.49f, 179.23f}};
constexpr Way kDipWay{{478.12f, 180.f}, {187.58f, 190.26f}};
constexpr Way kPieWay{{235.41f, 177.29f}, {810.48f, 249.19f}};
constexpr Vec2 kDoorToOpen{910.f, 210.f};
constexpr Vec2 kDoorToClose{498.06f, 233.14f};
constexpr Vec2 kSwitch{1023.19f, 324.99f};
constexpr Vec2 kPinStart{435.f, 300.1f};

struct Row {
    float startX, endX, y;
};
constexpr Row kRows[7] = {
    {427.f, 579.f, 330.f},   {400.f, 608.f, 324.99f}, {381.f, 622.f, 301.f},    {372.f, 630.f, 267.f},
    {379.f, 630.f, 250.f},   {395.f, 611.f, 219.2f},  {432.f, 578.f, 193.26f},
};

class PieStep : public testsupport::StepTest {
protected:
    void SetUp() override { start(1280, 720); }

    void start(int width, int height)
    {
        ASSERT_NO_FATAL_FAILURE(openStep("PlayArea_6", width, height));
        sheet = findSprite(layer, "s6_image_1.png");
        pin = findSprite(layer, "s6_item_1.png");
        cutter = findSprite(layer, "cutter-thumb.png");
        toppingBowl = findSprite(layer, "s6_paneer_1.png");
        fillingBowl = findSprite(layer, "s6_apple_1.png");
        toppingInDish = findSprite(layer, "paneer1.png");
        pieTop = findSprite(layer, "pices_1.png");
        marker = findSprite(layer, "hint.png");
        hand = findSprite(layer, "hand.png");
        ASSERT_TRUE(sheet && pin && cutter && toppingBowl && fillingBowl && toppingInDish && pieTop && marker && hand);
    }

    // Strokes of the pin as the hand shows them until the sheet is rolled; false if ten did not do.
    bool rollTheSheet()
    {
        const int rolled = count("effect play done.mp3");
        for (int stroke = 0; stroke < 10; ++stroke) {
            follow(kRollWay);
            s->wait(1.4);
            if (count("effect play done.mp3") > rolled) return true;
        }
        return false;
    }

    // The first sheet rolled and laid in the dish, the second rolled: the cutter comes in.
    void rollBothSheets()
    {
        s->wait(2.3 - (s->time() - started));
        follow(kDoughWay);
        s->wait(1.5);
        ASSERT_TRUE(rollTheSheet());
        s->wait(0.4);
        follow(kToTheDishWay);
        s->wait(3.0);
        follow(kDoughWay);
        s->wait(1.5);
        ASSERT_TRUE(rollTheSheet());
        s->wait(0.2);
    }

    void cutRow(int row)
    {
        const Row& r = kRows[row - 1];
        s->drag(r.startX, r.y, r.endX, r.y, 0.8);
        s->wait(1.6);
    }

    // Both sheets rolled and the second cut along all seven rows: the filling bowl comes in.
    void cutAllRows()
    {
        ASSERT_NO_FATAL_FAILURE(rollBothSheets());
        s->tap(kCutterTap.x, kCutterTap.y);
        s->wait(1.6);
        for (int row = 1; row <= 7; ++row) cutRow(row);
    }

    // Filled, topped and the lattice laid: the egg wash and the brush come in.
    void layTheLattice()
    {
        ASSERT_NO_FATAL_FAILURE(cutAllRows());
        follow(kFillingWay);
        s->wait(3.3);
        follow(kToppingWay);
        s->wait(2.8);
        follow(kFirstStripWay);
        s->wait(1.4);
        follow(kRestOfSheetWay);
        s->wait(1.4);
    }

    // Brush strokes over the lattice as the hand shows them until the top is glazed.
    bool glaze()
    {
        const int done = count("effect play done.mp3");
        for (int stroke = 0; stroke < 12; ++stroke) {
            follow(kToTheDishWay);
            s->wait(1.4);
            if (count("effect play done.mp3") > done) return true;
        }
        return false;
    }

    bool handShowsMoveAlong(float y, float fromX, float toX, double seconds)
    {
        // Over one cycle of a move hint, the fingertip is seen on the row from its start to its end.
        float seenLeft = 1e9f, seenRight = -1e9f;
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            s->step();
            const Vec2 p = hand->getPosition();
            // Parked far away between hints, it is out of sight although visible.
            if (!hand->isVisible() || p.x < -300.f || p.x > 1300.f || p.y < -300.f || p.y > 1000.f) continue;
            if (std::abs(p.y - y) > 0.5f) return false;
            seenLeft = std::min(seenLeft, p.x);
            seenRight = std::max(seenRight, p.x);
        }
        // The last frame of the glide comes a step short of its end.
        return std::abs(seenLeft - fromX) < 1.f && std::abs(seenRight - toX) < 8.f;
    }

    engine::Sprite *sheet = nullptr, *pin = nullptr, *cutter = nullptr, *toppingBowl = nullptr;
    engine::Sprite *fillingBowl = nullptr, *toppingInDish = nullptr, *pieTop = nullptr;
    engine::Sprite *marker = nullptr, *hand = nullptr;
};

// The sheet's frames go on only while a finger rolls the pin inside its band, and stop where they
// are when it lifts; the pin then rolls back to where the hand starts its stroke.
TEST_F(PieStep, RollingMovesOnOnlyWhileTheFingerRollsThePin)
{
    s->wait(2.3);
    follow(kDoughWay);
    s->wait(1.5);
    ASSERT_TRUE(sheet->isVisible());
    ASSERT_EQ(pictureOf(sheet), "s6_image_1.png");

    // Held outside the band the frames do not move, though the loop plays.
    s->down(kRollWay.from.x, kRollWay.from.y);
    s->move(kRollWay.from.x, 150.f);
    s->wait(1.2);
    EXPECT_EQ(pictureOf(sheet), "s6_image_1.png");
    s->move(kRollWay.from.x, 250.f);
    EXPECT_FLOAT_EQ(pin->getPositionY(), 250.f);
    // Once moved in the band they go on while the finger stays down, wherever it is.
    s->move(kRollWay.from.x, 150.f);
    s->wait(1.1);
    EXPECT_EQ(pictureOf(sheet), "s6_image_3.png");
    s->up(kRollWay.from.x, 150.f);
    s->wait(2.0);
    EXPECT_EQ(pictureOf(sheet), "s6_image_3.png");
    EXPECT_EQ(pin->getPosition(), kPinStart);
    EXPECT_TRUE(s->audio().playing().empty());
    EXPECT_EQ(count("effect play Kneading Dough1.mp3 loop"), 1);

    // The next stroke starts where the hand shows it, on the pin, and goes on from the same frame.
    follow(kRollWay);
    EXPECT_EQ(pictureOf(sheet), "s6_image_4.png");
    EXPECT_EQ(count("effect play Kneading Dough1.mp3 loop"), 2);
    EXPECT_TRUE(s->audio().playing().empty());
}

// Each row is cut only by a stroke along it, and the hand shows the stroke of the row the cutter
// waits at, from its start to its end.
TEST_F(PieStep, ARowIsCutOnlyAlongItAndTheHandShowsEachRow)
{
    ASSERT_NO_FATAL_FAILURE(rollBothSheets());
    s->tap(kCutterTap.x, kCutterTap.y);
    s->wait(0.5);
    EXPECT_EQ(cutter->getPosition(), (Vec2{427.f, 330.f}));
    EXPECT_EQ(count("log han count 5"), 1);
    EXPECT_TRUE(handShowsMoveAlong(330.f, 427.f, 579.f, 1.9));

    // Beside the row, above and below, nothing is cut.
    const double before = s->time();
    s->drag(427.f, 350.f, 579.f, 350.f, 0.8);
    s->drag(427.f, 310.f, 579.f, 310.f, 0.8);
    s->wait(0.5);
    EXPECT_EQ(countOf(eventsFrom(before), "effect play cutting.mp3"), 0);
    EXPECT_EQ(pictureOf(sheet), "s6_image_9.png");

    cutRow(1);
    EXPECT_EQ(countOf(eventsFrom(before), "effect play cutting.mp3"), 1);
    EXPECT_EQ(pictureOf(sheet), "cutting-2.png");
    EXPECT_EQ(cutter->getPosition(), (Vec2{400.13f, 324.99f}));
    // Row 1's stroke done again, now beside row 2, cuts nothing more; the hand shows row 2 again.
    s->drag(427.f, 345.f, 579.f, 345.f, 0.8);
    EXPECT_EQ(countOf(eventsFrom(before), "effect play cutting.mp3"), 1);

    for (int row = 2; row <= 7; ++row) {
        s->wait(0.2);
        const Row& r = kRows[row - 1];
        EXPECT_TRUE(handShowsMoveAlong(r.y, r.startX, r.endX, 1.9)) << "row " << row;
        cutRow(row);
        EXPECT_EQ(countOf(eventsFrom(before), "effect play cutting.mp3"), row);
    }
    EXPECT_EQ(pictureOf(sheet), "cutting-8.png");
    EXPECT_FALSE(cutter->isVisible());
    EXPECT_EQ(count("log han count 6"), 1);
}

// The crumble's way, taken before the filling is in, carries the filling bowl (which stands there)
// and pours the filling; the crumble waits off-screen until then, and a second try while the
// filling pours brings nothing either.
TEST_F(PieStep, TheToppingCannotComeBeforeTheFilling)
{
    ASSERT_NO_FATAL_FAILURE(cutAllRows());
    EXPECT_LT(toppingBowl->getPositionX(), -170.f);
    EXPECT_FALSE(toppingInDish->isVisible());
    // The marker waits over the dish for the filling, turning as ever.
    const float turned = marker->getRotation();
    s->wait(0.5);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_NE(marker->getRotation(), turned);

    follow(kToppingWay);
    s->wait(0.3);
    follow(kToppingWay);
    s->wait(1.0);
    EXPECT_EQ(count("effect play applefllow.mp3"), 1);
    EXPECT_EQ(count("effect play Stone_Pouring.mp3"), 0);
    EXPECT_FALSE(toppingInDish->isVisible());
    EXPECT_EQ(pictureOf(fillingBowl), "s6_apple_3.png");

    s->wait(0.8);
    follow(kToppingWay);
    s->wait(1.5);
    EXPECT_EQ(count("effect play Stone_Pouring.mp3"), 1);
    EXPECT_TRUE(toppingInDish->isVisible());
}

// Dipping re-arms the hint on every move in the wash; the hand still runs one hint, restarted. A dry
// brush let go gets its hint back, and so does a wet one let go before the top is glazed.
TEST_F(PieStep, DippingAgainAndAgainRestartsOneHint)
{
    ASSERT_NO_FATAL_FAILURE(layTheLattice());
    engine::Sprite* brush = findSprite(layer, "brush-1.png");
    ASSERT_NE(brush, nullptr);

    // Taken and let go dry, away from the wash.
    s->drag(kDipWay.from.x, kDipWay.from.y, 320.f, 185.f, 0.3);
    double t = s->time();
    s->wait(0.5);
    EXPECT_EQ(countOf(eventsFrom(t), "log han count 10"), 1);

    s->down(320.f, 185.f);
    for (int i = 0; i < 120; ++i) {
        s->move(187.58f + float(i % 2), 190.26f);
        s->step();
        EXPECT_LE(hand->numberOfRunningActions(), 1u) << "frame " << i;
    }
    EXPECT_EQ(pictureOf(brush), "brush-2.png");
    EXPECT_GE(count("log han count 16"), 10);
    EXPECT_EQ(count("effect play done.mp3"), 6); // two sheets, the crust, two strips, one dip
    s->up(187.58f, 190.26f);
    s->wait(1.5);
    EXPECT_EQ(hand->numberOfRunningActions(), 1u);

    // One stroke over the top, not enough to glaze it, then the hand shows the brushing again.
    follow(kToTheDishWay);
    t = s->time();
    s->wait(0.5);
    EXPECT_EQ(countOf(eventsFrom(t), "log han count 16"), 1);
    EXPECT_TRUE(s->audio().playing().empty());
    ASSERT_TRUE(glaze());
    EXPECT_FALSE(pieTop->isVisible());
    EXPECT_TRUE(s->audio().playing().empty());
}

// The back key while the pin rolls: one title screen, and the rolling loop goes with all effects.
TEST_F(PieStep, BackKeyMidRollLeavesOnceAndSilencesTheLoop)
{
    s->wait(2.3);
    follow(kDoughWay);
    s->wait(1.5);
    s->down(kRollWay.from.x, kRollWay.from.y);
    s->move(kRollWay.from.x, 230.f);
    s->wait(0.3);
    ASSERT_EQ(s->audio().playing().size(), 1u);
    const uint32_t loop = s->audio().playing().begin()->first;
    const double t = s->time();
    s->back();
    s->back();
    s->step(3);
    s->up(kRollWay.from.x, 200.f);
    s->wait(0.5);
    const std::vector<TraceEvent> after = eventsFrom(t);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().line(), "effect stopall");
    EXPECT_EQ(countOf(after, "scene MainScreen"), 1);
    EXPECT_EQ(countOf(after, "effect play click.mp3"), 1);
    EXPECT_EQ(countOf(after, "effect play Kneading Dough1.mp3 loop"), 0);
    EXPECT_FALSE(s->audio().isPlaying(loop));
}

// A touch the system cancels ends the stroke as a lifted finger does.
TEST_F(PieStep, ACancelledTouchEndsTheRollLikeALiftedFinger)
{
    s->wait(2.3);
    follow(kDoughWay);
    s->wait(1.5);
    s->down(kRollWay.from.x, kRollWay.from.y);
    s->move(kRollWay.from.x, 230.f);
    s->wait(0.6);
    ASSERT_EQ(s->audio().playing().size(), 1u);
    const std::string frame = pictureOf(sheet);
    engine::Touch touch(0, {0.f, 0.f});
    static_cast<engine::Layer*>(layer)->onTouchesCancelled({&touch});
    s->wait(1.0);
    EXPECT_TRUE(s->audio().playing().empty());
    EXPECT_EQ(pictureOf(sheet), frame);
    EXPECT_EQ(pin->getPosition(), kPinStart);
}

// The goldens are drawn at the design size, one pixel a unit.
class PieStepFrames : public PieStep {
protected:
    void SetUp() override { start(1024, 768); }

    void expectFrameMatches(const std::string& golden)
    {
        testsupport::expectMatchesGolden(golden, s->renderer().surfaceWidth(), s->renderer().surfaceHeight(),
                                         s->renderer().surfacePixels());
    }
};

TEST_F(PieStepFrames, CrustRowsLatticeBakingAndBakedPieMatchGoldens)
{
    s->wait(2.3);
    follow(kDoughWay);
    s->wait(1.5);
    ASSERT_TRUE(rollTheSheet());
    s->wait(0.4);
    follow(kToTheDishWay);
    s->wait(1.5);
    expectFrameMatches("pie_crust_in_dish");
    s->wait(1.5);
    follow(kDoughWay);
    s->wait(1.5);
    ASSERT_TRUE(rollTheSheet());
    s->wait(0.2);
    s->tap(kCutterTap.x, kCutterTap.y);
    s->wait(1.6);
    for (int row = 1; row <= 7; ++row) cutRow(row);
    expectFrameMatches("pie_rows_cut");
    follow(kFillingWay);
    s->wait(3.3);
    follow(kToppingWay);
    s->wait(2.8);
    follow(kFirstStripWay);
    s->wait(1.4);
    follow(kRestOfSheetWay);
    s->wait(1.4);
    expectFrameMatches("pie_lattice_laid");
    follow(kDipWay);
    s->wait(1.3);
    ASSERT_TRUE(glaze());
    s->wait(1.0);
    s->tap(kDoorToOpen.x, kDoorToOpen.y);
    s->wait(1.4);
    follow(kPieWay);
    s->wait(0.6);
    s->tap(kDoorToClose.x, kDoorToClose.y);
    s->wait(0.6);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(2.5);
    expectFrameMatches("pie_baking");
    s->wait(2.8);
    s->tap(kSwitch.x, kSwitch.y);
    s->wait(0.5);
    s->tap(kDoorToOpen.x, kDoorToOpen.y);
    s->wait(1.2);
    expectFrameMatches("pie_baked");
}

} // namespace
