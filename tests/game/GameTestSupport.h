#pragma once

// Reading the running game's sprites the way a test looks at the screen (by the picture they show),
// and getting the game to where a test starts.

#include "app/Globals.h"
#include "engine/render/Texture.h"
#include "kitchen/steps/PlayArea_1.h"
#include "menus/MainScreen.h"
#include "platform/headless/HeadlessSession.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The running scene's layer (its first child), if any.
inline engine::Node* runningLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

inline std::string pictureOf(const engine::Node* node)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

// The first sprite under `root` (depth first, in child order) showing `picture`.
inline engine::Sprite* findSprite(engine::Node* root, const std::string& picture)
{
    for (engine::Node* child : root->getChildren()) {
        if (pictureOf(child) == picture) return static_cast<engine::Sprite*>(child);
        if (engine::Sprite* found = findSprite(child, picture)) return found;
    }
    return nullptr;
}

inline int count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

// A fresh start for a test: the switches (which live for the whole process) off, and an empty
// folder of its own under the system temp folder, named after the prefix and the test.
inline std::filesystem::path freshTestFolder(const std::string& prefix)
{
    littlepie::isSoundOnOff = false;
    littlepie::isMusicOnOff = false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The built game, writing into `writable`, seeded, on a surface of the given size.
inline platform::Options gameOptions(const std::filesystem::path& writable, int width = 1280, int height = 720)
{
    platform::Options o;
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = writable.string();
    o.seed = 1;
    o.width = width;
    o.height = height;
    return o;
}

// A cold launch, then the play button, as a child starts the egg step. `folder` (under the test
// temp folder) is the writable one. Ends with a fatal failure if the step does not open.
inline void launchIntoEggStep(std::unique_ptr<platform::HeadlessSession>& s, platform::Options o, const std::string& folder)
{
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = (std::filesystem::path(::testing::TempDir()) / folder).string();
    std::filesystem::create_directories(o.writable);
    // One session at a time: ending one resets the director the next one has set up.
    s.reset();
    s = std::make_unique<platform::HeadlessSession>(o);
    s->launch();
    for (int i = 0; i < 600 && !dynamic_cast<littlepie::MainScreen*>(runningLayer()); ++i) s->step();
    ASSERT_TRUE(dynamic_cast<littlepie::MainScreen*>(runningLayer())) << "no title screen";
    s->wait(0.5);
    s->useLayerCoords(true);
    s->tap(621.76f, 300.25f); // the play button
    for (int i = 0; i < 300 && !dynamic_cast<littlepie::PlayArea_1*>(runningLayer()); ++i) s->step();
    ASSERT_TRUE(dynamic_cast<littlepie::PlayArea_1*>(runningLayer())) << "the play button did not open the egg step";
}

} // namespace testsupport
