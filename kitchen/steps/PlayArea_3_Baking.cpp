// Baking the filling: open the oven door, carry the dish in, close the door, switch on, wait for the
// gauge, switch off and open the door; the baked dish rises out and the step is done.

#include "kitchen/steps/PlayArea_3.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "app/SoundCueAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_3Constants.h"

namespace littlepie {

using namespace filling_step;

bool PlayArea_3::pressOvenSwitch()
{
    if (!m_oven.switchReacts() || !m_oven.switchContains(m_frame.touchPoint))
        return false;
    playEffect("click1.mp3");
    parkHand();
    if (m_oven.bakingOver()) {
        m_oven.switchOff();
        ovenPhase = kBakedAndOff;
        hintStep = 9;
        scheduleOnce(&PlayArea_3::indication_set, 0.5f);
    } else {
        // The new picture makes the switch fully opaque again: no second press while it bakes.
        m_oven.switchOn(kBakeSeconds);
        engine::log("start");
        scheduleOnce(&PlayArea_3::complite_baking, kBakingDoneAfter);
    }
    return true;
}

void PlayArea_3::tapOvenDoor()
{
    switch (ovenPhase) {
    case kDoorNeverOpened:
        parkHand();
        playEffect("doorclose.mp3");
        pieDish->setTag(kDishTakeable);
        m_oven.openDoor();
        ovenPhase = kWaitingForDish;
        hintStep = 6;
        scheduleOnce(&PlayArea_3::indication_set, 0.5f);
        break;
    case kDishInside:
        parkHand();
        ovenPhase = kDoorBusy;
        playEffect("doorclose.mp3");
        m_oven.closeDoor();
        m_oven.ovenDoor->setZOrder(kDoorInFrontOfDish);
        m_oven.armSwitch();
        hintStep = 8;
        scheduleOnce(&PlayArea_3::indication_set, 0.5f);
        break;
    case kBakedAndOff:
        takeDishOut();
        break;
    default:
        break;
    }
}

void PlayArea_3::takeDish()
{
    playEffect("click.mp3");
    parkHand();
    dragTool = kPieDish;
    // Taken while still gliding out of the bowl's place, it stays under the finger.
    pieDish->stopAllActions();
    pieDish->setZOrder(kDishCarriedZ);
    // Hidden since the spoon went in: only its box, inside the oven, counts.
    m_frame.targetMarker->setPosition(designPoint(kMarkerInOven));
}

void PlayArea_3::dropDishInOven()
{
    pieDish->setTag(kDishInOven);
    pieDish->setPosition(designPoint(kMarkerInOven));
    ovenPhase = kDishInside;
    hintStep = 7;
    dragTool = kNothing;
    scheduleOnce(&PlayArea_3::indication_set, 0.5f);
}

void PlayArea_3::complite_baking()
{
    playEffect("baking ok.mp3");
    engine::log("complite");
    m_oven.markBakingOver();
    // Baked behind the closed door; the child sees it when the door opens.
    pieDish->initWithFile("own_plate_2.png");
    hintStep = 8;
    scheduleOnce(&PlayArea_3::indication_set, 0.5f);
}

void PlayArea_3::takeDishOut()
{
    parkHand();
    playEffect("doorclose.mp3");
    ovenPhase = kDoorBusy;
    m_oven.openDoor();
    m_oven.ovenDoor->setZOrder(kDoorZ);
    pieDish->setZOrder(kDishCarriedZ);
    pieDish->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Spawn::create({
            engine::MoveTo::create(0.5f, designPoint(kDishTakenOut)),
            engine::ScaleTo::create(0.5f, POSX * kDishTakenOutScale, POSY * kDishTakenOutScale),
        }),
    }));
    m_frame.background->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        SoundCueAction::create("done.mp3", 1.64f),
    }));
    if (engine::ParticleSystem* finish = engine::ParticleSystem::create("finish.plist")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        finish->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(finish, kBurstZ);
    }
    scheduleOnce(&PlayArea_3::compliteTOOL, 2.1f);
    // Last: the picture change above made the door fully opaque again.
    m_oven.retireDoor();
}

} // namespace littlepie
