// The apple filling and the crumble poured where the marker waits over the dish, and the egg wash:
// the brush dipped in the bowl and moved over the lattice while the glazing frames go on.

#include "kitchen/steps/PlayArea_6.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "app/SoundCueAction.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Rect.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_6Constants.h"

namespace littlepie {

using namespace pie_step;

namespace {

engine::Animate* tipping(const char* first, const char* second)
{
    return engine::Animate::create(engine::Animation::create({first, second}, 0.2f));
}

} // namespace

void PlayArea_6::takeFillingBowl()
{
    playEffect("click1.mp3");
    parkHand();
    stopSlide(fillingBowl);
    // A miss sends it back to where it rests, even when it was taken on its way there.
    dragOrigin = designPoint(kFillingBowlHome);
    dragTool = kFillingBowl;
    m_frame.targetMarker->setPosition(designPoint(kMarkerForFilling));
    m_frame.targetMarker->setVisible(true);
}

void PlayArea_6::moveFillingBowl()
{
    fillingBowl->setPosition(m_frame.touchPoint);
    if (fillingBowl->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        pourFilling();
}

void PlayArea_6::pourFilling()
{
    engine::Sprite* marker = m_frame.targetMarker;
    marker->stopActionByTag(kMarkerShowTag);
    marker->setPosition(kMarkerAfterFilling);
    marker->setVisible(false);
    dragTool = kNothing;
    fillingBowl->setPosition(designPoint(kFillingPour));

    fillingPour->setZOrder(kCarriedZ);
    fillingPour->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.7f),
        engine::Show::create(),
        engine::MoveBy::create(0.8f, {POSX * 30.f, POSY * -240.f}),
        engine::Hide::create(),
    }));
    fillingPour->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.8f),
        SoundCueAction::create("applefllow.mp3", 0.8f),
    }));
    fillingBowl->stopAllActions();
    fillingBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        tipping("s6_apple_2.png", "s6_apple_3.png"),
    }));
    fillingInDish->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::Show::create(),
        engine::ScaleTo::create(0.f, 1.f),
    }));
    fillingInDish->setZOrder(5);
    fillingBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.f),
        engine::MoveTo::create(0.5f, designPoint(kBowlGone)),
    }));
    engine::Action* slide = toppingBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::MoveTo::create(0.5f, designPoint(kToppingBowlHome)),
    }));
    slide->setTag(kSlideTag);
    hintStep = 7;
    scheduleOnce(&PlayArea_6::indication_set, 2.1f);
}

void PlayArea_6::takeToppingBowl()
{
    playEffect("click1.mp3");
    parkHand();
    stopSlide(toppingBowl);
    dragTool = kToppingBowl;
    toppingBowl->setZOrder(kCarriedZ);
    m_frame.targetMarker->setPosition(designPoint(kMarkerForTopping));
    m_frame.targetMarker->setVisible(true);
}

void PlayArea_6::moveToppingBowl()
{
    toppingBowl->setPosition(m_frame.touchPoint);
    if (toppingBowl->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        pourTopping();
}

void PlayArea_6::pourTopping()
{
    engine::Sprite* marker = m_frame.targetMarker;
    toppingBowl->setTag(kFlagSet);
    dragTool = kNothing;
    marker->stopActionByTag(kMarkerShowTag);
    marker->setPosition(kMarkerAfterTopping);
    toppingBowl->setPosition(designPoint(kToppingBowlPouring));

    toppingPour->setZOrder(kCarriedZ);
    toppingPour->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.7f),
        engine::Show::create(),
        engine::MoveBy::create(0.5f, {0.f, POSY * -260.f}),
        engine::Hide::create(),
    }));
    toppingPour->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.8f),
        SoundCueAction::create("Stone_Pouring.mp3", 0.5f),
    }));
    toppingBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        tipping("s6_paneer_2.png", "s6_paneer_3.png"),
    }));
    toppingInDish->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.2f),
        engine::Show::create(),
        engine::ScaleTo::create(0.f, 1.f),
    }));
    toppingInDish->setZOrder(6);
    // The lattice comes next.
    stripStage = kFirstStrip;
    toppingBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.f),
        engine::MoveTo::create(0.5f, designPoint(kBowlGone)),
    }));
    hintStep = 8;
    scheduleOnce(&PlayArea_6::indication_set, 1.6f);
    m_frame.speak("Step19.mp3", 1.75f, 2.f);
    marker->setVisible(false);
}

void PlayArea_6::takeBrush()
{
    playEffect("click1.mp3");
    parkHand();
    dragTool = kBrush;
    stopSlide(brushThumb);
    brushThumb->setVisible(false);
    brush->setPosition(m_frame.touchPoint);
    brush->setZOrder(kBrushZ);
}

void PlayArea_6::moveBrush()
{
    brush->setPosition(m_frame.touchPoint);
    const engine::Rect dip{POSX * kDipX, POSY * kDipY, POSX * kDipWidth, POSY * kDipHeight};
    if (brush->boundingBox().intersectsRect(dip)) {
        if (brush->getTag() != kFlagSet) {
            brush->setTag(kFlagSet);
            playEffect("done.mp3");
            burst("correct.plist", eggBowl->getPosition(), kRewardZ);
        }
        // Every move in the wash dips again; the hint's verbs restart the one hint each time.
        brush->initWithFile("brush-2.png");
        brushState = kBrushWet;
        hintStep = 16;
        scheduleOnce(&PlayArea_6::indication_set, 0.1f);
    }
    if (brushState != kBrushWet)
        return;
    if (brush->boundingBox().intersectsRect(pieTop->boundingBox())) {
        pieTop->resumeSchedulerAndActions();
        m_frame.parkHand(kHandAway);
        if (brushSoundOn == 0) {
            brushSoundId = playLoopingEffect("Mask.mp3");
            brushSoundOn = 1;
        }
    } else {
        // Off the top the glazing goes quiet, but its frames run on until the finger lifts.
        stopBrushSound();
    }
}

void PlayArea_6::letGoOfBrush()
{
    pieTop->pauseSchedulerAndActions();
    stopBrushSound();
    // The brush stays in hand, and the hand shows what is left to do: dry, the way to the egg wash;
    // wet, the glazing (the top is not glazed yet, or the brush would have been put away).
    hintStep = brushState == kBrushWet ? 16 : 10;
    scheduleOnce(&PlayArea_6::indication_set, 0.3f);
}

void PlayArea_6::stopBrushSound()
{
    if (brushSoundOn)
        stopEffect(brushSoundId);
    brushSoundOn = 0;
}

void PlayArea_6::complite_brush()
{
    stopBrushSound();
    playEffect("done.mp3");
    burst("correct.plist", pieTop->getPosition(), kRewardZ);
    brush->runAction(engine::MoveTo::create(0.5f, {POSX * kBrushGoneX, brush->getPositionY()}));
    dragTool = kNothing;
    eggBowl->runAction(engine::MoveTo::create(0.5f, {POSX * kEggBowlGoneX, eggBowl->getPositionY()}));

    // The pie, glazed and ready, stands in for the dish and all that is in it.
    pieDish->setVisible(false);
    toppingInDish->setVisible(false);
    fillingInDish->setVisible(false);
    pieTop->setVisible(false);
    crustInDish->setVisible(false);
    pie->setVisible(true);
    pie->setPosition(designPoint(kPieDish));
    pie->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::MoveBy::create(1.f, {POSX * kPieSlide, 0.f}),
    }));
    m_oven.slideTo(kOvenShown, 0.5f, 1.5f);
    m_frame.speak("Step21.mp3", 2.09f, 2.f);
    hintStep = 11;
    scheduleOnce(&PlayArea_6::indication_set, 2.1f);
}

} // namespace littlepie
