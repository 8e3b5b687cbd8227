#pragma once

// The pie step's numbers, shared by its scene, dough, cutting, filling and baking sources. Positions
// are in the step layer's units.

#include "engine/core/Vec2.h"

namespace littlepie::pie_step {

// What the finger holds (dragTool).
enum Tool : int {
    kNothing = 0,
    kRollingPin = 1,
    kCutter = 2,
    kDoughBall = 3,
    kDoughSheet = 4,
    kFillingBowl = 5,
    kStrip = 6,
    kBrush = 7,
    kToppingBowl = 8,
    kPie = 9,
};

// Where the oven sequence stands (ovenPhase).
enum OvenPhase : int {
    kOvenEmpty = 0,
    kPieInside = 3,
    kPieBaked = 4,
    kDoorIdle = 15,
};

// Which piece of the cut sheet the finger carries next (stripStage).
constexpr int kNoStrip = 0;
constexpr int kFirstStrip = 1;
constexpr int kRestOfSheet = 2;

// Flags kept in tags and opacities. A tag of 1 is set, anything else clear; 254 looks the same as
// 255 but marks the pie as not movable, the switch as ready and the door as finished.
constexpr int kFlagSet = 1;
constexpr int kFlagCleared = 10;
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kMarked = 254;
constexpr int kBrushWet = 2;
// What rollSoundId holds once its loop has been stopped.
constexpr unsigned kRollSoundStopped = 1;

// The board, the rolled sheet and the rolling pin.
constexpr engine::Vec2 kBoard{431.58f, 208.25f};
constexpr engine::Vec2 kBoardAway{-400.f, 208.f};
constexpr engine::Vec2 kSheetOnBoard{430.61f, 222.68f};
constexpr engine::Vec2 kPinStart{435.f, 300.1f};
// The pin rolls only while the finger is strictly inside this band.
constexpr float kRollBandLow = 173.f;
constexpr float kRollBandHigh = 300.f;
constexpr float kPinGlideBack = 0.2f;

// The dough bowl, the dough in it and the ball carried to the board.
constexpr engine::Vec2 kDoughBowlStart{-150.f, 206.23f};
constexpr engine::Vec2 kDoughBowlHome{131.65f, 206.23f};
constexpr engine::Vec2 kDoughBowlAway{-350.f, 206.23f};
constexpr engine::Vec2 kDoughInBowl{97.76f, 78.f};
constexpr engine::Vec2 kDoughBowlRim{101.65f, 74.42f};
constexpr engine::Vec2 kDoughBallStart{97.76f, 92.41f};

// The dish, and what the crust, the filling, the topping and the lattice show in it.
constexpr engine::Vec2 kPieDish{857.49f, 191.23f};
constexpr engine::Vec2 kCrustStart{859.44f, 464.74f};
constexpr engine::Vec2 kCrustInDish{858.47f, 193.26f};
constexpr engine::Vec2 kFillingInDish{867.55f, 216.2f};
constexpr engine::Vec2 kToppingInDish{858.47f, 210.f};
constexpr engine::Vec2 kPieTop{859.44f, 217.2f};
// The carried piece lands when its centre comes this close to the dish's.
constexpr float kDishReach = 25.f;

// The pastry cutter.
constexpr engine::Vec2 kCutterStart{-350.f, 206.23f};
constexpr engine::Vec2 kCutterHome{131.f, 189.f};
constexpr int kRows = 7;
// Each row runs straight across the second sheet at its height; the cutter waits at its start.
struct CutRow {
    float startX, endX, y;
    engine::Vec2 cutterAt;
};
constexpr CutRow kCutRows[kRows] = {
    {427.f, 579.f, 330.f, {427.f, 330.f}},
    {400.f, 608.f, 324.99f, {400.13f, 324.99f}},
    {381.f, 622.f, 301.f, {381.16f, 301.f}},
    {372.f, 630.f, 267.f, {372.25f, 267.f}},
    {379.f, 630.f, 250.f, {379.22f, 250.f}},
    {395.f, 611.f, 219.2f, {395.27f, 219.2f}},
    {432.f, 578.f, 193.26f, {432.23f, 193.26f}},
};
// Checkpoints tested on each move, and the first of them that completes a row.
constexpr int kTestedCheckpoints = 15;
constexpr int kRowCutFrom = 12;
constexpr int kCheckpointSteps = 15;

// The filling and the topping, poured where the marker waits over the dish.
constexpr float kFillingBowlScale = 0.7f;
constexpr engine::Vec2 kFillingBowlStart{-300.f, 191.f};
constexpr engine::Vec2 kFillingBowlHome{131.f, 191.f};
constexpr engine::Vec2 kFillingPour{824.42f, 482.74f};
constexpr engine::Vec2 kMarkerForFilling{824.42f, 482.74f};
constexpr engine::Vec2 kToppingBowlStart{-300.f, 180.77f};
constexpr engine::Vec2 kToppingBowlHome{150.f, 193.26f};
constexpr engine::Vec2 kToppingPour{864.42f, 460.f};
constexpr engine::Vec2 kMarkerForTopping{880.f, 482.74f};
constexpr engine::Vec2 kToppingBowlPouring{860.f, 482.74f};
constexpr engine::Vec2 kBowlGone{1500.f, 482.74f};

// The strips, the egg wash and the brush.
constexpr engine::Vec2 kStripStart{805019.44f, 207.2f};
constexpr engine::Vec2 kEggBowlStart{-300.f, 207.2f};
constexpr engine::Vec2 kEggBowlHome{150.f, 208.f};
constexpr float kEggBowlGoneX = -400.f;
constexpr engine::Vec2 kBrushThumbStart{478.12f, -100.f};
constexpr engine::Vec2 kBrushThumbHome{478.12f, 200.23f};
constexpr engine::Vec2 kBrushStart{50000.f, 18000.f};
constexpr float kBrushGoneX = 1500.f;
// Just above the egg bowl standing at its home: lower-left corner, width and height.
constexpr float kDipX = 69.72f;
constexpr float kDipY = 229.17f;
constexpr float kDipWidth = 138.f;
constexpr float kDipHeight = 37.f;

// The pie and the oven.
constexpr float kPieSlide = -650.f;
constexpr engine::Vec2 kPieInOven{782.59f, 290.61f};
constexpr engine::Vec2 kPieTakenOut{519.94f, 457.28f};
constexpr float kPieTakenOutScale = 1.3f;
constexpr engine::Vec2 kOvenStart{1670.f, 271.f}; // 1500 + iphon_pos
constexpr engine::Vec2 kOvenShown{682.23f, 271.f};
constexpr engine::Vec2 kBakeGauge{980.47f, 245.62f};
constexpr float kOvenLeaves = 900.f;
constexpr float kBakeSeconds = 5.f;
constexpr float kBakingDoneAfter = 5.1f;

// Drawing order of what moves in front.
constexpr int kSheetZ = 1;
constexpr int kPinZ = 2;
constexpr int kDoughBallZ = 3;
constexpr int kCarriedSheetZ = 5;
constexpr int kCutterZ = 5;
constexpr int kCarriedZ = 15;
constexpr int kBrushZ = 20;
constexpr int kDoorInFrontOfPie = 18;
constexpr int kDoorZ = 10;
constexpr int kOvenBehindZ = 5;
constexpr int kPieOutZ = 80;
constexpr int kRewardZ = 100;
constexpr int kFinishZ = 50;

// Far away: where the hand, the marker and the used pieces wait.
constexpr engine::Vec2 kHandAway{14354.f, 21541.f};
constexpr engine::Vec2 kMarkerAfterBall{5456456.f, 2456456.f};
constexpr engine::Vec2 kMarkerAfterFilling{92154.f, 589784.f};
constexpr engine::Vec2 kMarkerAfterTopping{132564.f, 98746.f};
constexpr engine::Vec2 kMarkerAfterPie{145445.f, 54154.f};
constexpr engine::Vec2 kDoughBallAway{-4564564.f, 6414564.f};
constexpr engine::Vec2 kSheetAway{12598.f, 98745.f};
constexpr engine::Vec2 kSheetCarriedAway{21545.f, 145145.f};
constexpr engine::Vec2 kStripLanded{123456.f, 145456.f};
constexpr engine::Vec2 kStripLetGo{3514.f, 9999.f};
constexpr engine::Vec2 kRestLetGo{9999.f, 9999.f};

// Action tags, so one action of a sprite can end without the others.
constexpr int kSlideTag = 6101;
constexpr int kMarkerShowTag = 6102;
constexpr int kPinGlideTag = 6103;

} // namespace littlepie::pie_step
