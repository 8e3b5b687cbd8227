#include "platform/headless/HeadlessSession.h"
#include "platform/headless/ScriptCommand.h"

#include <gtest/gtest.h>

using platform::ScriptCommand;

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScriptError error;
        EXPECT_FALSE(platform::parseScript(c.text, "s.txt", error));
        EXPECT_EQ(error.message, c.message);
    }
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
