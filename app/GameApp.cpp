#include "app/GameApp.h"

#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "app/SceneDirectory.h"
#include "engine/scene/Scene.h"
#include "kitchen/KitchenSteps.h"

namespace littlepie {

namespace {
std::string g_startScene;
} // namespace

void GameApp::setStartScene(const std::string& name)
{
    g_startScene = name;
}

const std::string& GameApp::startScene()
{
    return g_startScene;
}

bool GameApp::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();

    // The host has already given the director its surface; the design space follows its
    // orientation and is stretched over it, each axis on its own.
    engine::Size win = director->getWinSize();
    float designWidth = win.width < win.height ? 768.f : 1024.f;
    float designHeight = win.width > win.height ? 768.f : 1024.f;
    director->setDesignResolutionSize(designWidth, designHeight);

    isIphone5 = true;
    iphon_pos = 170;

    if (engine::AudioEngine* audio = director->getAudio()) {
        audio->playBackgroundMusic("BG.mp3", true);
        audio->setBackgroundMusicVolume(0.2f);
    }

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* first = g_startScene.empty() ? nullptr : makeSceneNamed(g_startScene);
    // While the splash shows, the title and the first step (where its play button leads) decode.
    if (!first)
        director->getTextureCache().prepareScenes({"SplashScreen", "MainScreen", kitchenSteps().front().name});
    director->runWithScene(first ? first : makeSceneNamed("SplashScreen"));
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    if (engine::AudioEngine* audio = director->getAudio()) {
        audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
}

void GameApp::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    if (engine::AudioEngine* audio = director->getAudio()) {
        audio->resumeBackgroundMusic();
        audio->resumeAllEffects();
    }
}

} // namespace littlepie
