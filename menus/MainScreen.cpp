/*
 * Builds the title screen and answers a finger going down on it. The touch is tested against the
 * play button, then the title, then the more-apps button, and each reaction starts a short
 * animation and leaves its real effect to a callback scheduled for later. The title's bounce runs
 * from init until a tap stops it, and title_sound starts it again, with the title's opacity
 * guarding the time between. Scales are absolute targets, so an animation must be stopped before
 * another takes over the same sprite's scale.
 */
#include "menus/MainScreen.h"

#include "app/Sound.h"
#include "app/Globals.h"
#include "app/WideScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/HostServices.h"
#include "host/mHelper.h"
#include "app/SceneDirectory.h"

namespace littlepie {

namespace {

// The title's opacity doubles as its busy mark: 255 ready, 254 while its tap reaction runs.
constexpr uint8_t kTitleReady = 255;
// One step below full opacity, a difference too small to notice on screen.
constexpr uint8_t kTitleBusy = 254;
// Where the title rests between its hops (design units, before the wide-screen offset).
constexpr float kTitleX = 270.43f;
constexpr float kTitleY = 532.67f;

// The x passed in already carries the wide-screen offset, so POSX scales that too: with POSX 2 and
// an offset of 10, the table's 354.74 - 10 lands at 689.48.
engine::Sprite* addSprite(engine::Layer* layer, const char* file, float x, float y)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(POSX * x, POSY * y);
    sprite->setScaleX(POSX);
    sprite->setScaleY(POSY);
    layer->addChild(sprite, 0);
    return sprite;
}

} // namespace

engine::Scene* MainScreen::scene()
{
    return engine::Scene::createWith(MainScreen::create());
}

MainScreen* MainScreen::create()
{
    return engine::initAndAutorelease(new MainScreen());
}

bool MainScreen::init()
{
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    playEffect("title.mp3");

    engine::Size win = engine::Director::getInstance()->getWinSize();
    background = engine::Sprite::create("Main_bg.png");
    background->setPosition(win.width * 0.5f, win.height * 0.5f);
    background->setScaleX(POSX);
    background->setScaleY(POSY);
    addChild(background, 0);

    table = addSprite(this, "main_Table.png", 354.74f - iphon_pos, 152.f);

    character = addSprite(this, "character.png", 760.f + iphon_pos, 270.f);
    // One mean factor for both axes, so the first two seconds also ease away from the separate
    // POSX and POSY scales set by addSprite.
    float breath = (POSX + POSY) / 2.f;
    character->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(2.f, breath),
        engine::ScaleTo::create(2.f, breath * 0.98f),
    })));

    moreApps = addSprite(this, "More_apps.png", 979.25f + iphon_pos, 731.85f);

    // The play button takes the wide-screen offset off its height, not its x.
    playButton = addSprite(this, "play.png", 621.76f, 470.25f - iphon_pos);
    // Running the x scale through zero to -1 and back looks like a turn: 0.8 seconds of turning,
    // then 2 at rest.
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.4f, -1.f, 1.f),
        engine::ScaleTo::create(0.4f, 1.f, 1.f),
        engine::DelayTime::create(2.f),
    })));

    title = addSprite(this, "title.png", kTitleX - iphon_pos, kTitleY);
    startTitleBounce();

    applyWideScreenSqueeze(this, {background});
    return true;
}

// One round lasts 5.2 seconds: 1 shrinking, 1.2 for two hops while growing back, 3 waiting. The
// jump's displacement is zero, so a finished round ends where it began. Call it only while no
// earlier bounce runs, or the two would fight over scale and height.
void MainScreen::startTitleBounce()
{
    title->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(1.f, POSX * 0.7f, POSY * 0.7f),
        engine::DelayTime::create(0.f),
        engine::Spawn::create({
            engine::JumpBy::create(1.2f, engine::Vec2(0.f, 0.f), 50.f, 2),
            engine::ScaleTo::create(1.2f, POSX, POSY),
        }),
        engine::DelayTime::create(3.f),
    })));
}

// Only the first touch counts, and without one the last known point is kept. The result is in this
// layer's space, the same space as its children's bounding boxes.
engine::Vec2 MainScreen::locationOf(const std::vector<engine::Touch*>& touches) const
{
    if (touches.empty() || !touches.front()) return touchPoint;
    engine::Vec2 gl = engine::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    return convertToNodeSpace(gl);
}

void MainScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    touchPoint = locationOf(touches);

    if (playButton->boundingBox().containsPoint(touchPoint)) {
        // One tap is enough: the screen takes no more taps while it leaves.
        setTouchEnabled(false);
        // The endless turn would otherwise keep overwriting the scale that the press animation
        // sets.
        playButton->stopAllActions();
        playEffect("click.mp3");
        playButton->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.2f, 0.9f),
            engine::ScaleTo::create(0.2f, 1.f),
        }));
        scheduleOnce(&MainScreen::replace, 1.f);
        return;
    }

    if (title->boundingBox().containsPoint(touchPoint) && title->getOpacity() == kTitleReady) {
        title->setOpacity(kTitleBusy);
        title->stopAllActions();
        title->setRotation(0.f);
        // Stopped in mid-hop it would stay up there, and every such tap would lift it further.
        title->setPosition(POSX * (kTitleX - iphon_pos), POSY * kTitleY);
        title->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.5f, POSX, POSY * 0.7f),
            engine::ScaleTo::create(0.3f, POSX, POSY),
        }));
        stopAllEffects();
        playEffect("title.mp3");
        // The squash takes 0.5 + 0.3 seconds, so the title rests for one more second before
        // title_sound starts the bounce again.
        scheduleOnce(&MainScreen::title_sound, 1.8f);
        return;
    }

    if (moreApps->boundingBox().containsPoint(touchPoint)) {
        playEffect("click.mp3");
        float scale = (POSX + POSY) / 2.f;
        moreApps->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, scale * 0.85f),
            engine::ScaleTo::create(0.1f, scale),
        }));
        // Already pending after an earlier tap: the page still opens once.
        scheduleOnce(&MainScreen::gotoMore, 1.f);
    }
}

void MainScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) { touchPoint = locationOf(touches); }

// A release triggers nothing here, since the buttons react when the finger goes down.
void MainScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    touchPoint = locationOf(touches);
    engine::log("ccp(POSX*%0.2f,POSY*%0.2f)", touchPoint.x, touchPoint.y);
}

// The effects are stopped before the click is played, or the click would be cut off too.
void MainScreen::onBackKey()
{
    stopAllEffects();
    playEffect("click.mp3");
    HostServices::ExitPopUp();
}

void MainScreen::replace() { engine::Director::getInstance()->replaceScene(firstStepScene()); }

void MainScreen::gotoMore() { mHelper::MoreApps(); }

void MainScreen::title_sound()
{
    startTitleBounce();
    title->setOpacity(kTitleReady);
}

} // namespace littlepie
