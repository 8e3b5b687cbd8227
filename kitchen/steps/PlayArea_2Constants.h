#pragma once

// The apple step's numbers, shared by its scene, peeling and cutting sources. Positions are in the
// step layer's units.

#include "engine/core/Vec2.h"

namespace littlepie::apple_step {

// Flags kept in sprite tags: set is 1, anything else is clear.
constexpr int kFlagSet = 1;
constexpr int kFlagCleared = 10;
constexpr int kPiecesTaken = 2;

constexpr engine::Vec2 kPlate{482.01f, 192.77f};
constexpr engine::Vec2 kCutApple{484.6f, 217.17f};
constexpr engine::Vec2 kWholeApple{476.01f, 246.19f};
constexpr engine::Vec2 kMarkerOnPlate{479.09f, 219.2f};
constexpr engine::Vec2 kMarkerOnSteelBowl{824.58f, 215.22f};
// Where the peeler and the knife wait on the table, and the brush between strokes of the peeler.
constexpr engine::Vec2 kToolRest{835.61f, 175.26f};
constexpr engine::Vec2 kKnifeOverApple{442.12f, 236.14f};
constexpr float kOffRightX = 1300.f; // past the right edge, out of reach for tools narrower than 210
constexpr engine::Vec2 kHandParked{4564564.f, 6414564.f};

} // namespace littlepie::apple_step
