#pragma once

// Reading the running game's sprites the way a test looks at the screen (by the picture they show),
// and getting the game to where a test starts.

#include "app/Globals.h"
#include "engine/render/Texture.h"
#include "menus/MainScreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessSession.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// One line of the session's trace, read once: "<seconds> <kind> <details>".
struct TraceEvent {
    double time = 0.0;
    std::string kind;
    std::string details;
    // "kind details", as the trace line reads without its time.
    std::string line() const { return kind + " " + details; }
};

inline std::vector<TraceEvent> traceEvents(const std::vector<std::string>& lines)
{
    std::vector<TraceEvent> events;
    events.reserve(lines.size());
    for (const std::string& line : lines) {
        const size_t afterTime = line.find(' ');
        const size_t afterKind = line.find(' ', afterTime + 1);
        TraceEvent e;
        e.time = std::strtod(line.c_str(), nullptr);
        e.kind = line.substr(afterTime + 1, afterKind == std::string::npos ? std::string::npos : afterKind - afterTime - 1);
        if (afterKind != std::string::npos) e.details = line.substr(afterKind + 1);
        events.push_back(std::move(e));
    }
    return events;
}

// How often `line` ("kind details") is in the events.
inline int countOf(const std::vector<TraceEvent>& events, const std::string& line)
{
    return int(std::count_if(events.begin(), events.end(), [&](const TraceEvent& e) { return e.line() == line; }));
}

// The trace lines of a script in scripts/ played by the runner as the command line plays it, from a
// cold launch (or the start scene in `o`). Its pictures go into `folder` under the test temp folder,
// which is also the writable one. Ends with a fatal failure if the run does not end well.
inline void playScript(const std::string& script, const std::string& folder, std::vector<std::string>& lines,
                       platform::Options o = {})
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / folder;
    std::filesystem::create_directories(dir);
    o.headless = true;
    o.script = std::string(LITTLEPIE_SOURCE_DIR) + "/scripts/" + script;
    o.trace = (dir / "trace.txt").string();
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = dir.string();
    o.shots = dir.string();
    if (!o.seed) o.seed = 1;
    ASSERT_EQ(platform::runHeadless(o), 0) << script;
    std::ifstream in(o.trace);
    lines.clear();
    for (std::string line; std::getline(in, line);) lines.push_back(line);
}

// The events from `since` (game seconds) on.
inline std::vector<TraceEvent> eventsSince(const std::vector<std::string>& lines, double since)
{
    std::vector<TraceEvent> all = traceEvents(lines);
    std::erase_if(all, [since](const TraceEvent& e) { return e.time < since - 1e-3; });
    return all;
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

// Tests that read pixels in design units (goldens, bite holes, the snapshot) ask for the design's own
// 1024 x 768: that frame goes to the game whole, one pixel a unit, rather than at 16:9 inside it.
inline void wholeFrameAtDesignSize(platform::Options& o)
{
    if (o.width == 1024 && o.height == 768)
        o.wholeFrame = true;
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
    wholeFrameAtDesignSize(o);
    return o;
}

// Straight into a cooking step through the developer start: the launch runs as usual (globals,
// music), then the named step opens instead of the splash. `folder` (under the test temp folder) is
// the writable one. Ends with a fatal failure if the step does not open; the session then stands on
// the step's first frame, in layer coordinates.
inline void launchIntoStep(std::unique_ptr<platform::HeadlessSession>& s, const std::string& step, platform::Options o,
                           const std::string& folder)
{
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = (std::filesystem::path(::testing::TempDir()) / folder).string();
    o.startScene = step;
    if (!o.seed) o.seed = 1;
    wholeFrameAtDesignSize(o);
    std::filesystem::create_directories(o.writable);
    // One session at a time: ending one resets the director the next one has set up.
    s.reset();
    s = std::make_unique<platform::HeadlessSession>(o);
    s->launch();
    s->step();
    engine::Node* layer = runningLayer();
    ASSERT_TRUE(layer && layer->className() == step) << step << " did not open";
    s->useLayerCoords(true);
}

// One of the hint hand's ways, in the step layer's units: from where it starts to where it ends, and
// how long a child's drag along it takes.
struct Way {
    engine::Vec2 from, to;
    double seconds = 0.8;
};

// A test that plays one cooking step, opened straight in (launchIntoStep): the session, the step's
// layer, and its trace from the step's first frame on.
class StepTest : public ::testing::Test {
protected:
    // Opens `step` on a width x height frame and stands on its first frame, in layer coordinates.
    void openStep(const std::string& step, int width, int height)
    {
        platform::Options o;
        o.width = width;
        o.height = height;
        ASSERT_NO_FATAL_FAILURE(launchIntoStep(s, step, o, "littlepie-" + step));
        layer = runningLayer();
        started = s->time();
    }
    std::vector<TraceEvent> events() const { return eventsSince(s->trace(), started); }
    std::vector<TraceEvent> eventsFrom(double since) const { return eventsSince(s->trace(), since); }
    // How many events since the step opened read `line`.
    int count(const std::string& line) const { return countOf(events(), line); }
    // A drag along the hand's way.
    void follow(const Way& way) { s->drag(way.from.x, way.from.y, way.to.x, way.to.y, way.seconds); }

    std::unique_ptr<platform::HeadlessSession> s;
    engine::Node* layer = nullptr;
    double started = 0.0;
};

// A cold launch, then the play button, as a child starts the egg step: the way in that also tries
// the splash and the title.
inline void launchIntoEggStep(std::unique_ptr<platform::HeadlessSession>& s, platform::Options o, const std::string& folder)
{
    o.assets = LITTLEPIE_ASSETS_DIR;
    o.writable = (std::filesystem::path(::testing::TempDir()) / folder).string();
    wholeFrameAtDesignSize(o);
    std::filesystem::create_directories(o.writable);
    s.reset();
    s = std::make_unique<platform::HeadlessSession>(o);
    s->launch();
    for (int i = 0; i < 600 && !dynamic_cast<littlepie::MainScreen*>(runningLayer()); ++i) s->step();
    ASSERT_TRUE(dynamic_cast<littlepie::MainScreen*>(runningLayer())) << "no title screen";
    s->wait(0.5);
    s->useLayerCoords(true);
    s->tap(621.76f, 300.25f); // the play button
    for (int i = 0; i < 300 && !(runningLayer() && runningLayer()->className() == "PlayArea_1"); ++i) s->step();
    ASSERT_TRUE(runningLayer() && runningLayer()->className() == "PlayArea_1")
        << "the play button did not open the egg step";
}

} // namespace testsupport
