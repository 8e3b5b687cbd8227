// Every scene on an install whose pictures, sounds or particle files are all damaged the same way:
// missing, cut in half, random bytes, a folder or a named pipe in the file's place. The game must
// not crash or block, must say so once for each bad file it tries, and must still go from scene to
// scene (the splash to the title, the title's play button to the egg step, a step's back key to the
// title and on into the egg step again).
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"
#include "platform/headless/ScriptCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::HeadlessSession;

enum class Damage { Missing, Truncated, RandomBytes, Folder, Pipe };
enum class Kind { Pictures, Sounds, Particles };

const char* damageName(Damage d)
{
    switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Truncated: return "Truncated";
    case Damage::RandomBytes: return "RandomBytes";
    case Damage::Folder: return "Folder";
    case Damage::Pipe: return "Pipe";
    }
    return "";
}
const char* kindName(Kind k) { return k == Kind::Pictures ? "Pictures" : k == Kind::Sounds ? "Sounds" : "Particles"; }
const char* extensionOf(Kind k) { return k == Kind::Pictures ? ".png" : k == Kind::Sounds ? ".mp3" : ".plist"; }

const std::vector<std::string> kScenes = {"SplashScreen", "MainScreen", "PlayArea_1", "PlayArea_2",
                                          "PlayArea_3", "PlayArea_5", "PlayArea_6", "PlayArea_7"};
// The title's play button, in screen design units.
constexpr float kPlayX = 594.32f, kPlayY = 300.25f;

using Case = std::tuple<std::string, Kind, Damage>;

class AssetFaultMatrix : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        m_dir = fs::path(::testing::TempDir()) /
                ("littlepie-faults-" + std::to_string(::getpid()) + "-" + std::get<0>(GetParam()) + kindName(std::get<1>(GetParam())) +
                 damageName(std::get<2>(GetParam())));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "writable");
    }
    void TearDown() override
    {
        s.reset();
        fs::remove_all(m_dir);
    }

    // A copy of the built assets (links) with every file of one kind damaged; returns their names.
    std::set<std::string> damagedAssets(Kind kind, Damage damage)
    {
        fs::path assets = m_dir / "assets";
        fs::create_directories(assets);
        std::set<std::string> damaged;
        std::mt19937 random(7);
        for (const auto& entry : fs::directory_iterator(LITTLEPIE_ASSETS_DIR)) {
            const std::string name = entry.path().filename().string();
            fs::path target = assets / name;
            if (entry.path().extension() != extensionOf(kind)) {
                fs::create_symlink(entry.path(), target);
                continue;
            }
            damaged.insert(name);
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            switch (damage) {
            case Damage::Missing: break;
            case Damage::Truncated: std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() / 2); break;
            case Damage::RandomBytes:
                for (char& c : bytes) c = char(random());
                std::ofstream(target, std::ios::binary) << bytes;
                break;
            case Damage::Folder: fs::create_directory(target); break;
            case Damage::Pipe: EXPECT_EQ(::mkfifo(target.c_str(), 0600), 0) << name; break;
            }
        }
        return damaged;
    }

    std::string runningLayer() const
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
    }
    // Steps until the running scene's layer is `name`, at most `seconds`.
    bool reach(const std::string& name, double seconds)
    {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (runningLayer() == name) return true;
            s->step();
        }
        return runningLayer() == name;
    }

    fs::path m_dir;
    std::unique_ptr<HeadlessSession> s;
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

// The damaged file a line is about: the first damaged name it mentions.
std::string fileOf(const std::string& line, const std::set<std::string>& damaged)
{
    for (const std::string& name : damaged)
        if (line.find(" " + name + " ") != std::string::npos || line.find("\"" + name + "\"") != std::string::npos ||
            line.find("/" + name + " ") != std::string::npos)
            return name;
    return "";
}

} // namespace

TEST_P(AssetFaultMatrix, TheGameSaysSoOnceForEachBadFileAndGoesOn)
{
    const auto& [scene, kind, damage] = GetParam();
    std::set<std::string> damaged = damagedAssets(kind, damage);
    ASSERT_FALSE(damaged.empty());

    platform::Options o;
    o.assets = (m_dir / "assets").string();
    o.writable = (m_dir / "writable").string();
    o.seed = 1;
    o.width = 320;
    o.height = 240;
    if (scene != "SplashScreen") o.startScene = scene;

    ::testing::internal::CaptureStderr();
    s = std::make_unique<HeadlessSession>(o);
    s->launch();
    // Where each scene leads: the splash to the title, the title's play button to the egg step, a
    // step's back key to the title. Then, from the title, the egg step once more.
    bool started = reach(scene, 1.0);
    s->wait(3.0);
    for (float x : {300.f, 512.f, 800.f}) s->tap(x, 250.f); // a child's first touches
    s->drag(200.f, 200.f, 600.f, 300.f, 0.5);
    if (scene != "SplashScreen" && scene != "MainScreen") s->back();
    bool title = reach("MainScreen", 4.0);
    s->wait(0.5);
    s->tap(kPlayX, kPlayY);
    bool step = reach("PlayArea_1", 3.0);
    s->wait(2.0);
    std::vector<std::string> errors = linesOf(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(started) << "the scene never started";
    EXPECT_TRUE(title) << "the title never came";
    EXPECT_TRUE(step) << "the title's play button no longer opens the egg step";

    // Every line is about one damaged file, and no file is named twice.
    std::map<std::string, int> reported;
    for (const std::string& line : errors) {
        std::string file = fileOf(line, damaged);
        EXPECT_NE(file, "") << "a line about no damaged file: " << line;
        if (!file.empty()) {
            EXPECT_EQ(++reported[file], 1) << "said twice: " << line;
        }
    }
    // ... and every damaged file the game tried to use is named.
    std::set<std::string> used;
    if (kind == Kind::Pictures) {
        engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
        for (const std::string& name : damaged)
            if (cache.textureForKey(name)) used.insert(name);
        EXPECT_FALSE(used.empty()) << "no picture was loaded at all";
    } else if (kind == Kind::Sounds) {
        // A sound that is simply not there is silence, as on a phone, and the headless player does
        // not decode what it plays: only a file it cannot read at all is reported.
        if (damage == Damage::Folder || damage == Damage::Pipe) {
            for (const std::string& line : s->traceOf("effect")) {
                if (line.rfind("play ", 0) != 0) continue;
                size_t end = line.find(' ', 5);
                std::string file = line.substr(5, end == std::string::npos ? std::string::npos : end - 5);
                if (damaged.count(file)) used.insert(file);
            }
        }
    }
    for (const std::string& name : used) EXPECT_EQ(reported[name], 1) << name << " was used but not reported";
    // The trace has the same lines.
    std::vector<std::string> logged = s->traceOf("log");
    for (const std::string& line : errors)
        EXPECT_EQ(std::count(logged.begin(), logged.end(), line), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, AssetFaultMatrix,
    ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(Kind::Pictures, Kind::Sounds, Kind::Particles),
                       ::testing::Values(Damage::Missing, Damage::Truncated, Damage::RandomBytes, Damage::Folder, Damage::Pipe)),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::get<0>(info.param) + "_" + kindName(std::get<1>(info.param)) + "_" + damageName(std::get<2>(info.param));
    });

// The sparkle of every right move and the finish burst are made anew each time, from the same file:
// a damaged one is still said once, not at every sparkle.
TEST(AssetFaults, ADamagedParticleFileIsSaidOnceHoweverOftenTheGameUsesIt)
{
    fs::path dir = fs::path(::testing::TempDir()) / ("littlepie-particles-once-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "writable");
    for (const auto& entry : fs::directory_iterator(LITTLEPIE_ASSETS_DIR)) {
        std::string name = entry.path().filename().string();
        if (name == "correct.plist" || name == "finish.plist")
            std::ofstream(dir / "assets" / name) << "<?xml version=\"1.0\"?><plist><dict><key>maxP";
        else
            fs::create_symlink(entry.path(), dir / "assets" / name);
    }
    // The playthrough beside the tests: <source>/scripts, from <source>/tests/platform.
    std::ifstream in(fs::path(__FILE__).parent_path().parent_path().parent_path() / "scripts/apple_playthrough.txt");
    std::stringstream text;
    text << in.rdbuf();
    platform::ScriptError error;
    auto commands = platform::parseScript(text.str(), "apple_playthrough.txt", error);
    ASSERT_TRUE(commands) << error.message;

    platform::Options o;
    o.assets = (dir / "assets").string();
    o.writable = (dir / "writable").string();
    o.shots = (dir / "writable").string();
    o.seed = 1;
    ::testing::internal::CaptureStderr();
    {
        HeadlessSession s(o);
        s.launch();
        using K = platform::ScriptCommand::Kind;
        for (const platform::ScriptCommand& c : *commands) {
            auto f = [&](size_t i) { return float(c.numbers[i]); };
            switch (c.kind) {
            case K::Wait: s.wait(c.numbers[0]); break;
            case K::Down: s.down(f(0), f(1), c.finger); break;
            case K::Move: s.move(f(0), f(1), c.finger); break;
            case K::Up: s.up(f(0), f(1), c.finger); break;
            case K::Tap: s.tap(f(0), f(1)); break;
            case K::Drag: s.drag(f(0), f(1), f(2), f(3), c.numbers[4]); break;
            case K::Back: s.back(); break;
            case K::Background: s.background(); break;
            case K::Foreground: s.foreground(); break;
            case K::CoordsLayer: s.useLayerCoords(true); break;
            case K::CoordsScreen: s.useLayerCoords(false); break;
            case K::Shot: break;
            }
        }
        std::vector<std::string> scenes = s.traceOf("scene");
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), "PlayArea_3"), scenes.end()) << "the apples were not played through";
    }
    std::vector<std::string> errors = linesOf(::testing::internal::GetCapturedStderr());
    fs::remove_all(dir);
    for (const char* file : {"correct.plist", "finish.plist"}) {
        long said = std::count_if(errors.begin(), errors.end(),
                                  [&](const std::string& l) { return l.find(std::string("\"") + file + "\"") != std::string::npos; });
        EXPECT_EQ(said, 1) << file;
    }
}
