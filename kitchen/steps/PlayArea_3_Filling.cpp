// Filling the steel bowl: the apples, the sugar and the pepper poured where the marker waits, then
// the spoon, and the stirring that goes on only while a finger is held on the bowl.

#include "kitchen/steps/PlayArea_3.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "app/SoundCueAction.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_3Constants.h"

#include <cstdio>
#include <string>
#include <vector>

namespace littlepie {

using namespace filling_step;

namespace {

// With 12 frames of 0.2 s each, the child has to stir for 2.4 s in all before stop_anim runs.
constexpr float kStirFrameSeconds = 0.2f;
constexpr int kStirFrames = 12;
constexpr engine::Vec2 kToolAway{-4564564.f, 6414564.f};

// "pattern" with %d, for 1 to `count`.
std::vector<std::string> numberedFiles(const char* pattern, int count)
{
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        // snprintf cuts a name longer than 47 characters instead of writing past the buffer; the
        // patterns used here stay well below that.
        char name[48];
        std::snprintf(name, sizeof name, pattern, i);
        files.push_back(name);
    }
    return files;
}

// Builds a new action on each call, because a running action holds its own progress: the three
// pepper passes inside one sequence need three of them. One run lasts count times perFrame, so the
// 7 apple pictures at 0.2 s take 1.4 s.
engine::Animate* animation(const char* pattern, int count, float perFrame)
{
    return engine::Animate::create(engine::Animation::create(numberedFiles(pattern, count), perFrame));
}

} // namespace

void PlayArea_3::takeTool(engine::Sprite* tool, int which)
{
    playEffect("click.mp3");
    dragTool = which;
    parkHand();
    // A tool still sliding in stops under the finger: nothing moves it on after the drop or back
    // to a point of its slide after a miss.
    tool->stopAllActions();
}

// Starts everything up to the sugar bowl's arrival and returns at once. The sugar bowl waits 1.5 s
// and glides for 0.5 s, so it stands still at 2 s, just when the marker and the hint for it are
// due. Changing one of these times means changing the others.
void PlayArea_3::dropApples()
{
    appleBowl->setOpacity(kUsedMark);
    // Run on the background and not on the bowl, whose stopAllActions() further down would end the
    // sounds before they began.
    m_frame.background->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        SoundCueAction::create("applefllow.mp3", 0.26f),
        SoundCueAction::create("applefllow.mp3", 0.26f),
        SoundCueAction::create("applefllow.mp3", 0.26f),
        SoundCueAction::create("applefllow.mp3", 0.26f),
    }));
    showMarkerLater(2.f, kMarkerForSugar);
    appleBowl->setTag(kTagUsed);
    dragTool = kNothing;
    appleBowl->setPosition(designPoint(kApplesPoured));
    appleBowl->stopAllActions();
    appleBowl->runAction(engine::Sequence::create({
        animation("s3_apple_%d.png", 7, 0.2f),
        engine::DelayTime::create(3.f),
    }));
    sugarBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::MoveTo::create(0.5f, designPoint(kSugarBowlHome)),
    }));
    hintStep = 2;
    scheduleOnce(&PlayArea_3::indication_set, 2.f);
}

// Counted from the drop, the bowl has tipped at 1.5 s, the stream shows from 1.5 to 2.7 s (two
// pictures of 0.2 s, three times), and the bowl starts to tip back at 2.6 s and has left at 3.9 s.
// The pepper shaker stands ready at 5 s, together with its hint; the marker follows at 5.5 s.
void PlayArea_3::dropSugar()
{
    sugarBowl->setOpacity(kUsedMark);
    showMarkerLater(5.5f, kMarkerForPepper);
    dragTool = kNothing;
    // Must come before the actions are built: the leaving move reads getPositionY(), so the bowl
    // goes off level with the pouring place.
    sugarBowl->setPosition(designPoint(kSugarPoured));

    sugarStream->stopAllActions();
    sugarStream->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::Show::create(),
        engine::Repeat::create(engine::Animate::create(engine::Animation::create({"sugar-1.png", "sugar-2.png"}, 0.2f)),
                               3),
        engine::Hide::create(),
    }));
    // It tips, pours, tips back and leaves on the right; the pouring sound runs beside.
    sugarBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::RotateBy::create(1.f, -50.f),
        engine::DelayTime::create(1.1f),
        engine::RotateBy::create(0.5f, 50.f),
        engine::MoveTo::create(0.8f, {kSugarBowlGoneX, sugarBowl->getPositionY()}),
    }));
    // Shrinks in the same second, 1.5 to 2.5 s, in which the heap in the steel bowl grows.
    sugarInBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::ScaleTo::create(1.f, 0.f),
    }));
    sugarHeap->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        engine::ScaleTo::create(1.f, 1.f),
    }));
    sugarBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.5f),
        SoundCueAction::create("Stone_Pouring.mp3", 1.6f),
    }));
    pepperShaker->runAction(engine::Sequence::create({
        engine::DelayTime::create(4.5f),
        engine::MoveTo::create(0.5f, designPoint(kPepperShakerHome)),
    }));
    hintStep = 3;
    scheduleOnce(&PlayArea_3::indication_set, 5.f);
}

// The three shakes take 1.2 s and the way home and off to the right 0.8 s, so the shaker has left
// at 2 s. The spoon stands ready at 3 s with its hint, and the marker follows at 3.6 s.
void PlayArea_3::dropPepper()
{
    showMarkerLater(3.6f, kMarkerForSpoon);
    dragTool = kNothing;
    pepperShaker->setTag(kTagUsed);
    pepperShaker->setRotation(-130.f);
    pepperShaker->setPosition(designPoint(kPepperShaking));

    std::vector<engine::FiniteTimeAction*> shakes;
    for (int i = 0; i < 3; ++i) {
        // The ease carries the shaker a little past the low point and back, which makes the
        // downstroke a jerk; with the plain way up, one shake lasts 0.4 s.
        shakes.push_back(engine::EaseBackOut::create(engine::MoveTo::create(0.2f, designPoint(kPepperShakeDown))));
        shakes.push_back(engine::MoveTo::create(0.2f, designPoint(kPepperShaking)));
    }
    // Turning back runs beside the move home, so the shaker is upright before it leaves.
    shakes.push_back(engine::Spawn::create({
        engine::EaseBackOut::create(engine::MoveTo::create(0.4f, designPoint(kPepperShakerHome))),
        engine::RotateTo::create(0.4f, 0.f),
    }));
    shakes.push_back(engine::MoveTo::create(0.4f, designPoint(kPepperShakerGone)));
    pepperShaker->runAction(engine::Sequence::create(shakes));
    pepperShaker->runAction(SoundCueAction::create("salt and pepper sprinkle.mp3", 1.f));

    // The specks appear one after the other, as the first shake ends (0.4 s) and as the second
    // ends (0.8 s).
    pepperSpecks1->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), engine::Show::create()}));
    pepperSpecks2->runAction(engine::Sequence::create({engine::DelayTime::create(0.8f), engine::Show::create()}));

    // Made off-screen and moved into place, so it never shows where it was made.
    pepperStream = KitchenSceneFrame::addSprite(this, "pepper_anim_1.png", kPepperStreamAway);
    pepperStream->setVisible(true);
    pepperStream->setPosition(designPoint(kPepperStream));
    pepperStream->stopAllActions();
    // Three passes of 7 times 0.033 s and two pauses of 0.2 s come to about 1.1 s, so the stream
    // ends just before the shaking does.
    pepperStream->runAction(engine::Sequence::create({
        animation("pepper_anim_%d.png", 7, 0.033f),
        engine::DelayTime::create(0.2f),
        animation("pepper_anim_%d.png", 7, 0.033f),
        engine::DelayTime::create(0.2f),
        animation("pepper_anim_%d.png", 7, 0.033f),
        engine::Hide::create(),
        engine::Hide::create(),
    }));

    spoon->runAction(engine::Sequence::create({
        engine::DelayTime::create(2.5f),
        engine::MoveTo::create(0.5f, {POSX * kSpoonHome.x, spoon->getPositionY()}),
    }));
    hintStep = 4;
    scheduleOnce(&PlayArea_3::indication_set, 3.f);
}

// Swaps the separate ingredients for the single stirring picture. The sugar bowl and the pepper
// shaker are not hidden here because their own sequences take them off to the right.
void PlayArea_3::dropSpoon()
{
    dragTool = kNothing;
    sendMarkerAway();
    // Its slide was stopped when it was taken; nothing may bring it back now that it is in the bowl.
    spoon->stopAllActions();
    spoon->setVisible(false);
    // Hiding a sprite leaves its box where it was; far outside the screen, that box cannot lie
    // under a finger.
    spoon->setPosition(kToolAway);
    appleBowl->setVisible(false);
    sugarHeap->setVisible(false);
    pepperSpecks1->setVisible(false);
    pepperSpecks2->setVisible(false);
    // Null until dropPepper has made it.
    if (pepperStream)
        pepperStream->setVisible(false);
    // The paused stirring waits on its first frame; no hint: the child now stirs.
    stirView->setVisible(true);
}

// Loads the whole stirring as one action, which startStirring and pauseStirring then let run in
// pieces: after 1 s of stirring and a pause, 1.4 s are still needed before stop_anim. Call it
// once, since a second sequence on stirView would call stop_anim a second time.
void PlayArea_3::spoone_anim()
{
    stirView->runAction(engine::Sequence::create({
        animation("apple_mixing_%d.png", kStirFrames, kStirFrameSeconds),
        engine::CallFunc::create(this, &PlayArea_3::stop_anim),
    }));
    // It moves on only while a finger stirs.
    stirView->pauseSchedulerAndActions();
}

void PlayArea_3::startStirring()
{
    dragTool = kStirring;
    sendMarkerAway();
    stirView->resumeSchedulerAndActions();
    parkHand();
    // The loop does not end by itself, so its id is kept for stopStirSound, which both
    // pauseStirring and stop_anim use.
    stirSoundId = playLoopingEffect("sc7_clean_wool.mp3");
}

void PlayArea_3::pauseStirring()
{
    stirView->pauseSchedulerAndActions();
    dragTool = kNothing;
    stopStirSound();
}

void PlayArea_3::stopStirSound()
{
    stopEffect(stirSoundId);
    // A repeated call then passes kNoStirSound and not the id of a loop already stopped.
    stirSoundId = kNoStirSound;
}

// Called by the stirring sequence when its last frame is over, so the finger is still down at this
// point.
void PlayArea_3::stop_anim()
{
    stopStirSound();
    hintStep = 5;
    // The dish and the oven both glide for 0.5 s, so the hint comes 0.3 s after they have settled.
    scheduleOnce(&PlayArea_3::indication_set, 0.8f);
    // The finger no longer counts as stirring, although it has not been lifted yet.
    dragTool = kNothing;
    mixingBowl->setVisible(false);
    mixingBowlRim->setVisible(false);
    stirView->setVisible(false);
    pieDish->setVisible(true);
    pieDish->runAction(engine::MoveBy::create(0.5f, {POSX * kDishSlide, 0.f}));
    m_oven.slideTo(kOvenShown, 0.5f);
}

} // namespace littlepie
