/*
 * Builds the oven from separate sprites and changes their pictures, opacity and tag when the step
 * tells it to. build() has to come first, since the other methods use the sprites it makes. A
 * baking then runs through armSwitch, switchOn, markBakingOver and switchOff, with the door closed
 * before and opened after. No timer runs here: the gauge merely shows the time, and the caller has
 * to report its end through markBakingOver.
 */
#include "kitchen/steps/PlayArea_3_Oven.h"

#include "app/Globals.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"

namespace littlepie {

namespace {

constexpr int kOvenZ = 10;
// The same 254 has opposite meanings: the switch reacts at this value, while the door, which needs
// 255, stops reacting.
constexpr uint8_t kReacts = 254;
constexpr uint8_t kOpaque = 255;
constexpr int kBakingOver = 1;
constexpr engine::Vec2 kSwitchOnBody{633.f, 299.f};
constexpr engine::Vec2 kPanelOnBody{626.79f, 177.77f};
const char* const kDoorClosed = "close_door.png";
const char* const kDoorOpen = "open_door.png";
const char* const kSwitchOff = "owan-off-button.png";
const char* const kSwitchOn = "owan-on-button.png";

} // namespace

void Oven::build(engine::Layer* layer, engine::Vec2 at, engine::Vec2 gaugeAt)
{
    using F = KitchenSceneFrame;
    oven = F::addSprite(layer, "owan.png", at, kOvenZ);
    // The door is a child of the layer and not of the body, so its z can be changed against the
    // dish; slideTo therefore has to move it separately.
    ovenDoor = F::addSprite(layer, kDoorClosed, at, kOvenZ);
    ovenSwitch = F::addSprite(oven, kSwitchOff, kSwitchOnBody, kOvenZ);
    ovenPanel = F::addSprite(oven, "owan-panel1.png", kPanelOnBody, kOvenZ);

    // Grows from the bottom edge upwards; at 0 % it draws nothing, so it can wait on screen before
    // the oven arrives under it.
    bakeGauge = engine::ProgressTimer::create(engine::Sprite::create("owan-panel2.png"));
    bakeGauge->setScaleX(POSX);
    bakeGauge->setScaleY(POSY);
    // The gauge stays put when the oven slides, so gaugeAt must fit the place where the oven comes
    // to rest.
    bakeGauge->setPosition(POSX * gaugeAt.x, POSY * gaugeAt.y);
    bakeGauge->setMidpoint({0.5f, 0.f});
    bakeGauge->setBarChangeRate({0.f, 1.f});
    bakeGauge->setPercentage(0.f);
    layer->addChild(bakeGauge, kOvenZ);
}

void Oven::slideTo(engine::Vec2 to, float seconds, float delay)
{
    const engine::Vec2 p = designPoint(to);
    // Each part gets its own action with the same target; the switch and the panel ride along as
    // children of the body.
    for (engine::Sprite* part : {oven, ovenDoor}) {
        if (delay > 0.f)
            part->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(seconds, p)}));
        else
            part->runAction(engine::MoveTo::create(seconds, p));
    }
}

bool Oven::switchContains(engine::Vec2 layerPoint) const
{
    const engine::Vec2 onBody = oven->convertToNodeSpace(oven->getParent()->convertToWorldSpace(layerPoint));
    return ovenSwitch->boundingBox().containsPoint(onBody);
}

// Needs exactly 254, so the freshly built, fully opaque switch ignores presses until armSwitch.
bool Oven::switchReacts() const { return ovenSwitch->getOpacity() == kReacts; }

bool Oven::bakingOver() const { return ovenSwitch->getTag() == kBakingOver; }

void Oven::armSwitch() { ovenSwitch->setOpacity(kReacts); }

void Oven::switchOn(float seconds)
{
    ovenSwitch->initWithFile(kSwitchOn);
    bakeGauge->stopAllActions();
    // Fills evenly from the current level: with 5 s from empty, it is half full at 2.5 s.
    bakeGauge->runAction(engine::ProgressTo::create(seconds, 100.f));
}

void Oven::markBakingOver()
{
    ovenSwitch->setTag(kBakingOver);
    // switchOn left the switch fully opaque and so dead; this lets it be pressed once more.
    ovenSwitch->setOpacity(kReacts);
}

void Oven::switchOff()
{
    ovenSwitch->initWithFile(kSwitchOff);
    // Stopped first, or a fill still running would overwrite the zero on its next frame.
    bakeGauge->stopAllActions();
    bakeGauge->setPercentage(0.f);
}

// The door is the layer's child, so its box is already in layer units and the point needs no
// conversion.
bool Oven::doorContains(engine::Vec2 layerPoint) const { return ovenDoor->boundingBox().containsPoint(layerPoint); }

bool Oven::doorReacts() const { return ovenDoor->getOpacity() == kOpaque; }

void Oven::openDoor() { ovenDoor->initWithFile(kDoorOpen); }

void Oven::closeDoor() { ovenDoor->initWithFile(kDoorClosed); }

// Call it after the last picture change, which would set the opacity back to 255 and let the door
// react again.
void Oven::retireDoor() { ovenDoor->setOpacity(kReacts); }

} // namespace littlepie
