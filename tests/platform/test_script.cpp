#include "platform/headless/HeadlessSession.h"
#include "platform/headless/ScriptCommand.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ScriptCommand;

namespace {
// Records the touch id of every touch a layer hears.
class TouchIdLayer : public engine::Layer {
public:
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<engine::Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { record("ended", t); }
    void record(const char* what, const std::vector<engine::Touch*>& t)
    {
        for (const engine::Touch* touch : t) events.push_back(std::string(what) + " " + std::to_string(touch->getId()));
    }
    std::vector<std::string> events;
};
} // namespace

TEST(ScriptTest, ParsesEveryCommandAndSkipsComments)
{
    const char* text = "# the egg step\n"
                       "wait 1.5\n"
                       "tap 594.3 300.25   # play\n"
                       "\n"
                       "coords layer\n"
                       "drag 830 169.26 534.05 243.19 0.8\n"
                       "down 1 2\nmove 3 4\nup 5 6\n"
                       "coords screen\n"
                       "back\nbackground\nforeground\n"
                       "shot overlay\n";
    platform::ScriptError error;
    auto commands = platform::parseScript(text, "egg.txt", error);
    ASSERT_TRUE(commands) << error.message;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Tap, K::CoordsLayer, K::Drag, K::Down, K::Move, K::Up, K::CoordsScreen, K::Back,
                                     K::Background, K::Foreground, K::Shot}));
    EXPECT_EQ((*commands)[3].numbers, (std::vector<double>{830, 169.26, 534.05, 243.19, 0.8}));
    EXPECT_EQ((*commands)[3].line, 6);
    EXPECT_EQ(commands->back().name, "overlay");
}

TEST(ScriptTest, BadLinesNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    std::vector<Case> cases = {
        {"wait 1\njump 3 4\n", "s.txt:2: unknown command 'jump'"},
        {"tap 1\n", "s.txt:1: 'tap' takes 2 number(s)"},
        {"tap 1 x\n", "s.txt:1: 'x' is not a number"},
        {"wait nan\n", "s.txt:1: 'nan' is not a number"},
        {"wait -1\n", "s.txt:1: a time may not be negative"},
        {"\n\nshot ../outside\n", "s.txt:3: a shot name may not contain '/'"},
        {"shot\n", "s.txt:1: 'shot' takes a name"},
        {"coords world\n", "s.txt:1: expected 'coords layer' or 'coords screen'"},
        {"drag 1 2 3 4\n", "s.txt:1: 'drag' takes 5 number(s)"},
        // Finger numbers: 1 to 10, on down, move and up only.
        {"down 1 2 0\n", "s.txt:1: '0' is not a finger (1 to 10)"},
        {"down 1 2 11\n", "s.txt:1: '11' is not a finger (1 to 10)"},
        {"down 1 2 two\n", "s.txt:1: 'two' is not a finger (1 to 10)"},
        {"down 1 2 1.5\n", "s.txt:1: '1.5' is not a finger (1 to 10)"},
        {"down 1 2 3 4\n", "s.txt:1: 'down' takes 2 number(s) and an optional finger"},
        {"tap 1 2 2\n", "s.txt:1: 'tap' takes 2 number(s)"},
        // Fingers are followed through the script.
        {"down 1 2 3\nwait 1\ndown 5 6 3\n", "s.txt:3: finger 3 is already down"},
        {"down 1 2\nmove 3 4 2\n", "s.txt:2: finger 2 is not down"},
        {"down 1 2 2\nup 1 2 2\nup 1 2 2\n", "s.txt:3: finger 2 is not down"},
        {"move 1 2\n", "s.txt:1: finger 1 is not down"},
        {"down 1 2\ntap 3 4\n", "s.txt:2: finger 1 is already down ('tap' uses finger 1)"},
        {"down 1 2 1\ndrag 1 2 3 4 1\n", "s.txt:2: finger 1 is already down ('drag' uses finger 1)"},
        // Times up to a day: more is a mistake, not three days of running or an overflowing frame count.
        {"wait 1e300\n", "s.txt:1: a time may be at most 86400 seconds (a day); got 1e+300"},
        {"wait 86400.5\n", "s.txt:1: a time may be at most 86400 seconds (a day); got 86400.5"},
        {"drag 1 2 3 4 1e8\n", "s.txt:1: a time may be at most 86400 seconds (a day); got 1e+08"},
        {"drag 1 2 3 4 4e7\n", "s.txt:1: a time may be at most 86400 seconds (a day); got 4e+07"},
        // A byte-order mark anywhere but the start is not one.
        {"wait 1\n\xEF\xBB\xBFwait 1\n", "s.txt:2: unknown command '\xEF\xBB\xBFwait'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptError error;
        EXPECT_FALSE(platform::parseScript(c.text, "s.txt", error));
        EXPECT_EQ(error.message, c.message);
    }
}

TEST(ScriptTest, AByteOrderMarkIsSkippedAndLongWordsAreCutInMessages)
{
    platform::ScriptError error;
    auto commands = platform::parseScript("\xEF\xBB\xBFwait 86400\ndrag 1 2 3 4 86400\n", "bom.txt", error);
    ASSERT_TRUE(commands) << error.message;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ(commands->front().kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(commands->front().numbers, std::vector<double>{86400});

    struct Case {
        std::string text;
        std::string message;
    };
    const std::string huge(5 << 20, 'x');
    // Cut at 40 bytes, never inside a character ("é" is two bytes: 39 x and a whole é would be 41).
    const std::string accented = std::string(39, 'x') + "\xC3\xA9" + std::string(100, 'x');
    for (const Case& c : {Case{huge + "\n", "s.txt:1: unknown command '" + std::string(40, 'x') + "... (5242880 bytes)'"},
                          Case{"tap 1 " + huge + "\n", "s.txt:1: '" + std::string(40, 'x') + "... (5242880 bytes)' is not a number"},
                          Case{accented + "\n", "s.txt:1: unknown command '" + std::string(39, 'x') + "... (141 bytes)'"}}) {
        EXPECT_FALSE(platform::parseScript(c.text, "s.txt", error));
        EXPECT_EQ(error.message, c.message);
    }
}

TEST(ScriptTest, FingerNumbersDefaultToOneAndEachIsFollowedOnItsOwn)
{
    // Two fingers down together, lifted in the other order; finger 1 down again after its up; a
    // finger may stay down when the script ends.
    const char* text = "down 100 100\n"
                       "down 200 200 2\n"
                       "move 210 210 2\n"
                       "up 110 110 1\n"
                       "down 120 120 1\n"
                       "up 220 220 2\n"
                       "up 130 130\n"
                       "tap 5 5\n"
                       "down 300 300 10\n";
    platform::ScriptError error;
    auto commands = platform::parseScript(text, "two.txt", error);
    ASSERT_TRUE(commands) << error.message;
    std::vector<int> fingers;
    for (const auto& c : *commands) fingers.push_back(c.finger);
    EXPECT_EQ(fingers, (std::vector<int>{1, 2, 2, 1, 1, 2, 1, 1, 10}));
    EXPECT_EQ((*commands)[2].numbers, (std::vector<double>{210, 210}));
}

TEST(HeadlessSessionTest, EachFingerIsItsOwnTouch)
{
    // Two fingers hold two buttons (each in its own menu, which claims the press) and lift in the
    // other order: both buttons fire. Were both fingers one touch, the second press would be lost
    // and its lift would end the first press away from its button, so that neither fired.
    platform::Options o;
    platform::HeadlessSession session(o);
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1024, 768);
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new TouchIdLayer();
    layer->init();
    layer->setTouchEnabled(true);
    layer->autorelease();
    scene->addChild(layer);
    std::vector<int> fired;
    for (int tag : {1, 2}) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create("none.png", "none.png", [&fired, tag](engine::Node*) { fired.push_back(tag); });
        item->setContentSize(engine::Size(80, 80));
        item->setPosition(tag == 1 ? -400.f : -300.f, 300.f); // about the window centre: (112, 684), (212, 684)
        layer->addChild(engine::Menu::create({item}));
    }
    director->runWithScene(scene);
    session.step();

    session.down(112, 684, 1);
    session.down(212, 684, 2);
    session.move(215, 690, 2);
    session.up(215, 690, 2);
    session.up(112, 684, 1);
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
    EXPECT_TRUE(layer->events.empty());

    // What a layer hears: finger 10 is touch 9; finger 1, and so a tap, is touch 0 (as the window's
    // mouse is).
    session.down(600, 300, 10);
    session.move(610, 300, 10);
    session.up(610, 300, 10);
    session.tap(600, 300);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 9", "moved 9", "ended 9", "began 0", "ended 0"}));
}

TEST(HeadlessSessionTest, ManyShortWaitsAddUpToWhatTheyAskFor)
{
    struct Case {
        const char* name;
        std::vector<double> waits;
        int frames;
    };
    std::vector<Case> cases = {
        {"four waits of 25 ms", {0.025, 0.025, 0.025, 0.025}, 6},
        {"ten waits of 5 ms", std::vector<double>(10, 0.005), 3},
        {"one and a half seconds", {1.5}, 90},
        {"a negative wait is none", {-1.0, 0.1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Options o;
        platform::HeadlessSession s(o);
        for (double w : c.waits) s.wait(w);
        EXPECT_NEAR(s.time(), c.frames / 60.0, 1e-9);
    }
}
