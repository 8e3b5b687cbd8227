/*
 * Shows one full-screen picture for 1.5 seconds, then replaces the running scene with the title
 * screen. init places the sprite and arms the timer that calls OpenLevel.
 */
#include "menus/SplashScreen.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MainScreen.h"

namespace littlepie {

engine::Scene* SplashScreen::scene()
{
    return engine::Scene::createWith(SplashScreen::create());
}

SplashScreen* SplashScreen::create()
{
    return engine::initAndAutorelease(new SplashScreen());
}

bool SplashScreen::init()
{
    // A failed base init returns before the sprite and the timer exist, so no scene change is
    // scheduled.
    if (!engine::Layer::init()) return false;

    winSize = engine::Director::getInstance()->getWinSize();

    splash = engine::Sprite::create("SplashScreen.png");
    splash->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    addChild(splash, 0);
    // Fixed factors: the picture overfills the screen on both axes.
    splash->setScaleX(1.165f);
    splash->setScaleY(1.3f);

    scheduleOnce(&SplashScreen::OpenLevel, 1.5f);
    return true;
}

void SplashScreen::OpenLevel() { engine::Director::getInstance()->replaceScene(MainScreen::scene()); }

} // namespace littlepie
