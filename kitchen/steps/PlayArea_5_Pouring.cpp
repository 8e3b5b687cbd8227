// The three pours: the container is set on its pouring point, tips, pours and leaves to the right;
// what it held shrinks away while the heap grows in the green bowl, a stream runs between them, and
// the next thing to use slides in.

#include "kitchen/steps/PlayArea_5.h"

#include "app/Globals.h"
#include "app/SoundCueAction.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_5Constants.h"

#include <cstdio>
#include <string>
#include <vector>

namespace littlepie {

using namespace dough_step;

namespace {

// When things happen, in seconds from the pour.
constexpr float kTipAfter = 0.1f;
constexpr float kPourAfter = 1.1f;
constexpr float kTipTime = 1.f;
constexpr float kTipBackTime = 0.5f;
constexpr float kLeaveTime = 0.5f;
constexpr float kContentTime = 1.f;
constexpr float kStreamTime = 1.f;
constexpr float kSlideTime = 0.5f;
constexpr float kMarkerBackAfter = 3.7f;

struct Pour {
    engine::Vec2 pouringPoint;
    float tilt;
    float hold;
    const char* sound;
    float soundDuration;
    float nextAfter;     // the next thing to use starts sliding in
    engine::Vec2 nextAt; // and stops here
    float hintAfter;     // the hint for it
};

// By dragTool: flour, sugar, milk.
const Pour kPours[] = {
    {},
    {kFlourPouringPoint, -40.f, 1.f, "sand_pouring.mp3", 1.f, 3.2f, kContainerHome, 3.8f},
    {kSugarPouringPoint, -40.f, 1.f, "Stone_Pouring.mp3", 1.f, 3.2f, kContainerHome, 3.8f},
    {kMilkPouringPoint, -60.f, 2.1f, "add_water.mp3", 2.f, 3.5f, kMixerHome, 4.2f},
};

std::vector<std::string> milkFrames()
{
    std::vector<std::string> files;
    for (int i = 1; i <= kMilkFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "milk-%d.png", i);
        files.emplace_back(name);
    }
    return files;
}

// Wait, then run `action`.
engine::Action* after(float delay, engine::FiniteTimeAction* action)
{
    return engine::Sequence::create({engine::DelayTime::create(delay), action});
}

} // namespace

void PlayArea_5::pour(int tool)
{
    const Pour& how = kPours[tool];
    engine::Sprite* container = containerOf(tool);
    engine::Sprite* marker = m_frame.targetMarker;

    container->setOpacity(kUsed);
    dragTool = kNothing;

    marker->setPosition(kMarkerAway);
    marker->setVisible(false);
    if (tool != kMilk) {
        pourStep = tool + 1;
        // A pour in the very first second finds the opening set_hint still waiting; it goes, so the
        // marker comes back on this pour's time, at the next pour's point.
        unschedule(&PlayArea_5::set_hint);
        scheduleOnce(&PlayArea_5::set_hint, kMarkerBackAfter);
    }
    if (tool == kSugar)
        marker->setPosition(designPoint(kMilkPouringPoint));

    container->setZOrder(2);
    container->setPosition(designPoint(how.pouringPoint));
    container->runAction(engine::Sequence::create({
        engine::DelayTime::create(kTipAfter),
        engine::RotateBy::create(kTipTime, how.tilt),
        engine::DelayTime::create(how.hold),
        engine::RotateBy::create(kTipBackTime, -how.tilt),
        engine::MoveTo::create(kLeaveTime, {POSX * kOffRightX, container->getPositionY()}),
    }));
    container->runAction(after(kPourAfter, SoundCueAction::create(how.sound, how.soundDuration)));

    switch (tool) {
    case kFlour:
        flourInBowl->runAction(after(kPourAfter, engine::ScaleTo::create(kContentTime, 0.f)));
        flourHeap->runAction(after(kPourAfter, engine::ScaleTo::create(kContentTime, POSX, POSY)));
        flourStream->runAction(engine::Sequence::create({
            engine::DelayTime::create(kPourAfter),
            engine::Show::create(),
            engine::DelayTime::create(kStreamTime),
            engine::Hide::create(),
        }));
        sugarBowl->runAction(after(how.nextAfter, engine::MoveTo::create(kSlideTime, designPoint(how.nextAt))));
        break;
    case kSugar:
        sugarInBowl->runAction(after(kPourAfter, engine::ScaleTo::create(kContentTime, 0.f)));
        sugarHeap->runAction(after(kPourAfter, engine::ScaleTo::create(kContentTime, POSX, POSY)));
        // Beside its own running grains, which go on all the time.
        sugarStream->runAction(engine::Sequence::create({
            engine::DelayTime::create(kPourAfter),
            engine::Show::create(),
            engine::DelayTime::create(kStreamTime),
            engine::Hide::create(),
        }));
        milkJug->runAction(after(how.nextAfter, engine::MoveTo::create(kSlideTime, designPoint(how.nextAt))));
        break;
    case kMilk:
        // The milk stays on its last frame, in the bowl, until the mixer goes in.
        milkStream->stopAllActions();
        milkStream->runAction(engine::Sequence::create({
            engine::DelayTime::create(kPourAfter),
            engine::Show::create(),
            engine::Animate::create(engine::Animation::create(milkFrames(), kMilkFrameTime)),
        }));
        handMixer->runAction(after(how.nextAfter, engine::MoveTo::create(kSlideTime, designPoint(how.nextAt))));
        break;
    default:
        break;
    }

    hintStep = tool == kMilk ? kMixerTapped : tool + 1;
    scheduleOnce(&PlayArea_5::indication_set, how.hintAfter);
}

} // namespace littlepie
