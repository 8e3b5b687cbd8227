#include "kitchen/steps/PlayArea_1.h"

#include "app/Sound.h"
#include "app/Globals.h"
#include "app/SoundCueAction.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"

#include <cstdio>
#include <string>
#include <vector>

namespace littlepie {

namespace {

// The hand shows the way from the eggs to the bowl, and then where the whisk lies.
constexpr engine::Vec2 kHandEggStart{830.f, 169.26f};
constexpr engine::Vec2 kHandEggEnd{534.05f, 243.19f};
constexpr engine::Vec2 kHandAtWhisk{157.59f, 214.25f};
// The carried egg's tilt over the bowl.
constexpr int kTiltTag = 50;
constexpr float kTilt = -50.f;

// Where the hand waits while an egg or the whisk is held.
constexpr engine::Vec2 kHandAwayFromEgg{2454684.f, 645354.f};
constexpr engine::Vec2 kHandAwayFromWhisk{543556.f, 245760.f};

std::vector<std::string> numberedFrames(const char* pattern, int count)
{
    std::vector<std::string> files;
    char name[64];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        files.emplace_back(name);
    }
    return files;
}

} // namespace

PlayArea_1::PlayArea_1() : m_frame(kitchenStepData("PlayArea_1")) {}

engine::Scene* PlayArea_1::scene()
{
    return engine::Scene::createWith(PlayArea_1::create());
}

PlayArea_1* PlayArea_1::create()
{
    return engine::initAndAutorelease(new PlayArea_1());
}

bool PlayArea_1::init()
{
    if (!engine::Layer::init())
        return false;
    m_frame.buildKitchen(this);

    using F = KitchenSceneFrame;
    blueBowl = F::addSprite(this, "blue-bowel.png", {512.97f, 200.23f});
    bowlMixture = F::addSprite(this, "egg-mixer-1.png", {513.46f, 214.25f});
    bowlMixture->setVisible(false);
    // The rim covers the mixture and the whisk's beaters.
    blueBowlRim = F::addSprite(this, "blue-bowel-top.png", {512.97f, 200.23f}, 2);
    whiskIcon = F::addSprite(this, "hand-mixer-thumb.png", {187.1f, 205.25f});
    whisk = F::addSprite(this, "hand-mixer-main.png", {187.1f, 205.25f});
    whisk->setVisible(false);

    eggTray = engine::Layer::create();
    eggTray->setPosition(300.f, 0.f);
    addChild(eggTray, 0);
    glassBowl = F::addSprite(eggTray, "egg_glass_bowel.png", {847.93f, 204.77f});
    egg1 = F::addSprite(eggTray, "main-egg1.png", {808.53f, 203.71f});
    egg2 = F::addSprite(eggTray, "main-egg2.png", {887.97f, 208.74f});
    glassBowlRim = F::addSprite(eggTray, "egg_glass_bowel_top.png", {848.58f, 205.25f});

    arrow = F::addSprite(this, "errow-1.png", {512.49f, 267.59f});
    arrow->setVisible(false);
    crackingEgg = F::addSprite(this, "brocken-egg-1.png", {512.f, 318.01f});
    crackingEgg->setVisible(false);
    carriedEgg = F::addSprite(this, "select egg-1.png", {51002.49f, 267.59f}, 2);

    m_frame.finish(this, &PlayArea_1::indication_set);

    eggTray->runAction(engine::MoveTo::create(1.f, {0.f, 0.f}));
    eggTray->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        SoundCueAction::create("tap_bowl.mp3", 0.39f),
    }));
    scheduleOnce(&PlayArea_1::mixing_Anim, 0.1f);
    return true;
}

void PlayArea_1::indication_set()
{
    if (guidanceMode == 2) {
        m_frame.speak("Step2.mp3", 0.99f, 0.5f);
        m_frame.tapHint(kHandAtWhisk);
        return;
    }
    // From the eggs to the bowl, every 1.8 s.
    m_frame.moveHint(kHandEggStart, kHandEggEnd);
}

engine::Sprite* PlayArea_1::eggOf(int tool) const
{
    return tool == 1 ? egg1 : egg2;
}

void PlayArea_1::pickUpEgg(engine::Sprite* egg, int tool)
{
    playEffect("click.mp3");
    m_frame.parkHand(this, &PlayArea_1::indication_set, kHandAwayFromEgg);
    egg->setVisible(false);
    currentTool = tool;
    carriedEgg->setPosition(m_frame.touchPoint);
}

void PlayArea_1::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;

    // The eggs' boxes are in the tray's space; it matches the layer's once the tray has arrived.
    if (egg1->boundingBox().containsPoint(p) && egg1->getTag() != 1) {
        pickUpEgg(egg1, 1);
        return;
    }
    if (egg2->boundingBox().containsPoint(p) && egg2->getTag() != 1) {
        pickUpEgg(egg2, 2);
        return;
    }
    if (whiskIcon->boundingBox().containsPoint(p) && whiskIcon->getTag() == 1 && whiskIcon->isVisible()) {
        playEffect("click.mp3");
        m_frame.parkHand(this, &PlayArea_1::indication_set, kHandAwayFromWhisk);
        currentTool = 3;
        whiskIcon->setVisible(false);
        whisk->setPosition(designPoint({519.46f, 305.f}));
        whisk->setVisible(true);
        arrow->stopAllActions();
        arrow->setVisible(true);
        arrow->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::create(numberedFrames("errow-%d.png", 9), 0.2f))));
    }
}

void PlayArea_1::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    const engine::Vec2 p = m_frame.locate(touches);
    if (currentTool == 1 || currentTool == 2) {
        carriedEgg->setPosition(p);
        // The marker's box counts even while it is hidden, and it grows and shrinks as it turns.
        if (carriedEgg->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
            landEgg();
        return;
    }
    if (currentTool == 3 && p.x > 403.f && p.x < 620.f) {
        // One cue at a time, so the sound repeats back to back while the child keeps whisking.
        if (m_frame.background->numberOfRunningActions() == 0)
            m_frame.background->runAction(SoundCueAction::create("mixing.mp3", 1.f));
        arrow->stopAllActions();
        arrow->setVisible(false);
        m_frame.hintHand->setVisible(false);
        whisk->setPosition(p.x, whisk->getPositionY());
        bowlMixture->resumeSchedulerAndActions();
    }
}

void PlayArea_1::landEgg()
{
    // No second egg while this one knocks and cracks.
    setTouchEnabled(false);
    scheduleOnce(&PlayArea_1::TeachOnOff, 4.f);

    m_frame.targetMarker->setVisible(false);
    const int landed = currentTool;
    eggOf(landed)->setTag(1);

    const engine::Vec2 high = designPoint({838.53f, 427.86f});
    const engine::Vec2 low = designPoint({705.74f, 300.1f});
    carriedEgg->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, high),
        engine::MoveTo::create(0.2f, low),
        engine::MoveTo::create(0.2f, high),
        engine::MoveTo::create(0.2f, low),
        engine::CallFunc::create(this, &PlayArea_1::egg_animation),
    }));
    carriedEgg->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.7f),
        SoundCueAction::create("step5_rotate.mp3", 0.16f),
    }));

    currentTool = 0;
    ++eggsCracked;
    if (eggsCracked == 2) {
        // The empty tray leaves to the right.
        const float x = static_cast<float>(iphon_pos) + (landed == 1 ? 300.f : 350.f);
        eggTray->runAction(engine::MoveTo::create(0.5f, {x, eggTray->getPositionY()}));
        m_frame.hintHand->runAction(engine::Sequence::create({
            engine::DelayTime::create(4.f),
            engine::JumpTo::create(0.f, designPoint({165.53f, 725.36f}), 0.f, 1),
            engine::Show::create(),
        }));
        guidanceMode = 2;
        scheduleOnce(&PlayArea_1::indication_set, 4.f);
    } else {
        m_frame.targetMarker->runAction(engine::Sequence::create({
            engine::DelayTime::create(4.f),
            engine::Show::create(),
        }));
        scheduleOnce(&PlayArea_1::indication_set, 4.f);
    }
}

void PlayArea_1::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    if (currentTool == 1 || currentTool == 2) {
        // Let go short of the marker: the egg goes back to the tray and the hint starts again.
        carriedEgg->setPosition(254564.f, 55653636.f);
        eggOf(currentTool)->setVisible(true);
        currentTool = 0;
        guidanceMode = 1;
        scheduleOnce(&PlayArea_1::indication_set, 0.5f);
    }
}

void PlayArea_1::onBackKey()
{
    m_frame.backKey();
}

void PlayArea_1::egg_animation()
{
    carriedEgg->initWithFile("select egg-2.png");
    // Tilt over the bowl; the tilt stays for the next egg.
    engine::Action* tilt = carriedEgg->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::Spawn::create({
            engine::RotateTo::create(0.5f, kTilt),
            engine::MoveTo::create(0.5f, designPoint({514.43f, 430.4f})),
        }),
    }));
    tilt->setTag(kTiltTag);
    carriedEgg->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.f),
        SoundCueAction::create("Egg break.mp3", 0.5f),
    }));
    scheduleOnce(&PlayArea_1::start_animation, 1.f);
}

void PlayArea_1::start_animation()
{
    crackingEgg->setVisible(true);
    // The tilt and this timer both end 1 s after the knocks; should the tilt still have its last
    // frame to go, it would carry the egg back over the bowl after it has been put away.
    if (carriedEgg->getActionByTag(kTiltTag)) {
        carriedEgg->stopActionByTag(kTiltTag);
        carriedEgg->setRotation(kTilt);
    }
    carriedEgg->setPosition(54567636.f, 435456.f);
    carriedEgg->initWithFile("select egg-1.png");
    crackingEgg->stopAllActions();
    crackingEgg->runAction(
        engine::Animate::create(engine::Animation::create(numberedFrames("brocken-egg-%d.png", 8), 0.2f)));
    scheduleOnce(&PlayArea_1::end_animation, 1.4f);
}

void PlayArea_1::end_animation()
{
    crackingEgg->setVisible(false);
    crackingEgg->initWithFile("brocken-egg-1.png");
    // One yolk after the first egg, both after the second (the whisking starts from there).
    bowlMixture->initWithFile(eggsCracked == 1 ? "egg-mixer-one-yolk.png" : "egg-mixer-1.png");
    bowlMixture->setVisible(true);
    if (eggsCracked == 2)
        whiskIcon->setTag(1);
}

void PlayArea_1::mixing_Anim()
{
    // The mixture turns only while the whisk moves over the bowl: started, then paused at once, and
    // resumed by the first whisking move.
    bowlMixture->stopAllActions();
    bowlMixture->runAction(engine::Sequence::create({
        engine::Animate::create(engine::Animation::create(numberedFrames("egg-mixer-%d.png", 9), 0.3f)),
        engine::CallFunc::create(this, &PlayArea_1::complite_level),
    }));
    bowlMixture->pauseSchedulerAndActions();
}

void PlayArea_1::complite_level()
{
    playEffect("done.mp3");
    engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::ParticleSystem* finish = engine::ParticleSystem::create("finish.plist")) {
        finish->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(finish, 0);
    }
    if (engine::ParticleSystem* correct = engine::ParticleSystem::create("correct.plist")) {
        correct->setPosition(blueBowl->getPosition());
        addChild(correct, 100);
    }
    currentTool = 0;
    scheduleOnce(&PlayArea_1::compliteTOOL, 0.5f);
}

void PlayArea_1::compliteTOOL()
{
    m_frame.showCompletionOverlay();
}

void PlayArea_1::TeachOnOff()
{
    setTouchEnabled(true);
}

} // namespace littlepie
