// Cutting the peeled apple in seven strokes: the first follows the finger down, the others run along
// fixed paths, one point for every move of the finger.

#include "kitchen/steps/PlayArea_2.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_2Constants.h"

#include <algorithm>
#include <vector>

namespace littlepie {

using namespace apple_step;

namespace {

struct Stroke {
    const char* applePicture; // the cut stage this stroke leaves
    engine::Vec2 knifeNext;   // where the knife goes for the next stroke
    std::vector<engine::Vec2> path; // the next stroke's path, from knifeNext on
};

// Stroke n (1 to 7) is kStrokes[n - 1]. Entry 1 of each path is where the stroke before sent the
// knife; stroke 2's path jumps from there to the top right of the apple and cuts down to the left.
const Stroke kStrokes[7] = {
    {"katting-apple-6.png", {511.03f, 184.26f},
     {{511.03f, 184.26f}, {572.64f, 268.2f}, {569.4f, 263.78f}, {566.15f, 259.37f}, {562.91f, 254.95f},
      {559.67f, 250.53f}, {556.42f, 246.11f}, {553.18f, 241.69f}, {549.94f, 237.28f}, {546.7f, 232.86f},
      {543.46f, 228.44f}, {540.21f, 224.02f}, {536.97f, 219.6f}, {533.73f, 215.19f}, {530.48f, 210.77f},
      {527.24f, 206.35f}, {524.f, 201.93f}, {520.76f, 197.51f}, {517.52f, 193.1f}, {514.27f, 188.68f}}},
    {"katting-apple-7.png", {386.54f, 266.98f},
     {{386.54f, 266.98f}, {389.8f, 262.31f}, {393.07f, 257.64f}, {396.34f, 252.97f}, {399.6f, 248.3f},
      {402.87f, 243.63f}, {406.14f, 238.96f}, {409.41f, 234.29f}, {412.67f, 229.62f}, {415.94f, 224.96f},
      {419.21f, 220.29f}, {422.47f, 215.62f}, {425.74f, 210.95f}, {429.01f, 206.28f}, {432.27f, 201.61f},
      {435.54f, 196.94f}, {438.81f, 192.27f}, {442.08f, 187.6f}, {445.34f, 182.93f}, {448.61f, 178.26f}}},
    {"katting-apple-8.png", {578.78f, 220.13f},
     {{578.78f, 220.13f}, {584.12f, 216.03f}, {589.45f, 211.94f}, {594.79f, 207.85f}, {600.12f, 203.75f},
      {605.45f, 199.66f}, {610.79f, 195.57f}, {616.12f, 191.48f}, {621.46f, 187.38f}}},
    {"katting-apple-9.png", {498.35f, 247.71f},
     {{498.35f, 247.71f}, {504.64f, 244.76f}, {510.93f, 241.82f}, {517.22f, 238.88f}, {523.51f, 235.93f},
      {529.8f, 232.99f}, {536.09f, 230.05f}, {542.38f, 227.11f}, {548.67f, 224.16f}}},
    {"katting-apple-10.png", {462.08f, 254.51f},
     {{462.08f, 254.51f}, {456.59f, 252.87f}, {451.09f, 251.23f}, {445.6f, 249.58f}, {440.1f, 247.93f},
      {434.6f, 246.29f}, {429.11f, 244.65f}, {423.61f, 243.f}, {418.12f, 241.36f}}},
    {"katting-apple-11.png", {390.07f, 229.6f},
     {{390.07f, 229.6f}, {384.86f, 226.06f}, {379.65f, 222.51f}, {374.45f, 218.97f}, {369.24f, 215.43f},
      {364.04f, 211.89f}, {358.83f, 208.35f}, {353.63f, 204.8f}, {348.42f, 201.26f}}},
    {"katting-apple-12.png", {kOffRightX, 175.26f}, {}},
};
// The first stroke cuts down while the finger is in this band; it is done once the cut's depth,
// 80 above the finger, passes below the bottom line.
constexpr float kFirstStrokeLow = 110.f;
constexpr float kFirstStrokeHigh = 235.f;
constexpr float kFirstStrokeDepth = 80.f;
constexpr float kFirstStrokeDone = 193.f;
constexpr float kFirstStrokeSparkX = 472.12f;
constexpr engine::Vec2 kKnifeAwayTopRight{123145.f, 54363.f};

} // namespace

void PlayArea_2::takeKnife()
{
    parkHand();
    dragTool = 3;
    knife->setPosition(designPoint(kKnifeOverApple));
}

void PlayArea_2::cutMove()
{
    if (progress == 1) {
        const float y = m_frame.touchPoint.y;
        if (y > kFirstStrokeLow && y < kFirstStrokeHigh) {
            knife->setPosition(knife->getPositionX(), y);
            sparkAnchor->setPosition(kFirstStrokeSparkX, y + kFirstStrokeDepth);
            engine::log("brush y %0.2f", sparkAnchor->getPositionY());
            if (sparkAnchor->getPositionY() < kFirstStrokeDone)
                finishStroke();
        }
        return;
    }
    if (progress >= 2 && progress <= 7 && pathStep < pathLength) {
        // The knife keeps to its path whatever the finger does: one point a move.
        knife->setPosition(designPoint(cutPath[pathStep + 1]));
        ++pathStep;
        if (pathStep == pathLength)
            finishStroke();
    }
}

void PlayArea_2::releaseKnife()
{
    if (knifeArmed != 2) {
        // The first touch only readies the knife; it stays held, so the next touch already cuts.
        knifeArmed = 2;
        return;
    }
    if (progress >= 1 && progress <= 7)
        finishStroke();
}

void PlayArea_2::finishStroke()
{
    const int stroke = progress;
    const Stroke& s = kStrokes[stroke - 1];
    if (stroke == 5)
        knife->initWithFile("Knife_front.png");
    cutApple->initWithFile(s.applePicture);
    if (stroke == 3) {
        // The knife flies in from the top right for the third stroke.
        knife->setVisible(false);
        knife->setPosition(kKnifeAwayTopRight);
    }
    knife->runAction(engine::MoveTo::create(0.5f, stroke == 7 ? s.knifeNext : designPoint(s.knifeNext)));
    dragTool = 0;
    pathStep = 0;

    if (stroke == 7) {
        steelBowl->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.5f),
            engine::MoveTo::create(0.5f, designPoint(kMarkerOnSteelBowl)),
        }));
        playEffect("cutting.mp3");
        cutApple->setTag(kFlagSet);
        progress = 0;
        hintStep = 4;
        scheduleOnce(&PlayArea_2::indication_set, 1.f);
        return;
    }

    progress = stroke + 1;
    // Strokes 5 and 6 lay the next path before their sound; the others after it.
    if (stroke >= 5) {
        set_position();
        playEffect("cutting.mp3");
    } else {
        playEffect("cutting.mp3");
        set_position();
    }
    if (stroke == 2)
        knife->initWithFile("Knife_front1.png");
    if (stroke == 3)
        knife->setVisible(true);
}

void PlayArea_2::set_position()
{
    engine::log("set");
    if (progress == 1) {
        pathLength = 0;
    } else if (progress >= 2 && progress <= 7) {
        // The next stroke's path is the one the stroke before it set up.
        const std::vector<engine::Vec2>& path = kStrokes[progress - 2].path;
        pathLength = int(path.size());
        for (int k = 1; k <= pathLength; ++k)
            cutPath[k] = path[k - 1];
    }
}

} // namespace littlepie
