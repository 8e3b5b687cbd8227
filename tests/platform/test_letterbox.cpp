// The game at 16:9 in a frame of any shape: as large as fits, centred, bars on the other axis; the
// headless frames show it as a window would.

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/Letterbox.h"
#include "platform/headless/HeadlessSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Letterbox, TheGameKeepsSixteenByNineInEveryFrame)
{
    struct Case {
        int frameWidth, frameHeight;
        platform::Viewport expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},   // 16:9 already: no bars
        {1024, 768, {0, 96, 1024, 576}},  // 4:3: bars above and below
        {800, 600, {0, 75, 800, 450}},
        {600, 800, {0, 231, 600, 338}},   // portrait
        {2000, 600, {466, 0, 1067, 600}}, // wider than 16:9: bars left and right
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight));
        const platform::Viewport v = platform::sixteenByNine(c.frameWidth, c.frameHeight);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

TEST(Letterbox, HeadlessFramesShowTheGameBetweenBars)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "littlepie-letterbox";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{600, 800}, std::pair{2000, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        platform::Options o;
        o.assets = LITTLEPIE_ASSETS_DIR;
        o.writable = dir.string();
        o.seed = 1;
        o.width = w;
        o.height = h;
        o.startScene = "MainScreen";
        platform::HeadlessSession s(o);
        s.launch();
        s.step(2);
        // The game draws 16:9 (so the play button is round), in the landscape design space.
        const platform::Viewport v = s.viewport();
        EXPECT_EQ(s.renderer().surfaceWidth(), v.width);
        EXPECT_EQ(s.renderer().surfaceHeight(), v.height);
        EXPECT_NEAR(double(v.width) / v.height, 16.0 / 9.0, 0.01);
        EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(1024.f, 768.f));

        // The frame: bars outside the viewport, the game's own pixels inside it.
        const std::vector<uint32_t> frame = s.framePixels();
        ASSERT_EQ(frame.size(), size_t(w) * size_t(h));
        const std::vector<uint32_t>& game = s.renderer().surfacePixels();
        int bars = 0, barPixels = 0, gameMismatches = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = frame[size_t(y) * size_t(w) + size_t(x)];
                if (v.contains(float(x), float(y))) {
                    gameMismatches += p != game[size_t(y - v.y) * size_t(v.width) + size_t(x - v.x)];
                } else {
                    ++barPixels;
                    bars += p == platform::kBarColour;
                }
            }
        EXPECT_GT(barPixels, 0);
        EXPECT_EQ(bars, barPixels);
        EXPECT_EQ(gameMismatches, 0);
    }
}

} // namespace
