/*
 * Runs a fold-out settings menu whose buttons lie stacked in one corner and hop out to the right
 * when the settings button is tapped. Every button reports to menuCallback, which tells them apart
 * by tag and drops taps while the level button is moving. Opening and closing use relative jumps
 * of equal and opposite length, so they must alternate and each must run to its end for the
 * buttons to return to the corner. Sharing draws the parent node into a picture file before the
 * host is called.
 */
#include "menus/SettingPannel.h"

#include "app/Sound.h"
#include "app/Globals.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/TransitionFade.h"
#include "host/HostServices.h"
#include "host/mHelper.h"
#include "menus/MainScreen.h"

#include <cstdio>
#include <string>

namespace littlepie {

namespace {

// May be null: both callers check, and then only the button pictures change.
engine::AudioEngine* audio() { return engine::Director::getInstance()->getAudio(); }

// The snapshot in the writable folder that the share dialog offers.
constexpr const char* kSnapshotFile = "Image_Save.png";

// One fan-out hop pair: up and right, then down and right.
void addHops(std::vector<engine::FiniteTimeAction*>& steps, float dx)
{
    // Two passes of two hops move a button by four times dx in 0.8 seconds. The distances 22, 44,
    // 66 and 88 thus become 88, 176, 264 and 352, which spaces the opened buttons evenly, 88 apart
    // before POSX. The hops end at the height they started from.
    for (int pass = 0; pass < 2; ++pass) {
        steps.push_back(engine::JumpBy::create(0.2f, engine::Vec2(dx * POSX, 0.f), 25.f * POSY, 1));
        steps.push_back(engine::JumpBy::create(0.2f, engine::Vec2(dx * POSX, 0.f), -25.f * POSY, 1));
    }
}

} // namespace

SettingPannel* SettingPannel::create()
{
    return engine::initAndAutorelease(new SettingPannel());
}

bool SettingPannel::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);

    winSize = engine::Director::getInstance()->getWinSize();
    bool landscape = winSize.width > winSize.height;
    // The scale is measured against 1024 by 768, or 768 by 1024 when the window is upright: a 2048
    // by 1536 window gives 2 on both axes.
    sx = landscape ? winSize.width / 1024.f : winSize.width / 768.f;
    sy = landscape ? winSize.height / 768.f : winSize.height / 1024.f;

    auto handler = [this](engine::Node* sender) { menuCallback(sender); };
    settingsButton = engine::MenuItemImage::create("Setting.png", "Setting.png", handler);
    levelButton = engine::MenuItemImage::create("Level.png", "Level.png", handler);
    volumeButton = engine::MenuItemImage::create("Volume_on.png", "Volume_on.png", handler);
    musicButton = engine::MenuItemImage::create("Music_on.png", "Music_on.png", handler);
    shareButton = engine::MenuItemImage::create("Share.png", "Share.png", handler);
    settingsButton->setTag(kSettingsTag);
    levelButton->setTag(kLevelTag);
    volumeButton->setTag(kVolumeTag);
    shareButton->setTag(kShareTag);
    musicButton->setTag(kMusicTag);
    // Asked once and kept, so that opening, closing and the test for the outermost button agree on
    // whether the share button takes part.
    shareShown = HostServices::shareAvailable();

    engine::Vec2 corner(-460.f * POSX - iphon_pos, 330.f * POSY);
    for (engine::MenuItemImage* item : {settingsButton, levelButton, volumeButton, musicButton, shareButton}) {
        item->setPosition(corner);
        item->setScaleX(sx * 0.9f);
        item->setScaleY(sy * 0.9f);
        item->setVisible(item == settingsButton);
    }

    // The settings button last, so that it draws over the buttons folded under it.
    menu = engine::Menu::create({levelButton, volumeButton, musicButton, shareButton, settingsButton});
    if (!menu) return false;
    addChild(menu, 0);

    // The buttons were created with their "on" pictures; these calls bring pictures and volumes
    // into line with the current switches.
    applySoundSwitch();
    applyMusicSwitch();

    // Folded buttons are disabled as well as hidden until openPanel enables them.
    levelButton->setEnabled(false);
    volumeButton->setEnabled(false);
    shareButton->setEnabled(false);
    musicButton->setEnabled(false);
    return true;
}

// A true isSoundOnOff means muted. Both the normal and the selected picture change, so that a
// press does not show the old state.
void SettingPannel::applySoundSwitch()
{
    const char* picture = isSoundOnOff ? "Volume_off.png" : "Volume_on.png";
    volumeButton->setNormalImage(picture);
    volumeButton->setSelectedImage(picture);
    if (engine::AudioEngine* a = audio()) a->setEffectsVolume(isSoundOnOff ? 0.f : 1.f);
}

// As with the sound switch, true means off. Music that is on plays at 0.2, well under the effects'
// full volume, and switching it off only lowers the volume to zero.
void SettingPannel::applyMusicSwitch()
{
    const char* picture = isMusicOnOff ? "Music_off.png" : "Music_on.png";
    musicButton->setNormalImage(picture);
    musicButton->setSelectedImage(picture);
    if (engine::AudioEngine* a = audio()) a->setBackgroundMusicVolume(isMusicOnOff ? 0.f : 0.2f);
}

// Ends at 0.9 of the mean scale on both axes: with sx 2 and sy 1 the mean is 1.5, so the button
// shrinks to 1.2 and settles at 1.35.
void SettingPannel::bounce(engine::MenuItemImage* button)
{
    float scale = (sx + sy) / 2.f;
    button->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, scale * 0.8f),
        engine::ScaleTo::create(0.2f, scale * 0.9f),
    }));
}

// The level button starts last, after 0.2 seconds, and hops for 0.8, so every tap is ignored for
// about a second after the panel starts to open or close.
void SettingPannel::menuCallback(engine::Node* sender)
{
    // The level button moves while the panel opens or closes and while it bounces.
    if (levelButton->numberOfRunningActions() > 0) return;
    playEffect("click.mp3");

    // A null sender gets the invalid tag and ends in the default case, with nothing but the click.
    switch (sender ? sender->getTag() : engine::Node::kInvalidTag) {
    // This test also refuses the tap during the 0.4 seconds in which the outermost button bounces
    // from a tap of its own.
    case kSettingsTag:
        // The outermost button still moving: the panel is opening or closing.
        if ((shareShown ? shareButton : musicButton)->numberOfRunningActions() > 0) return;
        bounce(settingsButton);
        if (panelOpen)
            closePanel();
        else
            openPanel();
        break;
    case kLevelTag:
        // Stopping all effects also cuts off the click begun above, so it is played again.
        stopAllEffects();
        playEffect("click.mp3");
        bounce(levelButton);
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.f, MainScreen::scene()));
        break;
    case kVolumeTag:
        bounce(volumeButton);
        // Flipped before the apply call, which reads the flag.
        isSoundOnOff = !isSoundOnOff;
        applySoundSwitch();
        break;
    case kShareTag:
        bounce(shareButton);
        // Saved first, so that the picture is in place when the host is asked to share it.
        saveSnapshot();
        // The host is asked even when the picture could not be written.
        mHelper::shareImage();
        break;
    case kMusicTag:
        bounce(musicButton);
        isMusicOnOff = !isMusicOnOff;
        applyMusicSwitch();
        break;
    default:
        break;
    }
}

void SettingPannel::openPanel()
{
    struct Fan {
        engine::MenuItemImage* button;
        float delay;
        float dx;
    };
    // The button with the farthest to go leaves first. Each becomes visible only after its delay,
    // just as it sets off.
    for (const Fan& fan : {Fan{shareButton, 0.05f, 88.f}, Fan{musicButton, 0.1f, 66.f},
                           Fan{volumeButton, 0.15f, 44.f}, Fan{levelButton, 0.2f, 22.f}}) {
        if (fan.button == shareButton && !shareShown) continue;
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(fan.delay), engine::Show::create()};
        addHops(steps, fan.dx);
        fan.button->runAction(engine::Sequence::create(steps));
    }
    // Enabled while still moving; the check at the top of menuCallback holds taps off until the
    // level button is at rest.
    levelButton->setEnabled(true);
    volumeButton->setEnabled(true);
    shareButton->setEnabled(shareShown);
    musicButton->setEnabled(true);
    panelOpen = true;
}

void SettingPannel::closePanel()
{
    levelButton->setEnabled(false);
    volumeButton->setEnabled(false);
    shareButton->setEnabled(false);
    musicButton->setEnabled(false);

    levelButton->stopAllActions();
    levelButton->setScale((sx + sy) / 2.f * 0.8f);

    struct Fan {
        engine::MenuItemImage* button;
        float delay;
        float dx;
    };
    // The same delays with the distances negated: the share button's -352 cancels its +352. Hiding
    // comes last, so a button stays visible until it is back in the corner.
    for (const Fan& fan : {Fan{shareButton, 0.05f, -88.f}, Fan{musicButton, 0.1f, -66.f},
                           Fan{volumeButton, 0.15f, -44.f}, Fan{levelButton, 0.2f, -22.f}}) {
        if (fan.button == shareButton && !shareShown) continue;
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(fan.delay)};
        addHops(steps, fan.dx);
        steps.push_back(engine::Hide::create());
        fan.button->runAction(engine::Sequence::create(steps));
    }
    panelOpen = false;
}

void SettingPannel::saveSnapshot()
{
    engine::RenderTexture* target = engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    if (!target) return;
    target->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);

    // The kitchen and its sprites, without the panel's own buttons.
    target->begin();
    // The panel is drawn along with its parent, so the menu is hidden just for that drawing and
    // shown again before the method returns.
    menu->setVisible(false);
    if (engine::Node* step = getParent()) target->drawNode(*step);
    menu->setVisible(true);
    target->end();

    // Written atomically. When it cannot be written, an earlier picture would be shared in its
    // place: it goes, and the share page then says there is no picture.
    if (!target->saveToFile(kSnapshotFile)) {
        engine::FileUtils& files = engine::Director::getInstance()->getFileUtils();
        std::string path = files.getWritablePath() + kSnapshotFile;
        std::remove(path.c_str());
        engine::FileUtils::reportProblem("snapshot: cannot write " + path + "; no picture is kept to share");
    }
}

// Keeps the previous point when no touch is given. The point is only stored here; the buttons get
// their taps through the menu.
void SettingPannel::recordTouch(const std::vector<engine::Touch*>& touches)
{
    if (!touches.empty() && touches.front())
        touchLocation = engine::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
}

void SettingPannel::onTouchesBegan(const std::vector<engine::Touch*>& touches) { recordTouch(touches); }

void SettingPannel::onTouchesMoved(const std::vector<engine::Touch*>& touches) { recordTouch(touches); }

void SettingPannel::onTouchesEnded(const std::vector<engine::Touch*>& touches) { recordTouch(touches); }

} // namespace littlepie
