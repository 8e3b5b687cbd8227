// The settings panel when the host offers no sharing (classroom mode): the share button neither
// fans out nor answers, so no snapshot is written and the host is never asked. Played headless.
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "host/HostServices.h"
#include "menus/SettingPannel.h"
#include "platform/headless/HeadlessSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using littlepie::HostServices;
using littlepie::SettingPannel;

// Reaches the panel's protected tags.
struct PanelTags : SettingPannel {
    static constexpr int settings = kSettingsTag;
    static constexpr int share = kShareTag;
};

class ClassroomPanelTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        session.reset();
        HostServices::setShareAvailable(true);
        fs::remove_all(writable);
    }

    // The first cooking step straight in, its panel fanned out.
    void openPanelInFirstStep(bool shareAvailable)
    {
        HostServices::setShareAvailable(shareAvailable);
        writable = fs::temp_directory_path() / ("littlepie-classroom-" + std::to_string(::getpid()));
        fs::remove_all(writable);
        fs::create_directories(writable);
        platform::Options o;
        o.headless = true;
        o.assets = LITTLEPIE_ASSETS_DIR;
        o.writable = writable.string();
        o.seed = 1;
        o.startScene = "PlayArea_1";
        session.reset();
        session = std::make_unique<platform::HeadlessSession>(o);
        session->launch();
        session->wait(1.0);
        engine::Node* step = engine::Director::getInstance()->getRunningScene()->getChildren().front();
        for (engine::Node* child : step->getChildren())
            if (auto* panel = dynamic_cast<SettingPannel*>(child)) menu = dynamic_cast<engine::Menu*>(panel->getChildren().front());
        ASSERT_NE(menu, nullptr);
        tap(PanelTags::settings);
        session->wait(1.1);
    }
    engine::MenuItemImage* item(int tag) const { return dynamic_cast<engine::MenuItemImage*>(menu->getChildByTag(tag)); }
    engine::Vec2 onScreen(int tag) const { return menu->convertToWorldSpace(item(tag)->getPosition()); }
    void tap(int tag) { tapAt(onScreen(tag)); }
    void tapAt(engine::Vec2 p) { session->tap(p.x, p.y); }
    size_t count(const std::string& line) const
    {
        const auto& trace = session->trace();
        return size_t(std::count_if(trace.begin(), trace.end(), [&](const std::string& l) { return l.substr(l.find(' ') + 1) == line; }));
    }

    fs::path writable;
    std::unique_ptr<platform::HeadlessSession> session;
    engine::Menu* menu = nullptr;
};

TEST_F(ClassroomPanelTest, WithoutSharingTheShareButtonStaysHiddenAndSilent)
{
    // Where the share button sits once fanned out, when there is one; and what a tap there does.
    ASSERT_NO_FATAL_FAILURE(openPanelInFirstStep(true));
    ASSERT_TRUE(item(PanelTags::share)->isVisible());
    const engine::Vec2 sharePlace = onScreen(PanelTags::share);
    tapAt(sharePlace);
    session->wait(0.5);
    EXPECT_EQ(count("host ShowShareDailog"), 1u);
    EXPECT_TRUE(fs::exists(writable / "Image_Save.png"));

    ASSERT_NO_FATAL_FAILURE(openPanelInFirstStep(false));
    EXPECT_FALSE(item(PanelTags::share)->isVisible());
    EXPECT_FALSE(item(PanelTags::share)->isEnabled());
    tapAt(sharePlace);
    session->wait(0.5);
    EXPECT_EQ(count("host ShowShareDailog"), 0u);
    EXPECT_EQ(count("file Image_Save.png"), 0u);
    EXPECT_FALSE(fs::exists(writable / "Image_Save.png"));

    // Closed and opened again: still no share button, and the panel still opens and closes.
    tap(PanelTags::settings);
    session->wait(1.1);
    tap(PanelTags::settings);
    session->wait(1.1);
    EXPECT_FALSE(item(PanelTags::share)->isVisible());
    EXPECT_EQ(count("host ShowShareDailog"), 0u);
}

} // namespace
