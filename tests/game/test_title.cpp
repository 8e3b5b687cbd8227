// The title screen, played headless: the play button, the title's voice, more apps and the back key.
#include "app/Globals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MainScreen.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::HeadlessSession;

// The title screen's sprites in the order it adds them.
enum Child { kBackground, kTable, kCharacter, kMoreApps, kPlay, kTitle };

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::freshTestFolder("littlepie-title-");
        s = std::make_unique<HeadlessSession>(testsupport::gameOptions(m_dir));
        s->launch();
        // Past the splash, and the play button is resting between its turns.
        s->wait(2.5);
        ASSERT_EQ(s->traceOf("scene").back(), "MainScreen");
        layer = dynamic_cast<littlepie::MainScreen*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getChildren().size(), 6u);
        // Taps are given in the layer's own units, at the sprites' centres.
        s->useLayerCoords(true);
    }
    void TearDown() override
    {
        s.reset();
        fs::remove_all(m_dir);
    }

    engine::Node* child(Child c) const { return layer->getChildren()[c]; }
    void tapOn(Child c)
    {
        engine::Vec2 p = child(c)->getPosition();
        s->tap(p.x, p.y);
    }
    // Details of the lines of `kind` written since `mark`.
    std::vector<std::string> since(size_t mark, const std::string& kind) const
    {
        std::vector<std::string> out;
        for (size_t i = mark; i < s->trace().size(); ++i) {
            const std::string& line = s->trace()[i];
            size_t k = line.find(' ') + 1;
            if (line.compare(k, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(k + kind.size() + 1));
        }
        return out;
    }
    std::vector<std::string> hostLogLines() const
    {
        std::vector<std::string> out;
        for (const std::string& line : s->traceOf("log"))
            if (line.rfind("HostServices", 0) == 0) out.push_back(line);
        return out;
    }

    fs::path m_dir;
    std::unique_ptr<HeadlessSession> s;
    littlepie::MainScreen* layer = nullptr;
};

TEST_F(TitleTest, SpritesShowWhereTheSqueezePutsThem)
{
    struct Case {
        Child child;
        float screenX, screenY;
    };
    // Screen x = 512 + (layer x - 512) * 0.75.
    for (const Case& c : {Case{kPlay, 594.32f, 300.25f}, Case{kMoreApps, 989.94f, 731.85f},
                          Case{kTitle, 203.32f, 532.67f}, Case{kTable, 266.56f, 152.f}}) {
        SCOPED_TRACE(c.child);
        engine::Vec2 screen = layer->convertToWorldSpace(child(c.child)->getPosition());
        EXPECT_NEAR(screen.x, c.screenX, 0.01f);
        // The title hops; only its x is fixed.
        if (c.child != kTitle) {
            EXPECT_NEAR(screen.y, c.screenY, 0.01f);
        }
    }
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(child(kBackground)->getScaleX(), 1.35f);
}

TEST_F(TitleTest, TwoQuickTapsOnPlayStartTheFirstStepOnce)
{
    size_t mark = s->trace().size();
    tapOn(kPlay);
    s->step(3);
    tapOn(kPlay);
    s->wait(0.9);
    EXPECT_EQ(since(mark, "scene"), std::vector<std::string>{});
    // The first tap took the screen's touches away, so no touch of it ends on the title screen.
    EXPECT_EQ(since(mark, "log"), std::vector<std::string>{});
    s->wait(0.2);
    EXPECT_EQ(since(mark, "scene"), std::vector<std::string>{"PlayArea_1"});
    std::vector<std::string> clicks;
    for (const std::string& e : since(mark, "effect"))
        if (e == "play click.mp3") clicks.push_back(e);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TitleTest, TitleTapsWhileItReactsAreIgnoredUntilItsVoiceIsOver)
{
    engine::Node* title = child(kTitle);
    size_t mark = s->trace().size();
    tapOn(kTitle);
    EXPECT_EQ(since(mark, "effect"), (std::vector<std::string>{"stopall", "play title.mp3"}));
    EXPECT_EQ(title->getOpacity(), 254);

    // Half-way through the squash, and again after it: nothing is played, nothing else reacts.
    for (double pause : {0.4, 0.6}) {
        s->wait(pause);
        mark = s->trace().size();
        tapOn(kTitle);
        EXPECT_TRUE(since(mark, "effect").empty());
        EXPECT_TRUE(since(mark, "host").empty());
        EXPECT_EQ(since(mark, "log").size(), 1u); // only the touch position
    }
    // The squash is over, back at full size, and the bounce waits for the voice to end.
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.f);
    EXPECT_EQ(title->numberOfRunningActions(), 0u);

    s->wait(0.8);
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_EQ(title->numberOfRunningActions(), 1u);
    mark = s->trace().size();
    tapOn(kTitle);
    EXPECT_EQ(since(mark, "effect"), (std::vector<std::string>{"stopall", "play title.mp3"}));
}

TEST_F(TitleTest, TheTitleComesBackToItsPlaceWhenTappedInMidHop)
{
    engine::Node* title = child(kTitle);
    // The bounce: 1 s shrinking, then 1.2 s of two hops, then 3 s still; the title screen started
    // 1.0 s before the fixture hands over. Tap it high in each hop, three passes running.
    s->wait(0.5 + 0.3);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_GT(title->getPositionY(), 532.67f + 30.f) << "not in mid-hop";
        tapOn(kTitle);
        s->wait(1.8);
        EXPECT_NEAR(title->getPositionY(), 532.67f, 0.01f);
        EXPECT_NEAR(title->getPositionX(), 100.43f, 0.01f);
        // title_sound restarted the bounce 1.8 s after the tap: the next hop peaks 1.3 s later.
        s->wait(1.3 - 1.0 / 60.0);
    }
}

TEST_F(TitleTest, SeveralMoreAppsTapsOpenThePageOnce)
{
    size_t mark = s->trace().size();
    for (int i = 0; i < 3; ++i) {
        tapOn(kMoreApps);
        s->wait(0.3);
    }
    EXPECT_EQ(since(mark, "effect"), (std::vector<std::string>(3, "play click.mp3")));
    s->wait(0.2); // 1.0 s after the first tap
    EXPECT_EQ(since(mark, "host"), std::vector<std::string>{"moreApps"});
    s->wait(1.5);
    EXPECT_EQ(since(mark, "host"), std::vector<std::string>{"moreApps"});
    EXPECT_EQ(hostLogLines(), std::vector<std::string>{"HostServices::MoreApps"});
    EXPECT_EQ(s->host().outstandingRefs(), 0);
    EXPECT_EQ(since(mark, "scene"), std::vector<std::string>{});

    // Each touch end writes where it was, in the layer's units.
    std::vector<std::string> logs = since(mark, "log");
    ASSERT_GE(logs.size(), 3u);
    float x = 0.f, y = 0.f;
    ASSERT_EQ(std::sscanf(logs.front().c_str(), "ccp(POSX*%f,POSY*%f)", &x, &y), 2) << logs.front();
    EXPECT_NEAR(x, 1149.25f, 0.02f);
    EXPECT_NEAR(y, 731.85f, 0.02f);
}

TEST_F(TitleTest, EveryBackKeyAsksForTheExitDialog)
{
    size_t mark = s->trace().size();
    for (int i = 0; i < 3; ++i) {
        s->back();
        s->step();
    }
    EXPECT_EQ(since(mark, "host"), (std::vector<std::string>(3, "showExitDialog")));
    std::vector<std::string> oneBack{"stopall", "play click.mp3"};
    std::vector<std::string> effects = since(mark, "effect");
    ASSERT_EQ(effects.size(), 6u);
    for (size_t i = 0; i < effects.size(); i += 2)
        EXPECT_EQ(std::vector<std::string>(effects.begin() + i, effects.begin() + i + 2), oneBack);
    EXPECT_EQ(hostLogLines(), (std::vector<std::string>(3, "HostServices::ExitPopUp")));
    EXPECT_EQ(since(mark, "scene"), std::vector<std::string>{});
}

TEST_F(TitleTest, AHostWithoutTheMethodMakesTheCallASilentNoOp)
{
    struct Case {
        const char* method;
        std::function<void()> act;
    };
    std::vector<Case> cases{
        {"moreApps", [this] { tapOn(kMoreApps); s->wait(1.1); }},
        {"showExitDialog", [this] { s->back(); s->step(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        s->host().removeMethod(c.method);
        size_t logsBefore = hostLogLines().size();
        size_t mark = s->trace().size();
        c.act();
        EXPECT_TRUE(since(mark, "host").empty());
        EXPECT_EQ(hostLogLines().size(), logsBefore);
        EXPECT_EQ(s->host().outstandingRefs(), 0);
        // The screen carries on: the click was heard, and the title screen stays.
        EXPECT_EQ(since(mark, "effect").back(), "play click.mp3");
        EXPECT_EQ(s->traceOf("scene").back(), "MainScreen");
    }
}

} // namespace
