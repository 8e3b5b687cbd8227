// Start-up, the splash screen, pause and resume, and a lost rendering context, played headless.
#include "app/Globals.h"
#include "engine/core/NotificationCenter.h"
#include "engine/audio/null/RecordingAudio.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/SettingPannel.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::HeadlessSession;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::freshTestFolder("littlepie-startup-");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    platform::Options options(int width = 1280, int height = 720) const
    {
        return testsupport::gameOptions(m_dir, width, height);
    }

    fs::path m_dir;
};

// Details of the trace lines after `mark`, as "kind details".
std::vector<std::string> traceFrom(const HeadlessSession& s, size_t mark)
{
    std::vector<std::string> out;
    for (size_t i = mark; i < s.trace().size(); ++i) {
        const std::string& line = s.trace()[i];
        out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

engine::Node* runningLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

TEST_F(StartupTest, LaunchSetsTheScreenStartsTheMusicAndShowsTheSplash)
{
    HeadlessSession s(options());
    s.launch();

    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(1024.f, 768.f));
    EXPECT_EQ(director->getWinSize(), engine::Size(1024.f, 768.f));
    EXPECT_FLOAT_EQ(POSX, 1.f);
    EXPECT_FLOAT_EQ(POSY, 1.f);
    EXPECT_TRUE(littlepie::isIphone5);
    EXPECT_EQ(littlepie::iphon_pos, 170);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());

    // Music first, then the splash; nothing else is played or changed at launch.
    std::vector<std::string> expected{"music play BG.mp3 loop", "music volume 0.2", "scene SplashScreen"};
    EXPECT_EQ(traceFrom(s, 0), expected);
    EXPECT_EQ(s.audio().musicFile(), "BG.mp3");
    EXPECT_FLOAT_EQ(s.audio().backgroundMusicVolume(), 0.2f);

    // The splash was built after the design resolution: its picture sits at the design centre.
    auto* layer = runningLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->getChildren().empty());
    engine::Node* splash = layer->getChildren().front();
    EXPECT_EQ(splash->getPosition(), engine::Vec2(512.f, 384.f));
    EXPECT_FLOAT_EQ(splash->getScaleX(), 1.165f);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 1.3f);
}

TEST_F(StartupTest, SurfaceOrientationChoosesTheDesignSpace)
{
    struct Case {
        int width, height;
        engine::Size design;
    };
    for (const Case& c : {Case{1280, 720, {1024.f, 768.f}}, Case{720, 1280, {768.f, 1024.f}},
                          Case{2048, 1536, {1024.f, 768.f}}, Case{1536, 2048, {768.f, 1024.f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Fed the surface as it is: platforms show the game at 16:9, but a phone's surface may come
        // in either orientation.
        platform::Options o = options(c.width, c.height);
        o.wholeFrame = true;
        HeadlessSession s(o);
        s.launch();
        EXPECT_EQ(engine::Director::getInstance()->getWinSize(), c.design);
        EXPECT_FLOAT_EQ(POSX, 1.f);
        EXPECT_FLOAT_EQ(POSY, 1.f);
        s.wait(1.6);
        EXPECT_EQ(s.traceOf("scene"), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
    }
}

TEST_F(StartupTest, SplashGivesWayAfterOneAndAHalfSecondsOfRunningTime)
{
    struct Case {
        const char* name;
        double before;    // running time before the app leaves
        double away;      // time spent in the background (0: never leaves)
    };
    for (const Case& c : {Case{"stays in front", 0.0, 0.0}, Case{"leaves during the splash", 0.5, 10.0}}) {
        SCOPED_TRACE(c.name);
        HeadlessSession s(options());
        s.launch();
        s.wait(c.before);
        if (c.away > 0.0) {
            s.background();
            s.wait(c.away);
            s.foreground();
        }
        // Taps and the back key are not for the splash.
        s.tap(512.f, 384.f);
        s.back();
        s.wait(1.4 - c.before);
        EXPECT_EQ(s.traceOf("scene"), std::vector<std::string>{"SplashScreen"});
        s.wait(0.1);
        EXPECT_EQ(s.traceOf("scene"), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
        EXPECT_TRUE(s.traceOf("host").empty());
        EXPECT_TRUE(s.traceOf("log").empty());
    }
}

TEST_F(StartupTest, BackgroundPausesEverythingAndForegroundResumesIt)
{
    struct Case {
        const char* name;
        bool musicSwitchedOff; // in a settings panel before the app leaves
        float volume;          // the music volume before leaving and after coming back
    };
    for (const Case& c : {Case{"music on", false, 0.2f}, Case{"music muted", true, 0.f}}) {
        SCOPED_TRACE(c.name);
        littlepie::isMusicOnOff = false;
        HeadlessSession s(options());
        s.launch();
        s.wait(1.6);
        ASSERT_EQ(s.traceOf("scene").back(), "MainScreen");
        // A cooking step's panel applies the switch when it is built.
        littlepie::isMusicOnOff = c.musicSwitchedOff;
        ASSERT_NE(littlepie::SettingPannel::create(), nullptr);
        ASSERT_FLOAT_EQ(s.audio().backgroundMusicVolume(), c.volume);
        // The spoken title is still sounding.
        ASSERT_FALSE(s.audio().playing().empty());

        size_t mark = s.trace().size();
        s.background();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        EXPECT_TRUE(s.audio().isMusicPaused());
        std::vector<std::string> paused{"music pause", "effect pauseall"};
        EXPECT_EQ(traceFrom(s, mark), paused);
        for (const auto& [id, effect] : s.audio().playing()) EXPECT_TRUE(effect.paused) << effect.file;

        // While away no time passes for the game.
        double frames = engine::Director::getInstance()->getTotalFrames();
        s.wait(3.0);
        EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);

        // The music comes back at the volume last set: no volume of its own on resuming.
        mark = s.trace().size();
        s.foreground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
        EXPECT_FALSE(s.audio().isMusicPaused());
        std::vector<std::string> resumed{"music resume", "effect resumeall"};
        EXPECT_EQ(traceFrom(s, mark), resumed);
        EXPECT_FLOAT_EQ(s.audio().backgroundMusicVolume(), c.volume);
        for (const auto& [id, effect] : s.audio().playing()) EXPECT_FALSE(effect.paused) << effect.file;
    }
    littlepie::isMusicOnOff = false;
}

TEST_F(StartupTest, ALostContextReloadsTexturesWithoutRebuildingTheScene)
{
    HeadlessSession s(options());
    s.launch();
    s.wait(1.6);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(s.traceOf("scene").back(), "MainScreen");

    // What the lost context held is gone: wipe a loaded picture.
    engine::Texture* bg = engine::Director::getInstance()->getTextureCache().textureForKey("Main_bg.png");
    ASSERT_NE(bg, nullptr);
    ASSERT_FALSE(bg->isEmpty());
    std::vector<uint32_t> original = bg->pixels();
    std::fill(bg->mutablePixels().begin(), bg->mutablePixels().end(), 0u);

    int posted = 0;
    int handle = engine::NotificationCenter::getInstance().addObserver("event_come_to_foreground", [&] { ++posted; });
    size_t mark = s.trace().size();
    s.recreateSurface(1920, 1080);
    engine::NotificationCenter::getInstance().removeObserver(handle);

    EXPECT_EQ(posted, 1);
    EXPECT_EQ(bg->pixels(), original);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(1920.f, 1080.f));
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(1024.f, 768.f));
    // No launch again: no music restart, no new scene, no volume change.
    EXPECT_TRUE(traceFrom(s, mark).empty());

    // And the game goes on drawing the same title screen.
    s.wait(0.5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}

} // namespace
