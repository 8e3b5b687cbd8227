#include "kitchen/steps/PlayArea_6.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "kitchen/steps/PlayArea_6Constants.h"

#include <cstdio>
#include <string>

namespace littlepie {

using namespace pie_step;

namespace {

// What the hand shows, by hintStep, in the order the child meets them: dough to the board, rolling,
// the sheet into the dish (and later the brushing), the cutter, the filling, the topping, the first
// strip, the rest of the sheet, the brush to the egg wash, then the oven door, the pie in, the door,
// the switch. Hint 5 is the current row's stroke, built when it is shown.
const Hint kHints[] = {
    {},
    {Hint::Kind::Move, {161.64f, 188.23f}, {454.12f, 181.26f}},
    {Hint::Kind::Move, {465.15f, 257.13f}, {465.15f, 113.41f}},
    {},
    {Hint::Kind::Tap, {184.5f, 164.32f}, {}},
    {},
    {Hint::Kind::Move, {160.67f, 135.38f}, {847.44f, 435.8f}, 1.2f, "Step17.mp3", 2.09f, 1.3f},
    {Hint::Kind::Move, {185.64f, 163.26f}, {927.37f, 450.8f}, 1.2f},
    {Hint::Kind::Move, {459.15f, 233.14f}, {883.44f, 173.31f}},
    {Hint::Kind::Move, {463.2f, 148.35f}, {893.49f, 179.23f}},
    {Hint::Kind::Move, {478.12f, 180.f}, {187.58f, 190.26f}, 0.8f, "Step20.mp3", 1.36f, 1.5f},
    {Hint::Kind::Tap, {910.f, 210.f}, {}},
    {Hint::Kind::Move, {235.41f, 177.29f}, {810.48f, 249.19f}},
    {Hint::Kind::Tap, {498.06f, 233.14f}, {}},
    {Hint::Kind::Tap, {1023.19f, 324.99f}, {}},
    {},
    {Hint::Kind::Move, {444.07f, 199.26f}, {888.46f, 179.23f}},
};
constexpr int kHintCount = int(sizeof kHints / sizeof kHints[0]);
constexpr int kCuttingHint = 5;
constexpr int kFillingHint = 6;
constexpr int kToppingHint = 7;
constexpr float kMarkerShowsAfter = 1.f;

std::vector<std::string> numberedFiles(const char* pattern, int first, int last)
{
    std::vector<std::string> files;
    for (int i = first; i <= last; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, pattern, i);
        files.push_back(name);
    }
    return files;
}

engine::Animate* frames(const char* pattern, int first, int last, float perFrame)
{
    return engine::Animate::create(engine::Animation::create(numberedFiles(pattern, first, last), perFrame));
}

} // namespace

PlayArea_6::PlayArea_6() : m_frame(kitchenStepData("PlayArea_6")) {}

engine::Scene* PlayArea_6::scene()
{
    return engine::Scene::createWith(PlayArea_6::create());
}

PlayArea_6* PlayArea_6::create()
{
    return engine::initAndAutorelease(new PlayArea_6());
}

bool PlayArea_6::init()
{
    if (!engine::Layer::init())
        return false;
    m_frame.buildKitchen(this);
    buildSprites();

    pie->setOpacity(kMarked);
    hintStep = 1;
    ovenPhase = kOvenEmpty;
    m_frame.finish(this, &PlayArea_6::indication_set);

    engine::Action* slide = doughBowl->runAction(engine::MoveTo::create(0.5f, designPoint(kDoughBowlHome)));
    slide->setTag(kSlideTag);
    scheduleOnce(&PlayArea_6::item_animation, 0.1f);
    scheduleOnce(&PlayArea_6::pice_animation, 0.1f);
    scheduleOnce(&PlayArea_6::image_anim, 0.1f);
    return true;
}

void PlayArea_6::buildSprites()
{
    using F = KitchenSceneFrame;
    board = F::addSprite(this, "wood.png", kBoard);
    doughSheet = F::addSprite(this, "s6_image_1.png", kSheetOnBoard);
    doughSheet->setVisible(false);
    doughSheet->setTag(0);
    rollingPin = F::addSprite(this, "s6_item_1.png", kPinStart);
    rollingPin->setTag(0);
    toppingBowl = F::addSprite(this, "s6_paneer_1.png", kToppingBowlStart);
    toppingBowl->setTag(0);
    toppingPour = F::addSprite(this, "paneer-pices.png", kToppingPour);
    toppingPour->setVisible(false);
    brushThumb = F::addSprite(this, "brush-thumb.png", kBrushThumbStart);
    brush = F::addSprite(this, "brush-1.png", kBrushStart);
    brush->setTag(0);
    cutter = F::addSprite(this, "cutter-thumb.png", kCutterStart);
    cutter->setTag(0);
    doughBowl = F::addSprite(this, "dark-blue-bowl.png", kDoughBowlStart);
    doughInBowl = F::addSprite(doughBowl, "atta_circle.png", kDoughInBowl);
    // The front of the bowl draws over the dough in it.
    doughBowlRim = F::addSprite(doughBowl, "dark-blue-bowl-top.png", kDoughBowlRim);
    doughBall = F::addSprite(this, "atta_circle.png", kDoughBallStart);
    doughBall->setVisible(false);
    // The marker comes here, so the dish and everything in it draw over it.
    m_frame.addTargetMarker();

    pieDish = F::addSprite(this, "s6-bowel.png", kPieDish);
    crustInDish = F::addSprite(this, "shape.png", kCrustStart, 2);
    crustInDish->setVisible(false);
    fillingBowl = F::addSprite(this, "s6_apple_1.png", kFillingBowlStart, 5);
    fillingBowl->setScaleX(POSX * kFillingBowlScale);
    fillingBowl->setScaleY(POSY * kFillingBowlScale);
    fillingPour = F::addSprite(this, "apple_mixing_owen1.png", kFillingPour, 5);
    fillingPour->setScaleX(POSX * kFillingBowlScale);
    fillingPour->setScaleY(POSY * kFillingBowlScale);
    fillingPour->setVisible(false);
    fillingInDish = F::addSprite(this, "apple_mixing_owen1.png", kFillingInDish, 5);
    fillingInDish->setVisible(false);
    toppingInDish = F::addSprite(this, "paneer1.png", kToppingInDish, 6);
    toppingInDish->setVisible(false);
    stripInHand = F::addSprite(this, "cutting-10.png", kStripStart, 8);
    eggBowl = F::addSprite(this, "redi_egg_mix.png", kEggBowlStart);
    pieTop = F::addSprite(this, "pices_1.png", kPieTop, 7);
    pieTop->setVisible(false);
    pie = F::addSprite(this, "s6_apple_pie1.png", kPieDish);
    pie->setVisible(false);
    // Body, door, switch, panel and the empty gauge, in that order, all at z 10.
    m_oven.build(this, kOvenStart, kBakeGauge);
    m_oven.ovenSwitch->setTag(0);
}

// The animations are built running and paused at once: they move on only while a touch handler has
// resumed their sprite.
void PlayArea_6::item_animation()
{
    rollingPin->stopAllActions();
    rollingPin->runAction(engine::RepeatForever::create(frames("s6_item_%d.png", 1, 2, 0.2f)));
    rollingPin->pauseSchedulerAndActions();
}

void PlayArea_6::image_anim()
{
    doughSheet->stopAllActions();
    doughSheet->runAction(engine::Sequence::create({
        frames("s6_image_%d.png", 1, 9, 0.5f),
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create(this, &PlayArea_6::complite_image_aim),
    }));
    doughSheet->pauseSchedulerAndActions();
}

void PlayArea_6::pice_animation()
{
    pieTop->stopAllActions();
    pieTop->runAction(engine::Sequence::create({
        frames("pices_%d.png", 3, 5, 1.f),
        engine::CallFunc::create(this, &PlayArea_6::complite_brush),
    }));
    pieTop->pauseSchedulerAndActions();
}

void PlayArea_6::cutter_aim()
{
    cutter->stopAllActions();
    cutter->runAction(engine::RepeatForever::create(frames("cutter%d.png", 1, 7, 0.1f)));
    cutter->pauseSchedulerAndActions();
}

void PlayArea_6::indication_set()
{
    engine::log("han count %d", hintStep);
    if (hintStep == kCuttingHint) {
        // The stroke along the row the cutter waits at, from its start to its end.
        if (cutRow >= 1 && cutRow <= kRows) {
            const float y = kCutRows[cutRow - 1].y;
            m_frame.moveHint({rowStartX, y}, {rowEndX, y});
        }
    } else if (hintStep >= 1 && hintStep < kHintCount) {
        m_frame.showHint(kHints[hintStep]);
        if (hintStep == kFillingHint)
            showMarkerLater(kMarkerForFilling, kMarkerShowsAfter);
        else if (hintStep == kToppingHint)
            showMarkerLater(kMarkerForTopping, kMarkerShowsAfter);
    }
    if (m_frame.hintHand)
        m_frame.hintHand->setVisible(true);
}

void PlayArea_6::showMarkerLater(engine::Vec2 at, float delay)
{
    engine::Sprite* marker = m_frame.targetMarker;
    marker->setPosition(designPoint(at));
    // Only the earlier show ends here: the turning is the marker's other action and goes on.
    marker->stopActionByTag(kMarkerShowTag);
    engine::Action* show = marker->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Show::create(),
    }));
    show->setTag(kMarkerShowTag);
}

void PlayArea_6::parkHand()
{
    m_frame.parkHand(this, &PlayArea_6::indication_set, kHandAway);
}

void PlayArea_6::stopSlide(engine::Sprite* tool)
{
    // A tool still sliding in stays under the finger; its other actions (the cutter's wheel) go on.
    tool->stopActionByTag(kSlideTag);
}

void PlayArea_6::burst(const char* plist, engine::Vec2 at, int z)
{
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(plist)) {
        particles->setPosition(at);
        addChild(particles, z);
    }
}

void PlayArea_6::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;

    // Every test is made, in this order; only switching the oven off ends the touch.
    if (pressOvenSwitch())
        return;
    if (m_oven.doorReacts() && m_oven.doorContains(p))
        tapOvenDoor();
    if (pie->getOpacity() == kOpaque && pie->boundingBox().containsPoint(p))
        takePie();
    if (toppingBowl->isVisible() && toppingBowl->getTag() != kFlagSet && toppingBowl->boundingBox().containsPoint(p))
        takeToppingBowl();
    if (brushThumb->isVisible() && brushThumb->boundingBox().containsPoint(p))
        takeBrush();
    if (doughBowl->isVisible() && doughBowl->boundingBox().containsPoint(p))
        takeDoughBall();
    if (rollingPin->isVisible() && rollingPin->getTag() == kFlagSet && rollingPin->boundingBox().containsPoint(p))
        startRolling();
    if (cutter->isVisible() && cutter->boundingBox().containsPoint(p))
        takeCutter();
    if (doughSheet->isVisible() && doughSheet->boundingBox().containsPoint(p))
        touchSheet();
    if (fillingBowl->isVisible() && fillingBowl->boundingBox().containsPoint(p))
        takeFillingBowl();
}

void PlayArea_6::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    m_frame.locate(touches);
    switch (dragTool) {
    case kRollingPin: roll(); break;
    case kCutter: cutMove(); break;
    case kDoughBall: moveDoughBall(); break;
    case kDoughSheet: moveSheet(); break;
    case kFillingBowl: moveFillingBowl(); break;
    case kStrip: moveStrip(); break;
    case kBrush: moveBrush(); break;
    case kToppingBowl: moveToppingBowl(); break;
    case kPie: movePie(); break;
    default: break;
    }
}

void PlayArea_6::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    letGo();
}

// A touch the system takes away (a call, a gesture of the device) ends like a lifted finger, so no
// rolling or brushing loop is left playing and every tool goes back where a miss sends it.
void PlayArea_6::onTouchesCancelled(const std::vector<engine::Touch*>& touches)
{
    onTouchesEnded(touches);
}

void PlayArea_6::letGo()
{
    switch (dragTool) {
    case kRollingPin:
        stopRolling();
        break;
    case kCutter:
        // The cutter stays in hand: the next drag anywhere goes on cutting the row, as the hand
        // shows it again.
        cutter->pauseSchedulerAndActions();
        hintStep = kCuttingHint;
        scheduleOnce(&PlayArea_6::indication_set, 0.3f);
        break;
    case kDoughBall:
        doughBall->setPosition(kDoughBallAway);
        dragTool = kNothing;
        hintStep = 1;
        scheduleOnce(&PlayArea_6::indication_set, 0.3f);
        break;
    case kDoughSheet:
        doughSheet->setPosition(dragOrigin);
        dragTool = kNothing;
        hintStep = 16;
        scheduleOnce(&PlayArea_6::indication_set, 0.3f);
        break;
    case kFillingBowl:
        dragTool = kNothing;
        fillingBowl->setPosition(dragOrigin);
        hintStep = kFillingHint;
        scheduleOnce(&PlayArea_6::indication_set, 0.4f);
        break;
    case kStrip:
        letGoOfStrip();
        break;
    case kBrush:
        letGoOfBrush();
        break;
    case kToppingBowl:
        dragTool = kNothing;
        toppingBowl->setPosition(designPoint(kToppingBowlHome));
        hintStep = kToppingHint;
        scheduleOnce(&PlayArea_6::indication_set, 0.4f);
        break;
    case kPie:
        pie->setPosition(dragOrigin);
        dragTool = kNothing;
        hintStep = 12;
        scheduleOnce(&PlayArea_6::indication_set, 0.3f);
        break;
    default:
        break;
    }
}

void PlayArea_6::onBackKey()
{
    m_frame.backKey();
}

void PlayArea_6::compliteTOOL()
{
    parkHand();
    m_frame.showCompletionOverlay();
}

} // namespace littlepie
