// The built game on a damaged install and a failing disk, headless: files that are folders or
// pipes, missing pictures, a trace that cannot be written, a snapshot that cannot be saved, and a
// long run's trace kept out of memory.
#include "engine/audio/null/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/SettingPannel.h"
#include "platform/headless/HeadlessSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::HeadlessSession;

class DamagedInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(::testing::TempDir()) / ("littlepie-damaged-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "writable");
    }
    void TearDown() override
    {
        s.reset();
        fs::remove_all(m_dir);
    }
    // The built assets, each one linked into a folder of our own that the test then damages.
    fs::path copyOfAssets()
    {
        fs::path assets = m_dir / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(LITTLEPIE_ASSETS_DIR))
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        return assets;
    }
    void start(const fs::path& assets, const std::string& startScene = "")
    {
        platform::Options o;
        o.assets = assets.string();
        o.writable = (m_dir / "writable").string();
        o.seed = 1;
        o.startScene = startScene;
        s.reset();
        s = std::make_unique<HeadlessSession>(o);
        s->launch();
    }
    // Steps until the running scene's layer is `name`, at most `seconds`.
    bool reach(const std::string& name, double seconds)
    {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (scene && !scene->getChildren().empty() && scene->getChildren().front()->className() == name) return true;
            s->step();
        }
        return false;
    }
    std::vector<std::string> linesOf(const std::string& text) const
    {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        return out;
    }

    fs::path m_dir;
    std::unique_ptr<HeadlessSession> s;
};

} // namespace

TEST_F(DamagedInstallTest, FoldersPipesAndMissingPicturesLeaveTheGamePlayable)
{
    fs::path assets = copyOfAssets();
    for (const char* name : {"title.mp3", "play.png", "Main_bg.png"}) fs::remove(assets / name);
    fs::create_directory(assets / "title.mp3");
    ASSERT_EQ(::mkfifo((assets / "play.png").c_str(), 0600), 0);

    ::testing::internal::CaptureStderr();
    start(assets);
    bool title = reach("MainScreen", 3.0);
    s->wait(0.5);
    // The play button stands in transparent at its listed size, so the child can still press it.
    s->tap(594.32f, 300.25f);
    bool step = reach("PlayArea_1", 2.0);
    s->wait(1.0);
    std::vector<std::string> errors = linesOf(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(title) << "the title never came";
    EXPECT_TRUE(step) << "the play button cannot be pressed";
    // One line each, on standard error and in the trace.
    const std::vector<std::string> expected = {
        "sound: cannot read title.mp3 (a folder, not a file)",
        "texture: cannot load Main_bg.png (no such file); a transparent 1024 x 768 picture stands in",
        "texture: cannot load play.png (a named pipe, not a file); a transparent 200 x 200 picture stands in",
    };
    std::vector<std::string> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
    std::vector<std::string> logged = s->traceOf("log");
    for (const std::string& line : expected)
        EXPECT_EQ(std::count(logged.begin(), logged.end(), line), 1) << line;
}

TEST_F(DamagedInstallTest, AStreamedTraceIsNotKeptAndAFailedWriteIsReported)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    start(LITTLEPIE_ASSETS_DIR);
    s->keepTrace(false);
    s->setTraceStream(stream);
    s->wait(3.0);
    EXPECT_TRUE(s->trace().empty());
    EXPECT_TRUE(s->audio().lines().empty());
    EXPECT_EQ(s->traceError(), "");
    std::rewind(stream);
    std::string written;
    for (int c; (c = std::fgetc(stream)) != EOF;) written += char(c);
    std::fclose(stream);
    EXPECT_NE(written.find(" scene MainScreen\n"), std::string::npos);
    EXPECT_NE(written.find(" effect play title.mp3\n"), std::string::npos);

    // A full disk: the first failed line is remembered and nothing more is tried.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    start(LITTLEPIE_ASSETS_DIR);
    s->setTraceStream(full);
    s->wait(2.0);
    EXPECT_EQ(s->traceError(), "No space left on device");
    EXPECT_FALSE(s->trace().empty()) << "a test's own copy is kept by default";
    s.reset();
    std::fclose(full);
}

TEST_F(DamagedInstallTest, ASnapshotThatCannotBeWrittenRemovesTheOldOneSoNothingStaleIsShared)
{
    fs::path writable = m_dir / "writable";
    std::ofstream(writable / "Image_Save.png") << "an older snapshot";
    // The picture is written beside its name first; that name is taken by a folder.
    fs::create_directory(writable / ("Image_Save.png.tmp" + std::to_string(::getpid())));

    start(LITTLEPIE_ASSETS_DIR, "PlayArea_1");
    ASSERT_TRUE(reach("PlayArea_1", 1.0));
    littlepie::SettingPannel* panel = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren().front()->getChildren())
        if (auto* p = dynamic_cast<littlepie::SettingPannel*>(child)) panel = p;
    ASSERT_NE(panel, nullptr);
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildren().front());
    ASSERT_NE(menu, nullptr);
    auto tap = [&](int tag) {
        engine::Vec2 p = menu->convertToWorldSpace(menu->getChildByTag(tag)->getPosition());
        s->tap(p.x, p.y);
    };
    tap(littlepie::SettingPannel::kSettingsTag);
    s->wait(1.1);
    ASSERT_TRUE(panel->isPanelOpen());

    ::testing::internal::CaptureStderr();
    size_t mark = s->trace().size();
    tap(littlepie::SettingPannel::kShareTag);
    std::vector<std::string> errors = linesOf(::testing::internal::GetCapturedStderr());

    EXPECT_FALSE(fs::exists(writable / "Image_Save.png")) << "the older snapshot would be shared";
    const std::string line = "snapshot: cannot write " + (writable / "Image_Save.png").string() + "; no picture is kept to share";
    EXPECT_EQ(errors, std::vector<std::string>{line});
    std::vector<std::string> since(s->trace().begin() + long(mark), s->trace().end());
    auto has = [&](const std::string& what) {
        return std::any_of(since.begin(), since.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(has(" log " + line));
    // The share dialog is still asked for; its page says there is no picture.
    EXPECT_TRUE(has(" host ShowShareDailog"));
    EXPECT_FALSE(has(" file Image_Save.png"));
}
