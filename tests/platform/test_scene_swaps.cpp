// A thousand scene replacements, half of them in the middle of something: a finger held on a tool,
// a drag half done, the voice cue still speaking, a particle burst flying. Each replaced scene
// carries a probe node with a timer and an action of its own that must never fire once the scene
// is gone. At the end everything counted is back where it was after the first round through the
// scenes: probes alive, timers, the autorelease pool, the texture cache, and the
// heap in use.
#include "app/SceneDirectory.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps the count (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;
using platform::HeadlessSession;

const std::vector<std::string> kScenes = {"MainScreen", "PlayArea_1", "PlayArea_2", "PlayArea_3",
                                          "PlayArea_5", "PlayArea_6", "PlayArea_7", "SplashScreen"};

// Bytes the program holds on the heap right now.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and mapped ones
#endif
}

// Lives in one scene: counts its kind and notes any timer or action of its own that fires after
// its scene has been replaced.
class Probe : public engine::Node {
public:
    static inline int alive = 0;
    static inline int lateFires = 0;

    Probe() { ++alive; }
    ~Probe() override { --alive; }
    void onEnter() override
    {
        engine::Node::onEnter();
        m_gone = false;
    }
    // Its scene has left the stage.
    void onExit() override
    {
        m_gone = true;
        engine::Node::onExit();
    }

    void arm(float delay)
    {
        engine::TimerKey key;
        key.bytes[0] = 1;
        scheduleOnceKeyed(key, delay, [this] { check(); });
        runAction(engine::Sequence::create({engine::DelayTime::create(delay * 0.5f),
                                            engine::CallFunc::create([this] { check(); })}));
    }

private:
    void check()
    {
        if (m_gone) ++lateFires;
    }
    bool m_gone = true;
};

struct Counts {
    int probes = 0;
    size_t timers = 0;
    size_t pending = 0;
    size_t cached = 0;   // textures in the cache
    size_t inUse = 0;    // of those, the ones something besides the cache holds
    size_t heap = 0;     // heap bytes in use, less the cached pictures' pixels
};

// The picture names of the asset manifest.
std::vector<std::string> pictureNames()
{
    std::vector<std::string> names;
    std::ifstream in(std::string(LITTLEPIE_ASSETS_DIR) + "/" + engine::TextureCache::kSizeList);
    for (std::string line; std::getline(in, line);) {
        std::string name = line.substr(0, line.find('\t'));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
    }
    return names;
}

class SceneSwapSoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::path(::testing::TempDir()) / ("littlepie-swaps-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        platform::Options o;
        o.assets = LITTLEPIE_ASSETS_DIR;
        o.writable = m_dir.string();
        o.seed = 1;
        o.width = 320;
        o.height = 240;
        o.startScene = "MainScreen";
        s = std::make_unique<HeadlessSession>(o);
        s->keepTrace(false);
        s->launch();
        s->wait(0.5);
    }
    void TearDown() override
    {
        s.reset();
        fs::remove_all(m_dir);
    }

    // Replaces the running scene with a new `name`, a probe inside it, and lets it run a while.
    void swapTo(const std::string& name, bool midAction, std::mt19937& random)
    {
        auto* director = engine::Director::getInstance();
        engine::Scene* scene = littlepie::makeSceneNamed(name);
        ASSERT_NE(scene, nullptr) << name;
        auto* probe = new Probe();
        scene->addChild(probe);
        probe->release();
        // Long enough that most probes are still waiting when their scene goes.
        probe->arm(std::uniform_real_distribution<float>(0.05f, 3.f)(random));
        director->replaceScene(scene);
        s->step();
        if (!midAction) {
            s->wait(0.2);
            return;
        }
        // Something in flight when the next replace comes.
        std::uniform_real_distribution<float> x(0.f, 1024.f), y(0.f, 768.f);
        switch (random() % 4) {
        case 0: // a finger held down
            s->down(x(random), y(random));
            s->wait(0.3);
            m_fingerDown = true;
            break;
        case 1: { // half a drag
            s->down(x(random), y(random));
            for (int i = 0; i < 10; ++i) {
                s->step();
                s->move(x(random), y(random));
            }
            m_fingerDown = true;
            break;
        }
        case 2: // the voice cue still speaking
            s->wait(0.4);
            break;
        case 3: // a particle burst flying
            if (engine::ParticleSystem* burst = engine::ParticleSystem::create("finish.plist")) {
                burst->setPosition(512.f, 384.f);
                director->getRunningScene()->addChild(burst);
            }
            s->wait(0.2);
            break;
        }
    }
    void liftFinger()
    {
        if (m_fingerDown) s->up(100.f, 100.f);
        m_fingerDown = false;
    }
    Counts counts()
    {
        // Settle: the last replaced scene's timers, the pool and the finished bursts.
        s->wait(0.1);
        Counts c;
        auto* director = engine::Director::getInstance();
        c.probes = Probe::alive;
        c.timers = director->getScheduler().timerCount();
        c.pending = engine::AutoreleasePool::pendingCount();
        engine::TextureCache& cache = director->getTextureCache();
        c.cached = cache.count();
        size_t pixels = 0;
        for (const std::string& name : m_pictures) {
            if (engine::Texture* t = cache.textureForKey(name)) {
                if (t->referenceCount() > 1) ++c.inUse;
                pixels += t->pixels().capacity() * sizeof(uint32_t);
            }
        }
        c.heap = heapInUse() - pixels;
        return c;
    }

    fs::path m_dir;
    std::unique_ptr<HeadlessSession> s;
    bool m_fingerDown = false;
    const std::vector<std::string> m_pictures = pictureNames();
};

} // namespace

TEST_F(SceneSwapSoak, AThousandReplacementsLeaveNothingBehindAndNothingFiresLate)
{
    std::mt19937 random(19);
    // One round through every scene, each ending on the title, fills the caches: the baseline.
    auto round = [&](bool midAction) {
        for (const std::string& name : kScenes) {
            swapTo(name, midAction, random);
            liftFinger();
        }
        swapTo("MainScreen", false, random);
        s->wait(3.5); // every probe's timer and action has had its time
    };
    round(false);
    round(true);
    std::uniform_int_distribution<size_t> pick(0, kScenes.size() - 1);
    // A few hundred more fill the caches that random play reaches (pictures of later phases).
    for (int i = 0; i < 300; ++i) {
        swapTo(kScenes[pick(random)], i % 2 == 1, random);
        if (random() % 3 == 0) liftFinger();
    }
    liftFinger();
    swapTo("MainScreen", false, random);
    s->wait(3.5);
    Counts base = counts();
    Probe::lateFires = 0;

    int replacements = 0;
    while (replacements < 1000) {
        bool midAction = replacements % 2 == 1;
        // A replace that comes while the finger is still down: the old scene's touch is cut off.
        swapTo(kScenes[pick(random)], midAction, random);
        ++replacements;
        if (random() % 3 == 0) liftFinger();

    }
    liftFinger();
    swapTo("MainScreen", false, random);
    s->wait(3.5);
    Counts end = counts();

    EXPECT_EQ(Probe::lateFires, 0) << "a timer or an action fired after its scene was gone";
    EXPECT_EQ(end.probes, 1) << "replaced scenes are still alive";
    EXPECT_EQ(end.probes, base.probes);
    EXPECT_EQ(end.timers, base.timers);
    EXPECT_EQ(end.pending, base.pending);
    EXPECT_EQ(end.inUse, base.inUse) << "pictures still held by replaced scenes";
    // The cache may keep pictures nothing uses, but never more than the game has.
    EXPECT_LE(end.cached, m_pictures.size());
    // Besides the cached pictures, the heap may differ by what a random start leaves in a cache,
    // not by a scene's worth.
    EXPECT_LT(double(end.heap), double(base.heap) + 4.0 * 1024 * 1024)
        << "heap in use: " << base.heap << " bytes at the baseline, " << end.heap << " after 1000 replacements";
    std::printf("scene swaps: %d replacements; probes %d -> %d, timers %zu -> %zu, textures in use %zu -> %zu, "
                "cached %zu -> %zu, heap less pictures %.1f -> %.1f MB\n",
                replacements, base.probes, end.probes, base.timers, end.timers, base.inUse, end.inUse, base.cached,
                end.cached, double(base.heap) / (1 << 20), double(end.heap) / (1 << 20));
}
