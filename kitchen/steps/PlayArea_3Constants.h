#pragma once

// The filling step's numbers, shared by its scene, filling and oven sources. Positions are in the
// step layer's units.

#include "engine/core/Vec2.h"

namespace littlepie::filling_step {

// Marks kept on the sprites: a used tool is one step less than fully opaque (the eye cannot tell),
// a poured or used tool has tag 1.
constexpr int kOpaque = 255;
constexpr int kUsedMark = 254;
constexpr int kTagUsed = 1;
constexpr int kDishTakeable = 1;
constexpr int kDishInOven = 10;
// What stirSoundId holds while no stirring sound plays.
constexpr unsigned kNoStirSound = 1;

// What the finger holds (dragTool).
enum Tool : int {
    kNothing = 0,
    kAppleBowl = 1,
    kSugarBowl = 2,
    kSpoon = 3,
    kStirring = 4,
    kPepperShaker = 5,
    kPieDish = 6,
};

// Where the oven sequence stands (ovenPhase). There is no 1.
enum OvenPhase : int {
    kDoorNeverOpened = 0,
    kWaitingForDish = 2,
    kDishInside = 3,
    kBakedAndOff = 4,
    kDoorBusy = 5,
};

// The tools' resting places: where they start or slide to, and where a missed drop sends them.
constexpr engine::Vec2 kAppleBowlHome{143.65f, 220.17f};
constexpr engine::Vec2 kSugarBowlHome{856.04f, 217.74f};
constexpr engine::Vec2 kPepperShakerHome{862.52f, 240.68f};
constexpr engine::Vec2 kSpoonHome{158.f, 181.26f};
constexpr engine::Vec2 kDishHome{184.f, 196.74f};
// Outside the screen before they slide in.
constexpr engine::Vec2 kSugarBowlStart{1500.f, 217.74f};
constexpr engine::Vec2 kPepperShakerStart{1500.f, 240.68f};
constexpr engine::Vec2 kSpoonStart{-300.f, 181.26f};

// The steel bowl and what lands in it.
constexpr engine::Vec2 kMixingBowl{496.11f, 196.74f};
constexpr engine::Vec2 kStirView{500.f, 282.1f};
constexpr engine::Vec2 kSugarHeap{515.08f, 207.69f};
constexpr engine::Vec2 kSugarStream{534.05f, 329.53f};
constexpr engine::Vec2 kPepperSpecks1{475.03f, 201.2f};
constexpr engine::Vec2 kPepperSpecks2{516.05f, 182.23f};
constexpr engine::Vec2 kPepperStream{465.f, 225.f};
constexpr engine::Vec2 kPepperStreamAway{65.82f, 100061.8f};
// Inside the sugar bowl, in its own units.
constexpr engine::Vec2 kSugarInBowl{12.81f, 90.39f};
constexpr engine::Vec2 kSugarBowlRim{103.28f, 82.93f};

// The turning marker: where it waits, where it flies in, and where each tool is poured.
constexpr engine::Vec2 kMarkerStart{55007.4f, 395.92f};
constexpr engine::Vec2 kMarkerForApples{557.4f, 395.92f};
constexpr engine::Vec2 kMarkerForSugar{613.82f, 514.19f};
constexpr engine::Vec2 kMarkerForPepper{595.f, 360.f};
constexpr engine::Vec2 kMarkerForSpoon{500.f, 349.f};
constexpr engine::Vec2 kMarkerInOven{782.59f, 290.61f};
constexpr engine::Vec2 kMarkerAway{45454545.f, 45454545.f};
// The pouring places: the apples where the marker waits for them, the sugar at the sugar mark.
constexpr engine::Vec2 kApplesPoured = kMarkerForApples;
constexpr engine::Vec2 kSugarPoured = kMarkerForSugar;
constexpr engine::Vec2 kPepperShaking{595.f, 360.f};
constexpr engine::Vec2 kPepperShakeDown{545.f, 310.f};
constexpr engine::Vec2 kPepperShakerGone{1500.f, 240.f};
constexpr float kSugarBowlGoneX = 1300.f;

// The oven, off to the right until the filling is stirred, and where it comes to stand.
constexpr engine::Vec2 kOvenStart{1670.f, 271.f}; // 1500 + iphon_pos
constexpr engine::Vec2 kOvenShown{682.23f, 271.f};
constexpr engine::Vec2 kOvenSwitch{633.f, 299.f}; // in the oven's units
constexpr engine::Vec2 kOvenPanel{626.79f, 177.77f}; // in the oven's units
constexpr engine::Vec2 kBakeGauge{980.47f, 245.62f};
constexpr float kDishSlide = -300.f;
constexpr engine::Vec2 kDishTakenOut{519.94f, 457.28f};
constexpr float kDishTakenOutScale = 1.3f;
constexpr int kDoorInFrontOfDish = 18;
constexpr int kDoorZ = 10;
constexpr int kDishCarriedZ = 15;
constexpr int kBurstZ = 50;
constexpr float kBakeSeconds = 5.f;
constexpr float kBakingDoneAfter = 5.1f;

constexpr engine::Vec2 kHandAway{211351136.f, 1352131.f};

} // namespace littlepie::filling_step
