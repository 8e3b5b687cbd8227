// The hand mixer goes into the bowl at a tap, a tap on the bowl mixes the dough to the end with the
// mixer's hum looping, and the step is done.

#include "kitchen/steps/PlayArea_5.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_5Constants.h"

#include <cstdio>
#include <string>
#include <vector>

namespace littlepie {

using namespace dough_step;

namespace {

// The id a stopped mixing sound leaves behind.
constexpr uint32_t kNoMixSound = 1;

std::vector<std::string> mixingFrames()
{
    std::vector<std::string> files;
    for (int i = 1; i <= kMixingFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "s5_bowl_%d.png", i);
        files.emplace_back(name);
    }
    return files;
}

} // namespace

void PlayArea_5::putMixerIn()
{
    playEffect("click.mp3");
    parkHand();
    dragTool = kMixerTapped;
    mixView->setTag(kMixerIn);
    mixView->setVisible(true);
    // Tapped while still sliding in: it is put away for good.
    handMixer->stopAllActions();
    handMixer->setVisible(false);
    doughBowl->setVisible(false);
    doughBowlRim->setVisible(false);
    milkStream->setVisible(false);
    hintStep = kLastHint;
    scheduleOnce(&PlayArea_5::indication_set, 0.3f);
}

void PlayArea_5::startMixing()
{
    parkHand();
    mixView->setTag(kBowlTapOff);
    dragTool = kMixing;
    mixView->stopAllActions();
    mixView->runAction(engine::Sequence::create({
        engine::Animate::create(engine::Animation::create(mixingFrames(), kMixingFrameTime)),
        engine::CallFunc::create(this, &PlayArea_5::compliteTOOL),
    }));
    // Only one hum at a time: a loop still going would lose its id and play on into later steps.
    stopMixingSound();
    mixSoundId = playLoopingEffect("sc7_clean_wool.mp3");
    mixSoundOn = true;
}

void PlayArea_5::stopMixingSound()
{
    if (mixSoundOn)
        stopEffect(mixSoundId);
    mixSoundOn = false;
    mixSoundId = kNoMixSound;
}

void PlayArea_5::compliteTOOL()
{
    if (engine::ParticleSystem* finish = engine::ParticleSystem::create("finish.plist")) {
        engine::Size win = engine::Director::getInstance()->getWinSize();
        finish->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(finish, 50);
    }
    stopMixingSound();
    playEffect("done.mp3");
    m_frame.showCompletionOverlay();
}

} // namespace littlepie
