// Peeling the apple: the skin lies in a render target over the peeled apple, and the peeler's brush
// erases it along the finger's way; 75 hidden spots on the apple count the work.

#include "kitchen/steps/PlayArea_2.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_2Constants.h"

#include <cmath>

namespace littlepie {

using namespace apple_step;

namespace {

// On the face of the apple; spots 1 and 27 lie on the same point.
constexpr engine::Vec2 kPeelSpots[PlayArea_2::kPeelSpotCount] = {
    {433.69f, 278.62f}, {458.17f, 190.26f}, {465.63f, 192.77f}, {480.55f, 186.77f}, {498.54f, 188.23f},
    {514.11f, 197.23f}, {526.59f, 208.25f}, {533.08f, 225.2f},  {536.97f, 241.17f}, {538.43f, 257.13f},
    {534.05f, 272.13f}, {529.02f, 285.59f}, {512.f, 296.53f},   {498.06f, 301.07f}, {481.03f, 302.53f},
    {463.04f, 304.07f}, {448.61f, 302.04f}, {435.15f, 295.07f}, {420.72f, 288.59f}, {415.7f, 276.1f},
    {414.24f, 259.65f}, {414.72f, 249.19f}, {420.72f, 232.17f}, {426.72f, 220.74f}, {431.58f, 207.69f},
    {440.18f, 199.74f}, {433.69f, 278.62f}, {450.07f, 278.62f}, {455.58f, 291.59f}, {470.66f, 287.05f},
    {486.06f, 287.61f}, {500.98f, 285.59f}, {514.59f, 278.62f}, {521.57f, 268.16f}, {522.54f, 253.65f},
    {519.46f, 240.19f}, {514.11f, 225.2f},  {506.f, 214.74f},   {496.6f, 205.25f},  {485.09f, 199.74f},
    {473.09f, 203.71f}, {459.15f, 205.74f}, {447.64f, 210.69f}, {442.61f, 220.74f}, {436.61f, 235.17f},
    {427.21f, 246.68f}, {426.72f, 259.16f}, {429.64f, 269.62f}, {443.58f, 286.07f}, {443.58f, 269.13f},
    {444.55f, 266.62f}, {441.64f, 252.68f}, {450.07f, 237.68f}, {455.09f, 225.68f}, {466.6f, 217.74f},
    {480.55f, 217.17f}, {496.6f, 221.22f},  {504.54f, 235.17f}, {508.11f, 247.65f}, {506.97f, 262.65f},
    {497.08f, 272.62f}, {482.49f, 272.62f}, {471.14f, 273.1f},  {460.12f, 267.11f}, {458.17f, 252.68f},
    {464.17f, 239.71f}, {472.6f, 232.17f},  {484.11f, 228.68f}, {493.52f, 238.65f}, {497.08f, 248.14f},
    {493.03f, 259.65f}, {481.52f, 256.65f}, {471.63f, 258.11f}, {475.52f, 247.65f}, {489.14f, 243.68f},
};
// The scraping loops while the peeler is over this part of the apple.
const engine::Rect kPeelSoundArea{428.18f, 192.28f, 94.f, 116.f};
// The brush works this far above the finger, so the child sees the skin go.
constexpr float kBrushLift = 70.f;
constexpr engine::Vec2 kTargetAway{35457.f, 154684.f};

} // namespace

void PlayArea_2::addPeelSpots()
{
    for (int i = 0; i < kPeelSpotCount; ++i) {
        peelSpots[i] = KitchenSceneFrame::addSprite(this, "Brush_100.png", kPeelSpots[i], -10);
        peelSpots[i]->setScaleX(0.5f * POSX);
        peelSpots[i]->setScaleY(0.5f * POSY);
    }
}

void PlayArea_2::reset()
{
    knifeArmed = 1;
    peelLayer->clear({0.f, 0.f, 0.f, 0.f});
    bowlApples[0]->setTag(kFlagCleared);
    peelLayer->setZOrder(-1);
}

void PlayArea_2::photo_init()
{
    peelLayer->setZOrder(1);
    peelLayer->begin();
    peelLayer->drawNode(*wholeApple);
    peelLayer->end();
    // On the opaque kitchen this blend adds nothing: the apple itself shows only through the target.
    wholeApple->setBlendFunc(engine::BlendFunc::under());
}

void PlayArea_2::pickUpPeeler()
{
    m_frame.targetMarker->setPosition(kTargetAway);
    playEffect("click.mp3");
    parkHand();
    dragTool = 2;
    peeler->setZOrder(5);
    peelTouch = peelPrevTouch = m_frame.touchPoint;
}

void PlayArea_2::peelMove()
{
    peeler->setPosition(m_frame.touchPoint);

    // Stamps along the way from the new touch back to the previous one, a sixth of the brush apart.
    const float spacing = eraserBrush->getContentSize().width / 6.f;
    const engine::Vec2 way = peelPrevTouch - peelTouch;
    const float d = std::hypot(way.x, way.y);
    peelLayer->begin();
    if (d > 0.f) {
        for (int k = 0; float(k) <= d; ++k) {
            const float t = float(k) / d;
            const engine::Vec2 p{peelTouch.x + way.x * t, peelTouch.y + way.y * t + kBrushLift};
            if (std::hypot(p.x - lastStamp.x, p.y - lastStamp.y) > spacing) {
                eraserBrush->setPosition(p);
                lastStamp = p;
                peelLayer->drawNode(*eraserBrush);
            }
        }
    }
    peelLayer->end();
    peelPrevTouch = peelTouch;
    sparkAnchor->setPosition(eraserBrush->getPosition());

    const engine::Rect brush = eraserBrush->boundingBox();
    for (engine::Sprite* spot : peelSpots) {
        if (!spot->boundingBox().intersectsRect(brush))
            continue;
        if (spot->getTag() != kFlagSet) {
            ++progress;
            if (peelSparks) {
                peelSparks->setPosition(sparkAnchor->getPosition());
                peelSparks->runAction(engine::Sequence::create({
                    engine::Show::create(),
                    engine::DelayTime::create(0.5f),
                    engine::Hide::create(),
                }));
            }
            engine::log("counter %d", progress);
            if (progress > 74) {
                finishPeeling();
                return;
            }
        }
        spot->setTag(kFlagSet);
    }

    if (peeler->boundingBox().intersectsRect(kPeelSoundArea)) {
        if (!peelSoundOn) {
            peelSoundId = playLoopingEffect("Mask.mp3");
            peelSoundOn = true;
        }
    } else if (peelSoundOn) {
        stopEffect(peelSoundId);
        peelSoundOn = false;
    }
}

void PlayArea_2::finishPeeling()
{
    playEffect("done.mp3");
    if (engine::ParticleSystem* correct = engine::ParticleSystem::create("correct.plist")) {
        correct->setPosition(cutApple->getPosition());
        addChild(correct, 100);
    }
    hintStep = 3;
    scheduleOnce(&PlayArea_2::indication_set, 1.f);
    dragTool = 0;
    engine::log("complite");
    peelLayer->clear({0.f, 0.f, 0.f, 0.f});
    peeler->setTag(kFlagCleared);
    for (engine::Sprite* spot : peelSpots)
        spot->setTag(kFlagCleared);
    peeler->runAction(engine::MoveTo::create(0.5f, {kOffRightX, peeler->getPositionY()}));
    knife->runAction(engine::MoveTo::create(0.5f, {POSX * kToolRest.x, POSY * kToolRest.y}));
    progress = 1;
    // Left set, so the next apple's scraping starts only once the peeler has been off the apple
    // (or put back) first.
    peelSoundOn = true;
    stopEffect(peelSoundId);
}

void PlayArea_2::putPeelerBack()
{
    const engine::Vec2 rest{POSX * kToolRest.x, POSY * kToolRest.y};
    eraserBrush->setPosition(rest);
    peeler->setPosition(rest);
    dragTool = 0;
    peelSoundOn = false;
    // Every effect, a spoken line still going included.
    stopAllEffects();
    hintStep = 2;
    scheduleOnce(&PlayArea_2::indication_set, 0.3f);
}

} // namespace littlepie
