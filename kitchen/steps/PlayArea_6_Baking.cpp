// Baking the pie: the oven slides in, the door opens, the pie goes in, the door closes, the switch
// turns on for the gauge's five seconds and off again, and the baked pie rises out.

#include "kitchen/steps/PlayArea_6.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_6Constants.h"

namespace littlepie {

using namespace pie_step;

bool PlayArea_6::pressOvenSwitch()
{
    if (!m_oven.switchReacts() || !m_oven.switchContains(m_frame.touchPoint))
        return false;
    playEffect("click1.mp3");
    parkHand();
    if (m_oven.bakingOver()) {
        m_oven.switchOff();
        ovenPhase = kPieBaked;
        hintStep = 11;
        scheduleOnce(&PlayArea_6::indication_set, 0.3f);
        // The same tap must not reach the door, which would take the pie out at once.
        return true;
    }
    // The new picture makes the switch fully opaque again: no second press while it bakes.
    m_oven.switchOn(kBakeSeconds);
    engine::log("start");
    scheduleOnce(&PlayArea_6::complite_baking, kBakingDoneAfter);
    return false;
}

void PlayArea_6::tapOvenDoor()
{
    switch (ovenPhase) {
    case kOvenEmpty:
        parkHand();
        playEffect("doorclose.mp3");
        m_oven.openDoor();
        ovenPhase = kDoorIdle;
        pie->setOpacity(kOpaque);
        hintStep = 12;
        scheduleOnce(&PlayArea_6::indication_set, 0.2f);
        break;
    case kPieInside:
        parkHand();
        playEffect("doorclose.mp3");
        m_oven.closeDoor();
        m_oven.ovenDoor->setZOrder(kDoorInFrontOfPie);
        m_oven.armSwitch();
        ovenPhase = kDoorIdle;
        hintStep = 14;
        scheduleOnce(&PlayArea_6::indication_set, 0.4f);
        break;
    case kPieBaked:
        takePieOut();
        break;
    default:
        break;
    }
}

void PlayArea_6::takePie()
{
    playEffect("click1.mp3");
    parkHand();
    dragTool = kPie;
    dragOrigin = pie->getPosition();
    pie->setZOrder(kCarriedZ);
    // Hidden since the topping: only its box, in the oven, counts.
    m_frame.targetMarker->setPosition(designPoint(kPieInOven));
}

void PlayArea_6::movePie()
{
    pie->setPosition(m_frame.touchPoint);
    if (!pie->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        return;
    m_frame.targetMarker->setVisible(false);
    m_frame.targetMarker->setPosition(kMarkerAfterPie);
    pie->setPosition(designPoint(kPieInOven));
    pie->setOpacity(kMarked);
    ovenPhase = kPieInside;
    dragTool = kNothing;
    hintStep = 13;
    scheduleOnce(&PlayArea_6::indication_set, 0.4f);
}

void PlayArea_6::complite_baking()
{
    engine::log("complite");
    m_oven.markBakingOver();
    // A texture, not a picture: the pie keeps its mark and stays in the oven until the door opens.
    pie->setTexture(engine::Director::getInstance()->getTextureCache().addImage("s6_apple_pie2.png"));
    hintStep = 14;
    scheduleOnce(&PlayArea_6::indication_set, 0.2f);
}

void PlayArea_6::takePieOut()
{
    parkHand();
    playEffect("doorclose.mp3");
    m_oven.openDoor();
    m_oven.ovenDoor->setZOrder(kDoorZ);
    m_oven.oven->setZOrder(kOvenBehindZ);
    pie->setZOrder(kPieOutZ);
    pie->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Spawn::create({
            engine::MoveTo::create(0.5f, designPoint(kPieTakenOut)),
            engine::ScaleTo::create(0.5f, POSX * kPieTakenOutScale, POSY * kPieTakenOutScale),
        }),
    }));
    const engine::Vec2 away{m_oven.oven->getPositionX() / POSX + kOvenLeaves, m_oven.oven->getPositionY() / POSY};
    m_oven.slideTo(away, 0.5f, 0.5f);
    ovenPhase = kDoorIdle;
    // Last of the door's changes: the new picture made it fully opaque again.
    m_oven.retireDoor();
    playEffect("done.mp3");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    burst("finish.plist", {win.width * 0.5f, win.height * 0.5f}, kFinishZ);
    scheduleOnce(&PlayArea_6::compliteTOOL, 2.f);
}

} // namespace littlepie
