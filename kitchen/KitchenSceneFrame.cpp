#include "kitchen/KitchenSceneFrame.h"

#include "app/Sound.h"
#include "app/Globals.h"
#include "app/SceneDirectory.h"
#include "app/SoundCueAction.h"
#include "app/WideScreen.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "menus/SettingPannel.h"

namespace littlepie {

namespace {

// The tag of a spoken line on its node, so a new line can end the one before.
constexpr int kVoiceActionTag = 7102;
constexpr unsigned kForever = 4294967295u;

engine::Vec2 windowCentre()
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width * 0.5f, win.height * 0.5f};
}

} // namespace

engine::Sprite* KitchenSceneFrame::addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position,
                                             int z)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setScaleX(POSX);
    sprite->setScaleY(POSY);
    sprite->setPosition(designPoint(position));
    parent->addChild(sprite, z);
    return sprite;
}

void KitchenSceneFrame::buildKitchen(engine::Layer* layer)
{
    m_layer = layer;
    // This step's pictures (every frame of its animations too) and the next step's decode in the
    // background while the child plays; what neither uses goes once this step runs.
    std::vector<std::string> scenes{layer->className()};
    if (m_data.nextStep)
        scenes.emplace_back(m_data.nextStep);
    engine::Director::getInstance()->getTextureCache().prepareScenes(scenes);
    layer->setKeypadEnabled(true);
    layer->setTouchEnabled(true);

    // The panel goes in first and above everything; building it applies the sound switches.
    settingsPanel = SettingPannel::create();
    if (settingsPanel)
        layer->addChild(settingsPanel, 500);

    background = engine::Sprite::create("BG_iphone5.png");
    background->setScaleX(POSX);
    background->setScaleY(POSY);
    background->setPosition(windowCentre());
    layer->addChild(background, 0);

    engine::Node* cookParent = layer;
    if (m_data.cookInSubLayer) {
        cookLayer = engine::Layer::create();
        cookLayer->setPosition(-static_cast<float>(iphon_pos) - 650.f, 0.f);
        layer->addChild(cookLayer, 0);
        cookParent = cookLayer;
    }
    // Later sprites draw on top: the body covers the eye whites, the eyes and lid sit on the body.
    eyeWhites = addSprite(cookParent, "eye-white-part.png", {202.01f, 549.13f});
    cookBody = addSprite(cookParent, m_data.cookBody, {263.46f, 351.01f});
    eyeball1 = addSprite(cookParent, "eyeball1.png", {171.04f, 548.64f});
    eyeball2 = addSprite(cookParent, "eyeball2.png", {230.87f, 548.15f});
    eyelid = addSprite(cookParent, "eyeclose.png", {202.98f, 551.15f});

    table = addSprite(layer, "table.png", {512.97f, 145.35f});

    // The blink leaves the lid on its second frame until the next one, 3.4 s per cycle.
    eyelid->stopAllActions();
    eyelid->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Animate::create(engine::Animation::create({"eyeclose.png", "eyeclose1.png"}, 0.2f)),
        engine::DelayTime::create(3.f),
    })));
}

void KitchenSceneFrame::addTargetMarker()
{
    targetMarker = addSprite(m_layer, "hint.png", m_data.markerPosition, m_data.markerZ);
    targetMarker->setVisible(m_data.markerVisible);
    targetMarker->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.f, 360.f)));
    if (m_data.markerShowAfter >= 0.f)
        targetMarker->runAction(engine::Sequence::create({
            engine::DelayTime::create(m_data.markerShowAfter),
            engine::Show::create(),
        }));
}

void KitchenSceneFrame::addOverlayAndHand()
{
    if (m_data.nextStep) {
        dimmingBackdrop = engine::Sprite::create("black-background.png");
        dimmingBackdrop->setScaleX(POSX);
        dimmingBackdrop->setScaleY(POSY);
        dimmingBackdrop->setPosition(windowCentre());
        dimmingBackdrop->setVisible(false);
        m_layer->addChild(dimmingBackdrop, 100);

        nextButton = addSprite(m_layer, "next.png", {932.88f + static_cast<float>(iphon_pos), 142.83f}, 101);
        nextButton->setAnchorPoint({0.5f, 0.25f});
        nextButton->setVisible(false);
    }
    if (m_data.hasHintHand)
        hintHand = addSprite(m_layer, "hand.png", m_data.handParking, m_data.handZ);
}

void KitchenSceneFrame::startVoiceOver()
{
    if (m_data.voiceFile.empty())
        return;
    engine::Node* speaker = m_data.voiceOn == KitchenStepData::VoiceOn::NextButton ? nextButton : background;
    if (!speaker)
        speaker = background;
    // Tagged as every spoken line is, so a later line never talks over it.
    engine::Action* line = speaker->runAction(engine::Sequence::create({
        engine::DelayTime::create(m_data.voiceDelay),
        SoundCueAction::create(m_data.voiceFile, m_data.voiceDuration),
    }));
    line->setTag(kVoiceActionTag);
    m_speaking = m_data.voiceFile;
}

void KitchenSceneFrame::stopHint()
{
    // Everything the hand was doing goes, a step's own delayed show included: the new hint replaces
    // whatever the hand was about to do.
    hintHand->stopAllActions();
    hintHand->setScaleX(POSX);
    hintHand->setScaleY(POSY);
    m_shown = {};
}

bool KitchenSceneFrame::showingAlready(Hint::Kind kind, engine::Vec2 from, engine::Vec2 to, float glide) const
{
    return m_shown.kind == kind && m_shown.from == from && m_shown.to == to && m_shown.glide == glide &&
           hintHand->numberOfRunningActions() > 0;
}

void KitchenSceneFrame::moveHint(engine::Vec2 from, engine::Vec2 to, float glide)
{
    // Asked again for the hint it is showing (a step that re-arms it every tenth of a second), the
    // hand goes on with it rather than starting over and never getting to move.
    if (!hintHand || showingAlready(Hint::Kind::Move, from, to, glide))
        return;
    stopHint();
    // The move starts after a pause; a hand taken off another hint in view waits out of sight.
    const engine::Vec2 at = hintHand->getPosition();
    if (at.x > -400.f && at.x < 1500.f && at.y > -400.f && at.y < 1200.f)
        hintHand->setPosition(m_data.handParking);
    m_shown = {Hint::Kind::Move, from, to, glide};
    hintHand->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(1.f),
        engine::Show::create(),
        engine::JumpTo::create(0.f, designPoint(from), 0.f, 1),
        engine::MoveTo::create(glide, designPoint(to)),
        engine::Hide::create(),
    })));
    hintHand->setVisible(true);
}

void KitchenSceneFrame::tapHint(engine::Vec2 at)
{
    if (!hintHand || showingAlready(Hint::Kind::Tap, at, {}, 0.f))
        return;
    stopHint();
    m_shown = {Hint::Kind::Tap, at, {}, 0.f};
    hintHand->setPosition(designPoint(at));
    hintHand->runAction(engine::Repeat::create(engine::Sequence::create({
                                                   engine::ScaleTo::create(0.2f, POSX, POSY * 1.1f),
                                                   engine::ScaleTo::create(0.2f, POSX, POSY),
                                               }),
                                               kForever));
    hintHand->setVisible(true);
}

void KitchenSceneFrame::showHint(const Hint& hint)
{
    if (hint.voice)
        speak(hint.voice, hint.voiceDuration, hint.voiceDelay);
    switch (hint.kind) {
    case Hint::Kind::Move:
        moveHint(hint.from, hint.to, hint.glide);
        break;
    case Hint::Kind::Tap:
        tapHint(hint.from);
        break;
    case Hint::Kind::None:
        break;
    }
}

void KitchenSceneFrame::parkHand(engine::Vec2 farAway)
{
    if (!hintHand)
        return;
    stopHint();
    hintHand->setPosition(farAway);
}

void KitchenSceneFrame::speak(const std::string& file, float duration, float delay)
{
    engine::Node* speaker = nextButton ? nextButton : background;
    // The same line still waiting or playing goes on; another one is stopped first (stopping a cue
    // that is playing stops its sound), so two lines never talk over each other.
    if (speaker->getActionByTag(kVoiceActionTag)) {
        if (file == m_speaking)
            return;
        speaker->stopActionByTag(kVoiceActionTag);
    }
    m_speaking = file;
    engine::Action* line = speaker->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        SoundCueAction::create(file, duration),
    }));
    line->setTag(kVoiceActionTag);
}

void KitchenSceneFrame::squeeze()
{
    if (dimmingBackdrop)
        applyWideScreenSqueeze(m_layer, {table, dimmingBackdrop});
    else
        applyWideScreenSqueeze(m_layer, {table});

    if (cookLayer)
        cookLayer->runAction(engine::Sequence::create({
            engine::DelayTime::create(1.f),
            engine::MoveTo::create(0.8f, {0.f, 0.f}),
        }));
}

engine::Vec2 KitchenSceneFrame::locate(const std::vector<engine::Touch*>& touches)
{
    if (!touches.empty()) {
        engine::Vec2 gl = engine::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
        touchPoint = m_layer->convertToNodeSpace(gl);
    }
    return touchPoint;
}

void KitchenSceneFrame::touchBegan(const std::vector<engine::Touch*>& touches)
{
    locate(touches);
    if (nextButton && nextButton->isVisible() && nextButton->boundingBox().containsPoint(touchPoint)) {
        playEffect(m_data.nextClick);
        engine::Director::getInstance()->replaceScene(makeStepScene(m_data.nextStep));
    }
}

void KitchenSceneFrame::touchEnded(const std::vector<engine::Touch*>& touches)
{
    locate(touches);
    engine::log("ccp(POSX*%0.2f, POSY*%0.2f)", touchPoint.x, touchPoint.y);
}

void KitchenSceneFrame::backKey()
{
    engine::Director* director = engine::Director::getInstance();
    stopAllEffects();
    m_layer->stopAllActions();
    playEffect("click.mp3");
    // A second press before the title screen takes over must not build another one.
    m_layer->setKeypadEnabled(false);
    director->replaceScene(titleScene());
}

void KitchenSceneFrame::showCompletionOverlay()
{
    if (!nextButton || m_pulsePause >= 0)
        return;
    dimmingBackdrop->setVisible(true);
    nextButton->setVisible(true);

    // One pause length for the whole overlay: either a steady pulse or a beat of rest after each.
    m_pulsePause = engine::Random::nextInt(0, 1);
    nextButton->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.3f, POSX, POSY * 0.8f),
        engine::ScaleTo::create(0.3f, POSX * 0.8f, POSY),
        engine::ScaleTo::create(0.1f, 1.f),
        engine::DelayTime::create(static_cast<float>(m_pulsePause)),
    })));
}

} // namespace littlepie
