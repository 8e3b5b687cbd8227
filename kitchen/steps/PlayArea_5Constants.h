#pragma once

// The dough step's numbers, shared by its scene, pouring and mixing sources. Positions are in the
// step layer's units.

#include "engine/core/Vec2.h"

namespace littlepie::dough_step {

// Where each container waits on the table to be taken, and where it comes back to when let go.
constexpr engine::Vec2 kContainerHome{838.53f, 217.17f};
constexpr engine::Vec2 kMixerHome{837.55f, 194.23f};
// Past the right edge: the containers and the mixer are narrower than 210, so nobody reaches them.
constexpr float kOffRightX = 1300.f;

// Where the marker waits for each pour, by pourStep.
constexpr engine::Vec2 kFlourPouringPoint{606.84f, 482.74f};
constexpr engine::Vec2 kSugarPouringPoint{612.84f, 470.74f};
constexpr engine::Vec2 kMilkPouringPoint{638.78f, 410.83f};
constexpr engine::Vec2 kMarkerAway{21234.f, 5435.f};

// A container can be taken while fully opaque; a poured one is marked with this (it looks the same).
constexpr unsigned char kTakeable = 255;
constexpr unsigned char kUsed = 254;

// mixView's tag: a tap on the bowl mixes only while it is kMixerIn.
constexpr int kBowlTapOff = 1;
constexpr int kMixerIn = 12;

// What the child is doing (dragTool).
constexpr int kNothing = 0;
constexpr int kFlour = 1;
constexpr int kSugar = 2;
constexpr int kMilk = 3;
constexpr int kMixerTapped = 4;
constexpr int kMixing = 5;

// The last hint: tap the bowl to mix.
constexpr int kLastHint = 5;

constexpr int kMixingFrames = 17;
constexpr float kMixingFrameTime = 0.3f;
constexpr int kMilkFrames = 7;
constexpr float kMilkFrameTime = 0.3f;

} // namespace littlepie::dough_step
