// The meal: every tap let go bites a piece out of the pie, and a finger held on the glass drinks it
// down. The pie is seen through a picture of it in a render target, and each bite erases the stamp's
// shape from that picture, so the plate shows through the holes.

#include "kitchen/steps/PlayArea_7.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_7Constants.h"

namespace littlepie {

using namespace serving_step;

void PlayArea_7::buildMeal()
{
    // Behind the kitchen: it is only ever drawn into the pie's picture, where it erases.
    biteStamp = KitchenSceneFrame::addSprite(this, "eatting_img.png", kStampRest, kStampZ);
    biteStamp->setScale((POSX + POSY) * 0.5f);
    biteStamp->setBlendFunc(engine::BlendFunc::erase());

    // One texel per unit of this layer, centred on the window, so a texel lies under the layer point
    // it was drawn at; empty until the first bite copies the pie into it.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    pieCanvas = engine::RenderTexture::create(int(win.width), int(win.height));
    pieCanvas->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(pieCanvas, 0);
}

void PlayArea_7::tap_eat()
{
    eatPhase = kEating;
    m_frame.speak("Step23.mp3", 1.88f, 0.3f);
}

void PlayArea_7::photo_init()
{
    pieCanvas->setZOrder(1);
    pieCanvas->begin();
    pieCanvas->drawNode(*servedPie);
    pieCanvas->drawNode(*pieDecoration);
    pieCanvas->end();
    // On the opaque kitchen this blend adds nothing: from now on the pie shows only through its
    // picture, holes and all.
    servedPie->setBlendFunc(engine::BlendFunc::under());
    pieDecoration->setBlendFunc(engine::BlendFunc::under());
}

void PlayArea_7::startDrinking()
{
    pourSoundId = playLoopingEffect("pouring.mp3");
    const float p = drinkLevel->getPercentage();
    const float seconds = p * kSecondsPerFullGlass / 100.f;
    engine::log(" arc = %f ", seconds);
    // The pouring ends with the drink; the finger may stay on the empty glass, and its release
    // still does not bite.
    drinkLevel->runAction(engine::Sequence::create({
        engine::ProgressFromTo::create(seconds, p, 0.f),
        engine::CallFunc::create(this, &PlayArea_7::glassEmptied),
    }));
    playEffect("drink.mp3");
    drinking = 1;
}

void PlayArea_7::glassEmptied()
{
    stopEffect(pourSoundId);
    pourSoundId = 0;
}

void PlayArea_7::stopDrinking()
{
    drinking = 0;
    // The drink stays at the level reached.
    drinkLevel->stopAllActions();
    stopAllEffects();
    pourSoundId = 0;
}

void PlayArea_7::bite()
{
    const engine::Vec2 at = m_frame.touchPoint;
    biteProbe->setPosition(at);
    if (engine::ParticleSystem* crumbs = engine::ParticleSystem::create("eatting.plist")) {
        crumbs->setPosition(at);
        addChild(crumbs, kBiteParticlesZ);
    }
    // Heard only near the plate; a bite anywhere else is seen but silent.
    if (biteProbe->boundingBox().intersectsRect(plate->boundingBox())) {
        stopAllEffects();
        playEffect("bite.mp3");
    }
    if (m_frame.background->getTag() != kPieCopied) {
        m_frame.background->setTag(kPieCopied);
        photo_init();
    }
    pieCanvas->begin();
    biteStamp->setPosition(at);
    pieCanvas->drawNode(*biteStamp);
    // The next bite is turned another way; the first one is not turned at all.
    biteStamp->setRotation(float(engine::Random::nextInt(1, kBiteTurns)));
    pieCanvas->end();
}

} // namespace littlepie
