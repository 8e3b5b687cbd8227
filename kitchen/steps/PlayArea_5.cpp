#include "kitchen/steps/PlayArea_5.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "kitchen/steps/PlayArea_5Constants.h"

namespace littlepie {

using namespace dough_step;

namespace {

// What the hand shows, by hintStep: the flour bowl, the sugar bowl and the milk jug each to the
// marker, then a tap on the mixer and a tap on the bowl.
const Hint kHints[] = {
    {},
    {Hint::Kind::Move, {869.49f, 189.28f}, {643.81f, 431.83f}, 0.8f, "Step10.mp3", 1.1f, 0.5f},
    {Hint::Kind::Move, {876.46f, 205.25f}, {652.73f, 433.85f}, 0.8f, "Step11.mp3", 1.04f, 0.5f},
    {Hint::Kind::Move, {865.44f, 181.26f}, {677.69f, 357.01f}, 0.8f, "Step12.mp3", 0.97f, 0.5f},
    {Hint::Kind::Tap, {874.52f, 176.31f}, {}, 0.8f, "Step13.mp3", 0.99f, 0.5f},
    {Hint::Kind::Tap, {541.02f, 321.01f}, {}},
};

} // namespace

PlayArea_5::PlayArea_5() : m_frame(kitchenStepData("PlayArea_5")) {}

engine::Scene* PlayArea_5::scene()
{
    return engine::Scene::createWith(PlayArea_5::create());
}

PlayArea_5* PlayArea_5::create()
{
    return engine::initAndAutorelease(new PlayArea_5());
}

bool PlayArea_5::init()
{
    if (!engine::Layer::init())
        return false;
    m_frame.buildKitchen(this);

    using F = KitchenSceneFrame;
    doughBowl = F::addSprite(this, "green-bowl.png", {480.f, 210.f});
    // The heaps grow upwards out of the bowl as the flour and the sugar pour in.
    sugarHeap = F::addSprite(this, "yellow bowl suger.png", {517.03f, 160.f});
    sugarHeap->setAnchorPoint({0.5f, 0.f});
    sugarHeap->setScale(0.f);
    flourHeap = F::addSprite(this, "green_item1.png", {466.12f, 150.f});
    flourHeap->setAnchorPoint({0.5f, 0.f});
    flourHeap->setScale(0.f);
    buildContainers();
    // The marker comes right after the jug, so the streams and the mixing bowl draw over it.
    m_frame.addTargetMarker();

    flourStream = F::addSprite(this, "atta-2.png", {504.06f, 330.98f}, 3);
    flourStream->setVisible(false);
    // The sugar runs all the time; it is only shown while the sugar pours.
    sugarStream = F::addSprite(this, "sugar-1.png", {507.95f, 339.98f}, 3);
    sugarStream->setVisible(false);
    sugarStream->stopAllActions();
    sugarStream->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create({"sugar-1.png", "sugar-2.png"}, 0.2f))));
    milkStream = F::addSprite(this, "milk-5.png", {494.98f, 310.07f}, 3);
    milkStream->setVisible(false);
    doughBowlRim = F::addSprite(this, "green-bowl-top.png", {480.06f, 209.71f}, 15);
    handMixer = F::addSprite(this, "s5-hand-mixer-thumb.png", {kOffRightX, kMixerHome.y}, 15);
    mixView = F::addSprite(this, "s5_bowl_1.png", {481.03f, 287.05f});
    mixView->setVisible(false);

    hintStep = 1;
    pourStep = 1;
    m_frame.finish(this, &PlayArea_5::set_hint, &PlayArea_5::indication_set);
    mixView->setTag(kBowlTapOff);
    return true;
}

void PlayArea_5::buildContainers()
{
    using F = KitchenSceneFrame;
    // The sugar bowl and the milk jug wait past the right edge until the pour before theirs.
    sugarBowl = F::addSprite(this, "yellow-bowl1.png", {kOffRightX, kContainerHome.y});
    sugarInBowl = F::addSprite(sugarBowl, "yellow bowl suger.png", {4.38f, 112.35f});
    sugarInBowl->setAnchorPoint({0.f, 0.5f});
    sugarBowlRim = F::addSprite(sugarBowl, "yellow-bowl1-top.png", {93.22f, 73.93f});

    flourBowl = F::addSprite(this, "s5-blue-bowl.png", kContainerHome);
    flourInBowl = F::addSprite(flourBowl, "atta-1.png", {1.3f, 95.f});
    flourInBowl->setAnchorPoint({0.f, 0.5f});
    flourBowlRim = F::addSprite(flourBowl, "s5-blue-bowl-top.png", {99.22f, 78.47f});

    milkJug = F::addSprite(this, "jug1.png", {kOffRightX, kContainerHome.y});
    milkJugRim = F::addSprite(milkJug, "jug1-top.png", {67.77f, 89.9f});
}

engine::Sprite* PlayArea_5::containerOf(int tool) const
{
    switch (tool) {
    case kFlour:
        return flourBowl;
    case kSugar:
        return sugarBowl;
    case kMilk:
        return milkJug;
    default:
        return nullptr;
    }
}

void PlayArea_5::set_hint()
{
    switch (pourStep) {
    case kFlour:
        m_frame.targetMarker->setPosition(designPoint(kFlourPouringPoint));
        break;
    case kSugar:
        m_frame.targetMarker->setPosition(designPoint(kSugarPouringPoint));
        break;
    case kMilk:
        m_frame.targetMarker->setPosition(designPoint(kMilkPouringPoint));
        break;
    default:
        break;
    }
    m_frame.targetMarker->setVisible(true);
}

void PlayArea_5::indication_set()
{
    engine::log("han count %d", hintStep);
    if (hintStep < 1 || hintStep > kLastHint)
        return;
    m_frame.showHint(kHints[hintStep]);
    if (m_frame.hintHand)
        m_frame.hintHand->setVisible(true);
}

void PlayArea_5::parkHand()
{
    m_frame.parkHand(this, &PlayArea_5::indication_set, m_frame.data().handParking);
}

void PlayArea_5::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;

    for (int tool : {kFlour, kSugar, kMilk}) {
        engine::Sprite* container = containerOf(tool);
        if (container->getOpacity() == kTakeable && container->boundingBox().containsPoint(p)) {
            takeContainer(tool);
            return;
        }
    }
    // The mixer hides itself when tapped, and its box stays where it stood: only the shown mixer
    // counts, so the mixing can never start twice.
    if (handMixer->isVisible() && handMixer->boundingBox().containsPoint(p)) {
        putMixerIn();
        return;
    }
    if (mixView->getTag() != kBowlTapOff && mixView->boundingBox().containsPoint(p))
        startMixing();
}

void PlayArea_5::takeContainer(int tool)
{
    engine::Sprite* container = containerOf(tool);
    playEffect("click.mp3");
    parkHand();
    dragTool = tool;
    // Taken while it was still sliding in: it follows the finger from here, not the slide.
    container->stopAllActions();
    container->setZOrder(16);
}

void PlayArea_5::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    const engine::Vec2 p = m_frame.locate(touches);
    engine::Sprite* container = containerOf(dragTool);
    if (!container)
        return;
    container->setPosition(p);
    // The marker's box counts while it is hidden, and it grows and shrinks as it turns.
    if (container->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        pour(dragTool);
}

void PlayArea_5::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    if (containerOf(dragTool))
        letGoOfContainer();
}

void PlayArea_5::letGoOfContainer()
{
    // Let go short of the marker: it goes home and the finger holds nothing, so later touches
    // elsewhere neither move it nor bring the hint back again.
    engine::Sprite* container = containerOf(dragTool);
    container->setPosition(designPoint(kContainerHome));
    container->setZOrder(0);
    hintStep = dragTool;
    dragTool = kNothing;
    scheduleOnce(&PlayArea_5::indication_set, 0.3f);
}

void PlayArea_5::onBackKey()
{
    // The mixing's end must not sound its reward after the back key has silenced the step.
    mixView->stopAllActions();
    unschedule(&PlayArea_5::indication_set);
    unschedule(&PlayArea_5::set_hint);
    mixSoundOn = false;
    m_frame.backKey();
}

} // namespace littlepie
