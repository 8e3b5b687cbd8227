#pragma once

// The serving step's numbers, shared by its scene, serving and eating sources. Positions are in the
// step layer's units (the cook group's units once it stands at (0, 0)).

#include "engine/core/Vec2.h"

namespace littlepie::serving_step {

// The cook waits out of sight to the left while the child carries a thumbnail.
constexpr engine::Vec2 kCookAway{-820.f, 0.f};
constexpr engine::Vec2 kCookHome{0.f, 0.f};
constexpr float kCookSlide = 0.8f;
constexpr float kCookWait = 1.f;

// The thumbnail in the cook's hand.
constexpr engine::Vec2 kTray{490.6f, 393.89f};
constexpr int kCarriedZ = 5;

// The items on the table.
constexpr engine::Vec2 kDecorPaper{511.03f, 98.41f};
constexpr engine::Vec2 kKnife{269.94f, 176.8f};
constexpr engine::Vec2 kSpoon{694.23f, 187.74f};
constexpr engine::Vec2 kGlassBack{118.68f, 244.16f};
constexpr engine::Vec2 kStraw{165.53f, 280.08f};
constexpr engine::Vec2 kDrink{118.68f, 256.16f};
constexpr engine::Vec2 kGlassFront{116.73f, 239.14f};
constexpr engine::Vec2 kSidePaper{903.38f, 201.2f};
constexpr engine::Vec2 kPlate{496.6f, 180.29f};

// The stamp waits behind the kitchen until a bite draws it into the pie's picture.
constexpr engine::Vec2 kStampRest{835.61f, 175.26f};
constexpr int kStampZ = -100;
constexpr int kBiteParticlesZ = 100;
// A bite after the first is turned by 1 to 300 degrees.
constexpr int kBiteTurns = 300;

// Items 1 to 8 in serving order; 9 once everything is on the table.
constexpr int kFirstItem = 1;
constexpr int kItemCount = 8;
constexpr int kAllServed = kItemCount + 1;
constexpr float kThumbAfter = 1.f;
constexpr float kHintAfter = 1.9f;

// eatPhase once the child may eat and drink.
constexpr int kEating = 2;
// The glass empties at 20 % a second.
constexpr float kSecondsPerFullGlass = 5.f;

// The kitchen background's tag once the pie has been copied into its picture.
constexpr int kPieCopied = 1;

} // namespace littlepie::serving_step
