#include "kitchen/steps/PlayArea_3.h"

#include "app/Globals.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "kitchen/steps/PlayArea_3Constants.h"

namespace littlepie {

using namespace filling_step;

namespace {

// The marker's delayed show, so a newer one (or sending the marker away) ends it. Its turning is
// never stopped.
constexpr int kMarkerShowTag = 3101;

// What the hand shows, by hintStep: the apples, the sugar, the pepper and the spoon to the marker;
// then the oven door, the dish into the oven, the door, the switch, the door again.
const Hint kHints[] = {
    {},
    {Hint::Kind::Move, {193.58f, 164.32f}, {590.96f, 345.98f}},
    {Hint::Kind::Move, {869.49f, 148.35f}, {648.84f, 467.74f}, 0.8f, "Step7.mp3", 1.18f, 0.5f},
    {Hint::Kind::Move, {899.49f, 190.26f}, {630.84f, 316.07f}, 0.8f, "Step8.mp3", 1.78f, 0.5f},
    {Hint::Kind::Move, {203.47f, 138.38f}, {534.05f, 306.02f}, 0.8f, "Step9.mp3", 2.25f, 0.5f},
    {Hint::Kind::Tap, {892.35f, 256.16f}, {}},
    {Hint::Kind::Move, {208.5f, 196.26f}, {843.55f, 265.16f}},
    {Hint::Kind::Tap, {479.09f, 239.14f}, {}},
    {Hint::Kind::Tap, {1022.22f, 324.99f}, {}},
    {Hint::Kind::Tap, {895.43f, 257.13f}, {}},
};
constexpr int kHintCount = int(sizeof kHints / sizeof kHints[0]) - 1;

} // namespace

PlayArea_3::PlayArea_3() : m_frame(kitchenStepData("PlayArea_3")) {}

engine::Scene* PlayArea_3::scene()
{
    return engine::Scene::createWith(PlayArea_3::create());
}

PlayArea_3* PlayArea_3::create()
{
    return engine::initAndAutorelease(new PlayArea_3());
}

bool PlayArea_3::init()
{
    if (!engine::Layer::init())
        return false;
    m_frame.buildKitchen(this);

    using F = KitchenSceneFrame;
    mixingBowl = F::addSprite(this, "steel-big-bowl.png", kMixingBowl);
    appleBowl = F::addSprite(this, "s3_apple_1.png", kAppleBowlHome);
    stirView = F::addSprite(this, "apple_mixing_1.png", kStirView);
    stirView->setVisible(false);
    // The front rim draws over everything that lands in the bowl.
    mixingBowlRim = F::addSprite(this, "steel-big-bowl-top.png", kMixingBowl, 2);

    sugarBowl = F::addSprite(this, "sugar-bowl.png", kSugarBowlStart);
    sugarInBowl = F::addSprite(sugarBowl, "s3-sugar-6.png", kSugarInBowl);
    sugarInBowl->setAnchorPoint({0.f, 0.5f});
    sugarBowlRim = F::addSprite(sugarBowl, "sugar-bowl-top.png", kSugarBowlRim);
    spoon = F::addSprite(this, "spoon-thumb.png", kSpoonStart);

    sugarHeap = F::addSprite(this, "s3-sugar-6.png", kSugarHeap);
    sugarHeap->setScale(0.f);
    sugarStream = F::addSprite(this, "sugar-1.png", kSugarStream);
    sugarStream->setVisible(false);
    pepperSpecks1 = F::addSprite(this, "papper_img_1.png", kPepperSpecks1);
    pepperSpecks1->setVisible(false);
    pepperSpecks2 = F::addSprite(this, "papper_img_2.png", kPepperSpecks2);
    pepperSpecks2->setVisible(false);
    pepperShaker = F::addSprite(this, "paper-botal.png", kPepperShakerStart, 10);

    m_oven.build(this, kOvenStart, kBakeGauge);
    pieDish = F::addSprite(this, "own_plate_1.png", kMixingBowl);
    pieDish->setVisible(false);

    hintStep = 1;
    ovenPhase = kDoorNeverOpened;
    m_frame.finish(this, &PlayArea_3::indication_set);

    // The marker flies in from the far right to wait for the apples.
    engine::Action* flyIn = m_frame.targetMarker->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.8f),
        engine::MoveTo::create(0.5f, designPoint(kMarkerForApples)),
    }));
    flyIn->setTag(kMarkerShowTag);
    scheduleOnce(&PlayArea_3::spoone_anim, 0.1f);
    return true;
}

void PlayArea_3::indication_set()
{
    engine::log("hand count %d", hintStep);
    if (hintStep >= 1 && hintStep <= kHintCount)
        m_frame.showHint(kHints[hintStep]);
    if (m_frame.hintHand)
        m_frame.hintHand->setVisible(true);
}

void PlayArea_3::parkHand()
{
    m_frame.parkHand(this, &PlayArea_3::indication_set, kHandAway);
}

void PlayArea_3::showMarkerLater(float delay, engine::Vec2 at)
{
    engine::Sprite* marker = m_frame.targetMarker;
    marker->stopActionByTag(kMarkerShowTag);
    marker->setVisible(false);
    // Placed first and shown after, so it never appears for a frame where it was.
    engine::Action* show = marker->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::MoveTo::create(0.f, designPoint(at)),
        engine::Show::create(),
    }));
    show->setTag(kMarkerShowTag);
}

void PlayArea_3::sendMarkerAway()
{
    engine::Sprite* marker = m_frame.targetMarker;
    marker->stopActionByTag(kMarkerShowTag);
    marker->setPosition(kMarkerAway);
    marker->setVisible(false);
}

void PlayArea_3::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;

    if (pressOvenSwitch())
        return;
    if (appleBowl->getTag() != kTagUsed && appleBowl->getOpacity() == kOpaque && appleBowl->boundingBox().containsPoint(p))
        takeTool(appleBowl, kAppleBowl);
    if (sugarBowl->getOpacity() == kOpaque && sugarBowl->boundingBox().containsPoint(p))
        takeTool(sugarBowl, kSugarBowl);
    // The spoon only once the pepper is in: before that the bowl has nothing to stir.
    if (pepperShaker->getTag() == kTagUsed && spoon->isVisible() && spoon->boundingBox().containsPoint(p)) {
        takeTool(spoon, kSpoon);
        spoon->setRotation(-90.f);
        spoon->setZOrder(5);
    }
    if (stirView->isVisible() && stirView->boundingBox().containsPoint(p))
        startStirring();
    if (pepperShaker->getTag() != kTagUsed && pepperShaker->boundingBox().containsPoint(p))
        takeTool(pepperShaker, kPepperShaker);
    if (m_oven.doorReacts() && m_oven.doorContains(p))
        tapOvenDoor();
    if (pieDish->getTag() == kDishTakeable && pieDish->boundingBox().containsPoint(p))
        takeDish();
}

void PlayArea_3::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    const engine::Vec2 p = m_frame.locate(touches);
    engine::Sprite* held = nullptr;
    switch (dragTool) {
    case kAppleBowl: held = appleBowl; break;
    case kSugarBowl: held = sugarBowl; break;
    case kSpoon: held = spoon; break;
    case kPepperShaker: held = pepperShaker; break;
    case kPieDish: held = pieDish; break;
    default: return;
    }
    held->setPosition(p);
    // The hidden marker's box counts too, and it grows and shrinks as the marker turns.
    if (!held->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        return;
    switch (dragTool) {
    case kAppleBowl: dropApples(); break;
    case kSugarBowl: dropSugar(); break;
    case kSpoon: dropSpoon(); break;
    case kPepperShaker: dropPepper(); break;
    case kPieDish: dropDishInOven(); break;
    default: break;
    }
}

void PlayArea_3::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    // A tool let go short of the marker goes back where it rests, and its hint comes back.
    switch (dragTool) {
    case kAppleBowl:
        appleBowl->setPosition(designPoint(kAppleBowlHome));
        hintStep = 1;
        break;
    case kSugarBowl:
        sugarBowl->setPosition(designPoint(kSugarBowlHome));
        hintStep = 2;
        break;
    case kSpoon:
        spoon->setPosition(designPoint(kSpoonHome));
        spoon->setRotation(0.f);
        hintStep = 4;
        break;
    case kPepperShaker:
        pepperShaker->setPosition(designPoint(kPepperShakerHome));
        hintStep = 3;
        break;
    case kPieDish:
        pieDish->setPosition(designPoint(kDishHome));
        hintStep = 6;
        break;
    case kStirring:
        pauseStirring();
        return;
    default:
        return;
    }
    dragTool = kNothing;
    scheduleOnce(&PlayArea_3::indication_set, 0.3f);
}

void PlayArea_3::onBackKey()
{
    m_frame.backKey();
}

void PlayArea_3::compliteTOOL()
{
    m_frame.showCompletionOverlay();
}

} // namespace littlepie
