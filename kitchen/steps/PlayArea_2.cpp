#include "kitchen/steps/PlayArea_2.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "app/SoundCueAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "kitchen/steps/PlayArea_2Constants.h"

#include <cstdio>
#include <string>

namespace littlepie {

using namespace apple_step;

namespace {

// Where the bowl apples lie, apple 1 first. Apples 4 and 5 are never picked.
constexpr engine::Vec2 kBowlApples[5] = {
    {175.1f, 270.59f}, {234.92f, 251.14f}, {108.63f, 233.14f}, {162.61f, 191.23f}, {227.95f, 205.74f},
};
constexpr int kPickableApples = 3;
// The used apple waits here for the rest of the scene.
constexpr engine::Vec2 kUsedAppleAway{231564544.f, 4351456.f};
constexpr engine::Vec2 kSteelBowlAway{1500.f, 215.22f};
constexpr engine::Vec2 kSteelBowlShown{493.03f, 364.95f};
constexpr engine::Vec2 kPiecesInBowl{152.56f, 102.38f};
constexpr engine::Vec2 kBowlRimInBowl{155.16f, 109.36f};
constexpr engine::Vec2 kPiecesAway{15545245.16f, 109.36f};
constexpr engine::Vec2 kPiecesDelivered{-1045210.f, -100.f};
constexpr engine::Vec2 kSparksAway{1221534.f, 14354156.f};
constexpr engine::Vec2 kPeelerSecondRest{850.f, 175.26f};

// What the hand shows, by hintStep: take an apple to the plate, rub with the peeler, touch the
// knife, carry the pieces to the steel bowl.
const Hint kHints[] = {
    {},
    {Hint::Kind::Move, {243.52f, 185.23f}, {523.02f, 180.29f}},
    {Hint::Kind::Move, {869.49f, 148.35f}, {524.f, 174.29f}},
    {Hint::Kind::Tap, {868.52f, 150.29f}, {}},
    {Hint::Kind::Move, {535.99f, 170.32f}, {844.52f, 191.23f}, 0.8f, "Step5.mp3", 1.15f, 0.5f},
};

std::string bowlApplePicture(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "bowel_apple%d.png", number);
    return name;
}

} // namespace

PlayArea_2::PlayArea_2() : m_frame(kitchenStepData("PlayArea_2")) {}

engine::Scene* PlayArea_2::scene()
{
    return engine::Scene::createWith(PlayArea_2::create());
}

PlayArea_2* PlayArea_2::create()
{
    return engine::initAndAutorelease(new PlayArea_2());
}

bool PlayArea_2::init()
{
    if (!engine::Layer::init())
        return false;
    m_frame.buildKitchen(this);

    using F = KitchenSceneFrame;
    const engine::Vec2 centre{512.f, 384.f};
    plate = F::addSprite(this, "s2_plate.png", kPlate);
    glassBowl = F::addSprite(this, "apple_glass_bowel.png", {172.02f, 196.74f});
    // Made at the centre, then placed from the last to the first; apples 2 and 3 draw over apple 1.
    for (int i = 0; i < 5; ++i)
        bowlApples[i] = F::addSprite(this, bowlApplePicture(i + 1), centre);
    for (int i = 4; i >= 0; --i)
        bowlApples[i]->setPosition(designPoint(kBowlApples[i]));
    bowlApples[2]->setZOrder(2);
    bowlApples[1]->setZOrder(2);
    bowlApples[0]->setZOrder(1);
    glassBowlRim = F::addSprite(this, "apple_glass_bowel_top.png", {172.5f, 194.72f}, 4);

    cutApple = F::addSprite(this, "katting-apple-5.png", kCutApple);
    cutApple->setVisible(false);
    wholeApple = F::addSprite(this, "apple.png", kWholeApple);
    wholeApple->setVisible(false);
    knife = F::addSprite(this, "Knife_front.png", kToolRest, 10);
    peeler = F::addSprite(this, "peeler-thumb-.png", kToolRest);

    steelBowl = F::addSprite(this, "apple-steel-bowl.png", kSteelBowlAway);
    bowlPieces = F::addSprite(steelBowl, "1-apple-pices.png", kPiecesInBowl);
    bowlPieces->setVisible(false);
    steelBowlRim = F::addSprite(steelBowl, "apple-steel-bowl-top.png", kBowlRimInBowl);
    carriedPieces = F::addSprite(this, "1-apple-pices.png", kPiecesAway);

    sparkAnchor = F::addSprite(this, "Brush_100.png", kBowlRimInBowl, -100);
    sparkAnchor->setScaleX(0.6f * POSX);
    sparkAnchor->setScaleY(0.6f * POSY);
    eraserBrush = F::addSprite(this, "Brush_100.png", kToolRest, -100);
    eraserBrush->setScale((POSX + POSY) * 0.5f);

    // The skin: one texel per design unit at the window centre, so each texel lies under the same
    // point of this layer.
    peelLayer = engine::RenderTexture::create(1024, 768);
    peelLayer->setPosition(designPoint(centre));
    addChild(peelLayer, 0);
    eraserBrush->setBlendFunc(engine::BlendFunc::erase());
    knife->setPosition(kOffRightX, 215.22f);

    addPeelSpots();

    peelSparks = engine::ParticleSystem::create("apple_Pilling_Particle.plist");
    if (peelSparks) {
        // One system for the whole scene, shown and hidden for each spot: it must outlive its bursts.
        peelSparks->setAutoRemoveOnFinish(false);
        peelSparks->setPosition(kSparksAway);
        peelSparks->setVisible(false);
        addChild(peelSparks, 10);
    }

    hintStep = 1;
    m_frame.finish(this, &PlayArea_2::indication_set);
    m_frame.targetMarker->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.2f),
        engine::Show::create(),
        engine::MoveTo::create(0.f, designPoint(kMarkerOnPlate)),
    }));
    deliveries = 1;
    return true;
}

void PlayArea_2::indication_set()
{
    if (hintStep >= 1 && hintStep <= 4)
        m_frame.showHint(kHints[hintStep]);
    if (m_frame.hintHand)
        m_frame.hintHand->setVisible(true);
}

void PlayArea_2::parkHand()
{
    m_frame.parkHand(this, &PlayArea_2::indication_set, kHandParked);
}

void PlayArea_2::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;

    if (bowlApples[0]->getTag() != kFlagSet) {
        for (int number = 1; number <= kPickableApples; ++number) {
            if (bowlApples[number - 1]->boundingBox().containsPoint(p)) {
                pickBowlApple(number);
                break;
            }
        }
    }
    if (peeler->getTag() == kFlagSet && peeler->boundingBox().containsPoint(p))
        pickUpPeeler();
    if (knife->boundingBox().containsPoint(p))
        takeKnife();
    // The cut apple's place takes the pieces while they wait, although the apple is hidden by then.
    if (cutApple->getTag() == kFlagSet && cutApple->boundingBox().containsPoint(p)) {
        playEffect("click.mp3");
        parkHand();
        dragTool = 4;
        cutApple->setVisible(false);
        cutApple->initWithFile("katting-apple-5.png");
        carriedPieces->setPosition(p);
        carriedPieces->setZOrder(10);
        m_frame.targetMarker->setPosition(designPoint(kMarkerOnSteelBowl));
        m_frame.targetMarker->setVisible(true);
    }
}

void PlayArea_2::pickBowlApple(int number)
{
    engine::Sprite* apple = bowlApples[number - 1];
    playEffect("click.mp3");
    parkHand();
    dragTool = 1;
    progress = number;
    wholeApple->setZOrder(50);
    apple->setZOrder(5);
    // Whichever apple it is, it is carried as the first one's picture.
    apple->initWithFile("bowel_apple1.png");
    dragOrigin = apple->getPosition();
    m_frame.targetMarker->setPosition(designPoint(kMarkerOnPlate));
}

void PlayArea_2::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    const engine::Vec2 p = m_frame.locate(touches);
    peelTouch = p;
    switch (dragTool) {
    case 1: {
        engine::Sprite* apple = bowlApples[progress - 1];
        apple->setPosition(p);
        // The marker's box counts while it is hidden, and it grows and shrinks as it turns.
        if (apple->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
            dropAppleOnPlate();
        break;
    }
    case 2:
        peelMove();
        break;
    case 3:
        if (knifeArmed == 2)
            cutMove();
        break;
    default:
        break;
    }
    if (dragTool == 4) {
        carriedPieces->setPosition(p);
        // The pieces go in where they meet the turning marker over the bowl, as the apple does on the
        // plate, so the hand's way (which ends beside the marker's centre) gets them there.
        if (carriedPieces->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
            deliverPieces();
    }
}

void PlayArea_2::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    switch (dragTool) {
    case 1: {
        // Let go short of the plate: the apple goes back with its own picture.
        engine::Sprite* apple = bowlApples[progress - 1];
        apple->initWithFile(bowlApplePicture(progress));
        apple->setPosition(dragOrigin);
        apple->setZOrder(3);
        dragTool = 0;
        hintStep = 1;
        scheduleOnce(&PlayArea_2::indication_set, 0.3f);
        break;
    }
    case 2:
        putPeelerBack();
        break;
    case 3:
        releaseKnife();
        break;
    default:
        break;
    }
    if (dragTool == 4) {
        // Let go short of the bowl: the pieces wait on the plate, and the hand shows the way again.
        carriedPieces->setPosition(designPoint(kCutApple));
        dragTool = 0;
        hintStep = 4;
        scheduleOnce(&PlayArea_2::indication_set, 0.3f);
    }
}

void PlayArea_2::onBackKey()
{
    m_frame.backKey();
}

void PlayArea_2::dropAppleOnPlate()
{
    hintStep = 2;
    scheduleOnce(&PlayArea_2::indication_set, 0.3f);
    reset();
    // The lock stays until the pieces of this apple are in the steel bowl, so no second apple can
    // join the one on the plate.
    bowlApples[0]->setTag(kFlagSet);
    m_frame.targetMarker->setVisible(false);
    engine::Sprite* apple = bowlApples[progress - 1];
    apple->setVisible(false);
    apple->setPosition(kUsedAppleAway);
    cutApple->setVisible(true);
    wholeApple->setVisible(true);
    wholeApple->setZOrder(50);
    peelLayer->setZOrder(10);
    cutApple->setZOrder(1);
    progress = 0;
    dragTool = 0;
    peeler->setTag(kFlagSet);
    photo_init();
}

void PlayArea_2::deliverPieces()
{
    playEffect("done.mp3");
    if (engine::ParticleSystem* correct = engine::ParticleSystem::create("correct.plist")) {
        correct->setPosition(steelBowl->getPosition());
        addChild(correct, 100);
    }
    carriedPieces->setPosition(kPiecesDelivered);

    if (deliveries == 10) {
        m_frame.targetMarker->setVisible(false);
        bowlPieces->initWithFile("2-apple-pices.png");
        steelBowl->stopAllActions();
        steelBowl->runAction(engine::Sequence::create({
            engine::DelayTime::create(1.f),
            engine::Spawn::create({
                engine::MoveTo::create(0.5f, designPoint(kSteelBowlShown)),
                engine::ScaleTo::create(0.5f, 1.3f),
            }),
        }));
        dragTool = 0;
        // Both apples are in: the cut apple's place takes no more touches, and the bowl apples stay
        // locked, so nothing starts again under the overlay.
        cutApple->setTag(kPiecesTaken);
        playEffect("done.mp3");
        if (engine::ParticleSystem* finish = engine::ParticleSystem::create("finish.plist")) {
            engine::Size win = engine::Director::getInstance()->getWinSize();
            finish->setPosition(win.width * 0.5f, win.height * 0.5f);
            addChild(finish, 0);
        }
        scheduleOnce(&PlayArea_2::compliteTOOL, 2.1f);
    } else if (deliveries == 1) {
        m_frame.targetMarker->setVisible(false);
        deliveries = 10;
        bowlPieces->setVisible(true);
        peeler->runAction(engine::Sequence::create({
            engine::DelayTime::create(1.f),
            engine::MoveTo::create(0.5f, kPeelerSecondRest),
        }));
        steelBowl->stopAllActions();
        steelBowl->runAction(engine::Sequence::create({
            engine::DelayTime::create(1.f),
            engine::MoveTo::create(0.5f, {kSteelBowlAway.x, steelBowl->getPositionY()}),
        }));
        cutApple->setTag(kPiecesTaken);
        // The second apple may be taken now.
        bowlApples[0]->setTag(kFlagCleared);
        dragTool = 0;
        hintStep = 1;
        scheduleOnce(&PlayArea_2::indication_set, 1.6f);
    }
}

void PlayArea_2::compliteTOOL()
{
    m_frame.showCompletionOverlay();
}

} // namespace littlepie
