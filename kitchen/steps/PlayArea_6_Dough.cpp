// The dough: a ball carried from the bowl to the board, rolled out with the pin while the finger
// moves it, then the first sheet laid into the dish as the crust and a second pass for the lattice.

#include "kitchen/steps/PlayArea_6.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_6Constants.h"

namespace littlepie {

using namespace pie_step;

namespace {

// The repeat flag lives in the kitchen backdrop's tag: clear while the first sheet is rolled.
constexpr int kSecondPass = 1;

} // namespace

void PlayArea_6::takeDoughBall()
{
    playEffect("click1.mp3");
    parkHand();
    dragTool = kDoughBall;
    doughBall->setZOrder(kDoughBallZ);
    doughBall->setVisible(true);
    doughBall->setPosition(m_frame.touchPoint);
    m_frame.targetMarker->setPosition(designPoint(kSheetOnBoard));
}

void PlayArea_6::moveDoughBall()
{
    doughBall->setPosition(m_frame.touchPoint);
    // The marker's box turns with it, and it counts although the marker is far from the eye.
    if (doughBall->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        dropDoughBall();
}

void PlayArea_6::dropDoughBall()
{
    m_frame.targetMarker->setPosition(kMarkerAfterBall);
    doughBall->setVisible(false);
    doughBall->setPosition(kDoughBallAway);
    doughSheet->setVisible(true);
    doughSheet->setZOrder(kSheetZ);
    rollingPin->setTag(kFlagSet);
    rollingPin->setZOrder(kPinZ);
    doughBowl->stopActionByTag(kSlideTag);
    engine::Action* slide = doughBowl->runAction(engine::MoveTo::create(0.5f, designPoint(kDoughBowlAway)));
    slide->setTag(kSlideTag);
    hintStep = 2;
    scheduleOnce(&PlayArea_6::indication_set, 0.3f);
    dragTool = kNothing;
}

void PlayArea_6::startRolling()
{
    parkHand();
    // Taken while still gliding back to its start: it stays where the finger found it, paused.
    if (rollingPin->getActionByTag(kPinGlideTag)) {
        rollingPin->stopActionByTag(kPinGlideTag);
        rollingPin->pauseSchedulerAndActions();
    }
    dragTool = kRollingPin;
    rollingPin->setZOrder(kPinZ);
    // A loop left over from a stroke the finger never lifted from must not play on unheard of.
    stopRollSound();
    rollSoundId = playLoopingEffect("Kneading Dough1.mp3");
}

void PlayArea_6::roll()
{
    const float y = m_frame.touchPoint.y;
    if (y <= kRollBandLow || y >= kRollBandHigh)
        return;
    rollingPin->setPosition(rollingPin->getPositionX(), y);
    rollingPin->resumeSchedulerAndActions();
    doughSheet->resumeSchedulerAndActions();
}

void PlayArea_6::stopRolling()
{
    rollingPin->pauseSchedulerAndActions();
    doughSheet->pauseSchedulerAndActions();
    dragTool = kNothing;
    stopRollSound();
    // The pin rolls back to where the hand shows it; its frames stay still on the way (the wobble
    // is resumed only for the glide, which pauses it again when it arrives).
    rollingPin->resumeSchedulerAndActions();
    engine::Action* glide = rollingPin->runAction(engine::Sequence::create({
        engine::MoveTo::create(kPinGlideBack, designPoint(kPinStart)),
        engine::CallFunc::create([pin = rollingPin] { pin->pauseSchedulerAndActions(); }),
    }));
    glide->setTag(kPinGlideTag);
    hintStep = 2;
    scheduleOnce(&PlayArea_6::indication_set, 0.3f);
}

void PlayArea_6::stopRollSound()
{
    if (rollSoundId != 0 && rollSoundId != kRollSoundStopped)
        stopEffect(rollSoundId);
    rollSoundId = kRollSoundStopped;
}

void PlayArea_6::complite_image_aim()
{
    stopRollSound();
    playEffect("done.mp3");
    burst("correct.plist", doughSheet->getPosition(), kRewardZ);
    rollingPin->setVisible(false);
    dragTool = kNothing;
    if (m_frame.background->getTag() == kSecondPass) {
        engine::Action* slide = cutter->runAction(engine::MoveTo::create(0.5f, designPoint(kCutterHome)));
        slide->setTag(kSlideTag);
        cutRow = 1;
        set_position();
        hintStep = 4;
    } else {
        m_frame.speak("Step15.mp3", 1.62f, 0.5f);
        doughSheet->setTag(kFlagSet);
        m_frame.background->setTag(kSecondPass);
        hintStep = 16;
    }
    scheduleOnce(&PlayArea_6::indication_set, 0.6f);
}

void PlayArea_6::touchSheet()
{
    // Any touch on the sheet ends the hint, whatever the sheet can do now.
    parkHand();
    if (stripStage == kFirstStrip) {
        playEffect("click1.mp3");
        dragTool = kStrip;
        doughSheet->initWithFile("cutting-9.png");
        stripInHand->setZOrder(kCarriedZ);
        stripInHand->setPosition(m_frame.touchPoint);
    } else if (stripStage == kRestOfSheet) {
        playEffect("click1.mp3");
        dragTool = kStrip;
        doughSheet->setPosition(kSheetCarriedAway);
        stripInHand->initWithFile("cutting-9.png");
        stripInHand->setPosition(m_frame.touchPoint);
    } else if (doughSheet->getTag() == kFlagSet) {
        playEffect("click1.mp3");
        dragTool = kDoughSheet;
        dragOrigin = doughSheet->getPosition();
        doughSheet->setZOrder(kCarriedSheetZ);
    }
}

void PlayArea_6::moveSheet()
{
    doughSheet->setPosition(m_frame.touchPoint);
    if (doughSheet->getPosition().distance(designPoint(kPieDish)) < kDishReach)
        layCrust();
}

void PlayArea_6::layCrust()
{
    dragTool = kNothing;
    playEffect("click.mp3");
    doughSheet->setZOrder(kSheetZ);
    doughSheet->setTag(kFlagCleared);
    doughSheet->setPosition(designPoint(kPieDish));

    crustInDish->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Show::create(),
        engine::MoveTo::create(0.3f, designPoint(kCrustInDish)),
        engine::CallFunc::create(this, &PlayArea_6::tool_complite_prtl),
    }));
    // The rolling left the sheet's actions running; the crust takes its place in the dish.
    doughSheet->resumeSchedulerAndActions();
    doughSheet->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.8f),
        engine::Hide::create(),
        engine::MoveTo::create(0.f, kSheetAway),
    }));
    doughBowl->stopActionByTag(kSlideTag);
    engine::Action* back = doughBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.f),
        engine::MoveTo::create(0.5f, designPoint(kDoughBowlHome)),
    }));
    back->setTag(kSlideTag);
    scheduleOnce(&PlayArea_6::reset, 1.1f);
}

void PlayArea_6::reset()
{
    m_frame.speak("Step16.mp3", 2.27f, 0.5f);
    doughSheet->setPosition(designPoint(kSheetOnBoard));
    doughSheet->setTexture(engine::Director::getInstance()->getTextureCache().addImage("s6_image_1.png"));
    rollingPin->setVisible(true);
    rollingPin->stopActionByTag(kPinGlideTag);
    rollingPin->setPosition(designPoint(kPinStart));
    rollingPin->pauseSchedulerAndActions();
    cutRow = 0;
    doughSheet->setTag(kFlagCleared);
    rollingPin->setTag(kFlagCleared);
    hintStep = 1;
    scheduleOnce(&PlayArea_6::indication_set, 0.5f);
    doughSheet->stopAllActions();
    scheduleOnce(&PlayArea_6::image_anim, 0.5f);
    doughSheet->setVisible(false);
}

void PlayArea_6::tool_complite_prtl()
{
    playEffect("done.mp3");
    burst("correct.plist", crustInDish->getPosition(), kRewardZ);
}

} // namespace littlepie
