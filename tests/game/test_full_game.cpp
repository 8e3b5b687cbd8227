// The whole game from a cold launch to the meal, played the way the hint hand shows it: every step
// finished and left by its next button, then the pie eaten and the drink drunk.

#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::TraceEvent;

TEST(FullGame, FromLaunchToTheMealFollowingTheHand)
{
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(testsupport::playScript("full_playthrough.txt", "littlepie-full-game", lines));
    const std::vector<TraceEvent> events = testsupport::traceEvents(lines);
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "littlepie-full-game";

    // Each step is finished (its reward sounds) before its next button opens the following one.
    std::vector<std::string> scenes;
    int rewardsInStep = 0;
    for (const TraceEvent& e : events) {
        if (e.kind == "scene") {
            if (scenes.size() >= 3) {
                EXPECT_GT(rewardsInStep, 0) << scenes.back() << " was left before it was finished";
            }
            scenes.push_back(e.details);
            rewardsInStep = 0;
        } else if (e.line() == "effect play done.mp3") {
            ++rewardsInStep;
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainScreen", "PlayArea_1", "PlayArea_2", "PlayArea_3",
                                                "PlayArea_5", "PlayArea_6", "PlayArea_7"}));

    // The meal: eight things laid on the table, bites out of the pie, the drink drunk.
    auto since = std::find_if(events.begin(), events.end(), [](const TraceEvent& e) { return e.line() == "scene PlayArea_7"; });
    ASSERT_NE(since, events.end());
    auto count = [&](const std::string& line) {
        return std::count_if(since, events.end(), [&](const TraceEvent& e) { return e.line() == line; });
    };
    EXPECT_EQ(count("effect play selection .mp3"), 8);
    EXPECT_GE(count("effect play bite.mp3"), 3);
    EXPECT_EQ(count("effect play pouring.mp3 loop"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "full_playthrough_meal.png"));
}

} // namespace
