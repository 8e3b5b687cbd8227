// The settings panel of the first cooking step, played headless: fanning out, the sound switches,
// going back to the title and sharing a snapshot.
#include "app/Globals.h"
#include "engine/audio/null/RecordingAudio.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MainScreen.h"
#include "menus/SettingPannel.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using littlepie::SettingPannel;
using platform::HeadlessSession;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector rather
// than an error, so the caller has to check what it gets.
std::vector<uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own folder and drives one headless session through it. A test takes a mark,
// the trace's size before an action, and later asks what was traced since. The helpers that assert
// return only from themselves on failure, so calls to them are wrapped in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::freshTestFolder("littlepie-panel-");
        // One level below the test's folder, so a test can put other writable places beside it and
        // TearDown still removes them all.
        m_writable = m_dir / "writable";
        fs::create_directories(m_writable);
    }
    void TearDown() override
    {
        // The session ends first, so its writable folder is not deleted under a running game.
        s.reset();
        fs::remove_all(m_dir);
    }

    // Launches the game and plays into the first cooking step; the surface matches the design
    // space, so frames and snapshots line up pixel for pixel.
    void startFirstStep(const fs::path& writable)
    {
        platform::Options o = testsupport::gameOptions(writable, 1024, 768);
        // One session at a time: a session's end resets the director.
        s.reset();
        // The reset above cannot be left to this assignment: make_unique builds the new session
        // before the old one is destroyed, and the old one's end would then reset the director the
        // new one is using.
        s = std::make_unique<HeadlessSession>(o);
        s->launch();
        s->wait(2.5);
        s->tap(594.32f, 300.25f); // the play button
        s->wait(1.2);
        ASSERT_EQ(s->traceOf("scene").back(), "PlayArea_1");
        findPanel();
    }
    void findPanel()
    {
        // Cleared first, so that a step without a panel fails the check below instead of keeping a
        // pointer into an earlier scene. During a fade the running scene is the transition, so
        // this is to be called only after the fade has ended.
        panel = nullptr;
        engine::Node* step = engine::Director::getInstance()->getRunningScene()->getChildren().front();
        for (engine::Node* child : step->getChildren())
            if (auto* p = dynamic_cast<SettingPannel*>(child)) panel = p;
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->getChildren().size(), 1u);
        menu = dynamic_cast<engine::Menu*>(panel->getChildren().front());
        ASSERT_NE(menu, nullptr);
    }

    engine::Node* item(int tag) const { return menu->getChildByTag(tag); }
    // Where the player sees a button (screen design units).
    engine::Vec2 onScreen(int tag) const { return menu->convertToWorldSpace(item(tag)->getPosition()); }
    // The position is worked out at the moment of the tap, so a button in flight is hit where it
    // is now, not where it will land.
    void tapItem(int tag)
    {
        engine::Vec2 p = onScreen(tag);
        s->tap(p.x, p.y);
    }
    void openPanel()
    {
        tapItem(SettingPannel::kSettingsTag);
        // The panel counts as open from the tap on, while the buttons still fly, so the check
        // below does not prove that they have landed. This wait does: at 0.85 s taps are still
        // ignored, and about 1.05 s after the tap every button is in place.
        s->wait(1.1);
        ASSERT_TRUE(panel->isPanelOpen());
    }
    // Trace lines since `mark` as "kind details".
    std::vector<std::string> since(size_t mark) const
    {
        std::vector<std::string> out;
        for (size_t i = mark; i < s->trace().size(); ++i) {
            const std::string& line = s->trace()[i];
            // Cuts off the line's first word and the space after it. A line without a space is
            // kept whole, because npos + 1 wraps round to 0.
            out.push_back(line.substr(line.find(' ') + 1));
        }
        return out;
    }
    // Only the lines the panel's own sounds make: clicks, stopping all effects, volumes.
    std::vector<std::string> panelSoundsSince(size_t mark) const
    {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the line. The order of the trace is
        // kept, so comparing the whole list catches a missing, an extra or a misplaced sound.
        for (const std::string& line : since(mark))
            if (line == "effect play click.mp3" || line == "effect stopall" || line.rfind("effect volume ", 0) == 0 ||
                line.rfind("music volume ", 0) == 0)
                out.push_back(line);
        return out;
    }
    size_t countSince(size_t mark, const std::string& line) const
    {
        auto lines = since(mark);
        // Counts lines equal to the whole text, not lines that merely contain it.
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    // The picture a button shows (its idle and pressed pictures are the same).
    std::string pictureOf(int tag) const
    {
        std::string name;
        for (engine::Node* child : item(tag)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                std::string n = sprite->getTexture() ? sprite->getTexture()->name() : "";
                // Two different pictures give a text that equals no file name, so the comparison
                // fails and its message names both.
                if (!name.empty() && n != name) return "mixed " + name + " " + n;
                name = n;
            }
        return name;
    }

    fs::path m_dir;
    fs::path m_writable;
    std::unique_ptr<HeadlessSession> s;
    // Both point into the running scene and own nothing. They go stale when the step is left or
    // the session ends, and findPanel must then set them again.
    SettingPannel* panel = nullptr;
    engine::Menu* menu = nullptr;
};

TEST_F(SettingsPanelTest, ButtonsFanOutAndTapsWhileTheyFlyAreIgnored)
{
    ASSERT_NO_FATAL_FAILURE(startFirstStep(m_writable));
    engine::Vec2 corner = onScreen(SettingPannel::kSettingsTag);
    EXPECT_NEAR(corner.x, 39.5f, 0.01f);
    EXPECT_NEAR(corner.y, 714.f, 0.01f);
    for (int tag : {SettingPannel::kLevelTag, SettingPannel::kVolumeTag, SettingPannel::kShareTag, SettingPannel::kMusicTag})
        EXPECT_FALSE(item(tag)->isVisible()) << tag;

    size_t mark = s->trace().size();
    tapItem(SettingPannel::kSettingsTag);
    EXPECT_EQ(countSince(mark, "effect play click.mp3"), 1u);

    // Still flying: neither the settings button nor the share button (already in place at 0.85 s,
    // while the level button still hops) reacts, not even with a click.
    mark = s->trace().size();
    // 0.3 s here and 0.55 s below put the second tap at about 0.85 s after the opening one.
    s->wait(0.3);
    tapItem(SettingPannel::kSettingsTag);
    s->wait(0.55);
    tapItem(SettingPannel::kShareTag);
    EXPECT_EQ(countSince(mark, "effect play click.mp3"), 0u);
    // No snapshot and no call to the host: the share button did nothing at all, rather than just
    // leaving out its click.
    EXPECT_TRUE(s->traceOf("file").empty());
    EXPECT_TRUE(s->traceOf("host").empty());
    // Had the settings button taken the tap at 0.3 s, the panel would be closed by now.
    EXPECT_TRUE(panel->isPanelOpen());

    s->wait(0.2);
    struct Landing {
        int tag;
        float offset; // design units right of the settings button
    };
    // The buttons stand 88 units apart in the menu's own space, and the screen shows that at 0.75.
    // The level button is thus 66 units right of the corner, at x = 105.5, and the share button
    // 264 units, at x = 303.5.
    for (const Landing& l : {Landing{SettingPannel::kLevelTag, 88.f}, Landing{SettingPannel::kVolumeTag, 176.f},
                             Landing{SettingPannel::kMusicTag, 264.f}, Landing{SettingPannel::kShareTag, 352.f}}) {
        SCOPED_TRACE(l.tag);
        EXPECT_TRUE(item(l.tag)->isVisible());
        EXPECT_NEAR(onScreen(l.tag).x, corner.x + l.offset * 0.75f, 0.01f);
        EXPECT_NEAR(onScreen(l.tag).y, corner.y, 0.01f);
    }

    // Closing: taps are ignored again until the level button has hopped home.
    mark = s->trace().size();
    tapItem(SettingPannel::kSettingsTag);
    // The state changes with the tap, not when the buttons are home. A second tap that got through
    // at 0.5 s would therefore open the panel again and add a second click.
    EXPECT_FALSE(panel->isPanelOpen());
    s->wait(0.5);
    tapItem(SettingPannel::kSettingsTag);
    EXPECT_EQ(countSince(mark, "effect play click.mp3"), 1u);
    EXPECT_FALSE(panel->isPanelOpen());
    s->wait(0.6);
    for (int tag : {SettingPannel::kLevelTag, SettingPannel::kVolumeTag, SettingPannel::kShareTag, SettingPannel::kMusicTag})
        EXPECT_FALSE(item(tag)->isVisible()) << tag;
    // The level button has to end its way home at this scale, ready for the next opening.
    EXPECT_FLOAT_EQ(item(SettingPannel::kLevelTag)->getScaleX(), 0.8f);
    // With all the buttons home, the settings button has to answer again: ignoring taps must end
    // with the closing flight too.
    mark = s->trace().size();
    tapItem(SettingPannel::kSettingsTag);
    EXPECT_EQ(countSince(mark, "effect play click.mp3"), 1u);
    EXPECT_TRUE(panel->isPanelOpen());
}

TEST_F(SettingsPanelTest, SwitchesApplyTheirVolumeAfterTheClick)
{
    struct Case {
        const char* name;
        int tag;
        // True means switched off: the first tap sets the flag and brings the volume to 0.
        bool* flag;
        const char* volumeLine; // the trace line's prefix for this channel's volume
        const char* onPicture;
        const char* offPicture;
        const char* audibleVolume;
    };
    // The two channels differ in how loud "on" is: effects return to 1, music to 0.2.
    for (const Case& c : {Case{"sound", SettingPannel::kVolumeTag, &littlepie::isSoundOnOff, "effect volume ",
                               "Volume_on.png", "Volume_off.png", "1"},
                          Case{"music", SettingPannel::kMusicTag, &littlepie::isMusicOnOff, "music volume ",
                               "Music_on.png", "Music_off.png", "0.2"}}) {
        SCOPED_TRACE(c.name);
        // The flags are globals and do not belong to the session, so both are set before the
        // launch to start each case with sound and music on.
        littlepie::isSoundOnOff = false;
        littlepie::isMusicOnOff = false;
        ASSERT_NO_FATAL_FAILURE(startFirstStep(m_writable));
        ASSERT_NO_FATAL_FAILURE(openPanel());
        EXPECT_EQ(pictureOf(c.tag), c.onPicture);

        size_t mark = s->trace().size();
        tapItem(c.tag);
        // The click has to come before the volume line. In the other order, switching the sound
        // off would silence its own click.
        EXPECT_EQ(panelSoundsSince(mark), (std::vector<std::string>{"effect play click.mp3", std::string(c.volumeLine) + "0"}));
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(pictureOf(c.tag), c.offPicture);

        s->wait(0.5);
        mark = s->trace().size();
        tapItem(c.tag);
        EXPECT_EQ(panelSoundsSince(mark), (std::vector<std::string>{"effect play click.mp3", std::string(c.volumeLine) + c.audibleVolume}));
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(pictureOf(c.tag), c.onPicture);
        // Only the volume changes: the music keeps playing where it was.
        EXPECT_EQ(s->audio().musicFile(), "BG.mp3");
        EXPECT_FALSE(s->audio().isMusicPaused());
        // Any other music line, such as a stop, a pause or a second track, fails here. The count
        // below, taken from the start of the trace, shows that BG.mp3 was not started again
        // either.
        for (const std::string& line : s->traceOf("music")) EXPECT_TRUE(line.rfind("volume ", 0) == 0 || line == "play BG.mp3 loop") << line;
        EXPECT_EQ(countSince(0, "music play BG.mp3 loop"), 1u);
    }
}

TEST_F(SettingsPanelTest, MutedSwitchesCarryIntoTheNextStepsPanel)
{
    ASSERT_NO_FATAL_FAILURE(startFirstStep(m_writable));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    tapItem(SettingPannel::kVolumeTag);
    tapItem(SettingPannel::kMusicTag);

    // The level button leads back to the title through a fade.
    size_t mark = s->trace().size();
    tapItem(SettingPannel::kLevelTag);
    // Leaving stops all effects, which cuts the button's own click. The second click comes after
    // the stop and so is not cut by it.
    EXPECT_EQ(panelSoundsSince(mark), (std::vector<std::string>{"effect play click.mp3", "effect stopall", "effect play click.mp3"}));
    auto* director = engine::Director::getInstance();
    s->wait(0.5);
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    s->wait(0.5);
    // One frame beyond the full second, so that the transition has handed over to the title scene.
    s->step();
    EXPECT_FALSE(director->getRunningScene()->isTransition());
    ASSERT_FALSE(director->getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<littlepie::MainScreen*>(director->getRunningScene()->getChildren().front()), nullptr);
    EXPECT_EQ(s->traceOf("scene").back(), "MainScreen");
    auto scenes = s->traceOf("scene");
    // Once at the launch and once for the way back, so the button opened the title a single time.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "MainScreen"), 2);

    // Taken once the title is up, so the volume lines counted below cannot be those of the taps in
    // the old panel.
    mark = s->trace().size();
    s->wait(1.0);
    s->tap(594.32f, 300.25f);
    s->wait(1.2);
    ASSERT_EQ(s->traceOf("scene").back(), "PlayArea_1");
    // The old step's panel and menu are gone with its scene, so the pointers are looked up anew
    // before any button is read.
    ASSERT_NO_FATAL_FAILURE(findPanel());
    // Nobody has touched the new panel, so these lines come from the game applying the kept flags
    // by itself, once for each channel.
    EXPECT_EQ(countSince(mark, "effect volume 0"), 1u);
    EXPECT_EQ(countSince(mark, "music volume 0"), 1u);
    EXPECT_FLOAT_EQ(s->audio().effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(s->audio().backgroundMusicVolume(), 0.f);
    EXPECT_EQ(pictureOf(SettingPannel::kVolumeTag), "Volume_off.png");
    EXPECT_EQ(pictureOf(SettingPannel::kMusicTag), "Music_off.png");
    // A new panel starts closed.
    EXPECT_FALSE(panel->isPanelOpen());
    EXPECT_FALSE(item(SettingPannel::kLevelTag)->isVisible());
}

// The frame's pixels as they would be drawn now, optionally without the panel's buttons.
std::vector<uint32_t> frameNow(engine::Menu* menu, bool withMenu)
{
    auto* director = engine::Director::getInstance();
    menu->setVisible(withMenu);
    director->drawScene();
    // The menu is left visible whatever was asked for, so later taps and frames find the buttons
    // as before.
    menu->setVisible(true);
    return director->getRenderer()->surfacePixels();
}

int channelDifference(uint32_t a, uint32_t b)
{
    // The largest difference among the three lower bytes; the top byte, alpha, is left out. For
    // 0xFF102030 and 0x00102533 the differences are 3, 5 and 0, so the result is 5. The casts to
    // int keep a negative difference from wrapping round before abs.
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

TEST_F(SettingsPanelTest, TheSnapshotIsWrittenFirstAndShowsTheKitchenWithoutButtons)
{
    ASSERT_NO_FATAL_FAILURE(startFirstStep(m_writable));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    size_t mark = s->trace().size();
    tapItem(SettingPannel::kShareTag);
    // Both frames are drawn right after the tap, with no step of the session in between, so that
    // they show the kitchen of the snapshot.
    std::vector<uint32_t> without = frameNow(menu, false);
    std::vector<uint32_t> with = frameNow(menu, true);

    auto lines = since(mark);
    auto file = std::find(lines.begin(), lines.end(), "file Image_Save.png");
    auto host = std::find(lines.begin(), lines.end(), "host ShowShareDailog");
    ASSERT_NE(file, lines.end());
    ASSERT_NE(host, lines.end());
    // The picture has to be on disk before the host is asked, since the share page reads it from
    // there.
    EXPECT_LT(file - lines.begin(), host - lines.begin());
    EXPECT_EQ(countSince(mark, "log HostServices::ShowShareDailog"), 1u);

    std::vector<uint8_t> png = readBytes(m_writable / "Image_Save.png");
    auto image = engine::PngCodec::decode(png.data(), png.size());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1024);
    ASSERT_EQ(image->height, 768);
    // With equal sizes one index addresses the same pixel in the snapshot and in both frames.
    ASSERT_EQ(without.size(), image->pixels.size());

    // The strip the five buttons stand in (screen x 0..340, y 680..750; rows counted from the top).
    int likeKitchen = 0, likeButtons = 0, total = 0;
    // Design y runs upwards and rows run downwards, so y 750 is row 18 and y 680 is row 88. The
    // strip is 70 rows of 340 pixels, 23800 in all.
    for (int row = 768 - 750; row < 768 - 680; ++row)
        for (int x = 0; x < 340; ++x) {
            size_t i = size_t(row) * 1024 + size_t(x);
            ++total;
            if (channelDifference(image->pixels[i], without[i]) <= 2) ++likeKitchen;
            if (channelDifference(with[i], without[i]) > 2) ++likeButtons;
        }
    // The buttons do show on screen there, and the snapshot has the kitchen instead.
    EXPECT_GT(likeButtons, total / 10);
    // Of the 23800 pixels at most 23 may differ from the bare kitchen, while more than 2380 have
    // to change when the buttons are drawn. The second condition keeps the first from passing on a
    // strip where no button stands.
    EXPECT_GE(likeKitchen, total - total / 1000);

    // Sharing again overwrites the picture and asks again.
    s->wait(0.5);
    tapItem(SettingPannel::kShareTag);
    // The mark is still the one from before the first sharing, so 2 means one more of each.
    EXPECT_EQ(countSince(mark, "file Image_Save.png"), 2u);
    EXPECT_EQ(countSince(mark, "host ShowShareDailog"), 2u);
}

TEST_F(SettingsPanelTest, ASnapshotThatCannotBeWrittenRemovesTheOldPictureAndStillAsksTheHost)
{
    const std::vector<uint8_t> old{'o', 'l', 'd', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    struct Case {
        const char* name;
        bool writableIsAFile;
        bool fileSizeLimit; // the disk takes only a few bytes: a half-written file
    };
    for (const Case& c : {Case{"writable folder is a file", true, false}, Case{"write cut short", false, true}}) {
        SCOPED_TRACE(c.name);
        fs::path writable = m_dir / c.name;
        if (c.writableIsAFile) {
            // A plain file stands where the folder should be, so no path below it can be created.
            // The name of the case serves as the path.
            std::ofstream(writable) << "not a folder";
        } else {
            fs::create_directories(writable);
            std::ofstream(writable / "Image_Save.png", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), old.size());
        }
        ASSERT_NO_FATAL_FAILURE(startFirstStep(writable));
        ASSERT_NO_FATAL_FAILURE(openPanel());

        size_t mark = s->trace().size();
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the game has to handle.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        if (c.fileSizeLimit) {
            rlimit small = saved;
            // Only the soft limit is lowered. The hard limit stays, so the process may raise the
            // soft one again afterwards.
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        tapItem(SettingPannel::kShareTag);
        // The limit holds for the whole process, so it is lifted straight after the tap, before a
        // check can fail and write its report. In the case without a limit this sets the values
        // already in force.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        EXPECT_EQ(countSince(mark, "host ShowShareDailog"), 1u);
        // The trace names the file only when the snapshot was written.
        EXPECT_EQ(countSince(mark, "file Image_Save.png"), 0u);
        if (!c.writableIsAFile) {
            // The older picture goes too, so that the share page offers nothing stale.
            std::vector<std::string> names;
            // The names are collected rather than counted, so a failure shows what was left. The
            // folder has to be quite empty: anything else the game saved there by this step would
            // fail the test too.
            for (const auto& entry : fs::directory_iterator(writable)) names.push_back(entry.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{}) << "an older snapshot or a temporary file was left behind";
        }
    }
}

TEST_F(SettingsPanelTest, AHostWithoutTheShareDialogIsASilentNoOp)
{
    ASSERT_NO_FATAL_FAILURE(startFirstStep(m_writable));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Removed only after the panel is open, so the host lacks the method at the moment the share
    // button asks for it.
    s->host().removeMethod("ShowShareDailog");
    size_t mark = s->trace().size();
    tapItem(SettingPannel::kShareTag);
    // The snapshot does not depend on the host and is still written.
    EXPECT_EQ(countSince(mark, "file Image_Save.png"), 1u);
    for (const std::string& line : since(mark)) {
        // rfind gives 0 when the line starts with the text, so each line is required not to start
        // with it. The second check rules out the log line that a successful call leaves.
        EXPECT_NE(line.rfind("host ", 0), 0u) << line;
        EXPECT_NE(line.rfind("log HostServices", 0), 0u) << line;
    }
    // A lookup that finds no method must still give back every host reference it took.
    EXPECT_EQ(s->host().outstandingRefs(), 0);
}

} // namespace
