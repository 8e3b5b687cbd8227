// Pictures decoded ahead on worker threads: the same pixels as decoded on the main thread, never
// drawn empty when the scene needs them before the workers are done, and dropped when the game goes
// elsewhere.
#include "EngineFixture.h"

#include "engine/render/Texture.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/DecodePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder of generated pictures: noisy, so every decoded byte matters; some opaque, some not.
class PictureFolder {
public:
    PictureFolder()
        : m_dir(fs::temp_directory_path() / ("littlepie_preload_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(s_next++)))
    {
        fs::create_directories(m_dir);
    }
    ~PictureFolder() { fs::remove_all(m_dir); }

    std::string add(const std::string& name, int w, int h, bool opaque, uint32_t seed)
    {
        std::mt19937 rng(seed);
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (uint32_t& p : pixels) {
            uint32_t a = opaque ? 255u : rng() % 256u;
            uint32_t r = rng() % (a + 1), g = rng() % (a + 1), b = rng() % (a + 1);
            p = (a << 24) | (r << 16) | (g << 8) | b;
        }
        auto bytes = opaque ? PngCodec::encodeOpaque(w, h, pixels) : PngCodec::encodeWithAlpha(w, h, pixels);
        write(name, std::string(bytes->begin(), bytes->end()));
        return name;
    }
    void write(const std::string& name, const std::string& content)
    {
        std::ofstream(m_dir / name, std::ios::binary) << content;
    }
    std::string path() const { return m_dir.string(); }

private:
    fs::path m_dir;
    static inline int s_next = 0;
};

// "<stem><i>.png" (built by appending: GCC 12 warns wrongly about "x" + std::to_string(i)).
std::string numbered(const char* stem, int i)
{
    std::string name(stem);
    name.append(std::to_string(i)).append(".png");
    return name;
}

// Layers whose class names the scene list uses: a scene is named by its layer's class.
class Step : public Layer {};
class Title : public Layer {};
class Next : public Layer {};
class Elsewhere : public Layer {};

template <class L> Layer* makeLayer()
{
    auto* layer = new L();
    layer->autorelease();
    return layer;
}

} // namespace

TEST(DecodePool, WaitingRunsAQueuedJobOnTheCallerAndWaitsForARunningOne)
{
    DecodePool pool(1);
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> blockerStarted{false};
    auto blocker = std::make_shared<DecodePool::Job>([&] {
        blockerStarted = true;
        gate.wait();
    });
    std::thread::id ranOn;
    auto queued = std::make_shared<DecodePool::Job>([&] { ranOn = std::this_thread::get_id(); });
    auto withdrawn = std::make_shared<DecodePool::Job>([] { ADD_FAILURE() << "a withdrawn job ran"; });
    pool.submit(blocker);
    pool.submit(queued);
    pool.submit(withdrawn);
    while (!blockerStarted)
        std::this_thread::yield();
    // The only worker is held: the queued job runs here rather than behind it.
    pool.wait(queued);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(pool.withdraw(withdrawn));
    EXPECT_FALSE(pool.withdraw(blocker));
    EXPECT_FALSE(pool.isDone(*blocker));
    auto waiter = std::async(std::launch::async, [&] { pool.wait(blocker); });
    release.set_value();
    waiter.get();
    EXPECT_TRUE(pool.isDone(*blocker));
    pool.waitIdle();
}

TEST(TexturePreload, PicturesDecodedOnWorkersEqualThoseDecodedInline)
{
    PictureFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i)
        names.push_back(folder.add(numbered("p", i), 20 + 37 * i, 15 + 29 * (23 - i), i % 3 == 0, 100u + i));
    folder.write("damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture");
    names.push_back("damaged.png");
    names.push_back("missing.png");
    FileUtils files;
    files.setAssetRoot(folder.path());

    std::vector<std::string> problems;
    FileUtils::setProblemSink([&](const std::string& line) { problems.push_back(line); });
    TextureCache inlineCache(files);
    inlineCache.setDecodeThreads(0);
    for (const std::string& name : names)
        inlineCache.addImage(name);
    const std::vector<std::string> inlineProblems = problems;

    for (int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " worker(s)");
        problems.clear();
        TextureCache cache(files);
        cache.setDecodeThreads(threads);
        cache.preload(names);
        EXPECT_EQ(cache.preloadCount(), names.size());
        // Half taken while the workers are still at it, half once they are done.
        for (size_t i = 0; i < names.size() / 2; ++i)
            cache.addImage(names[i]);
        cache.waitForPreloads();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Texture* ahead = cache.addImage(name);
            Texture* inlined = inlineCache.textureForKey(name);
            ASSERT_NE(ahead, nullptr);
            ASSERT_NE(inlined, nullptr);
            EXPECT_EQ(ahead->width(), inlined->width());
            EXPECT_EQ(ahead->height(), inlined->height());
            EXPECT_TRUE(ahead->pixels() == inlined->pixels());
        }
        EXPECT_EQ(cache.preloadCount(), 0u);
        // The same lines for the damaged and the missing file, once each.
        EXPECT_EQ(problems, inlineProblems);
    }
    FileUtils::setProblemSink(nullptr);
    EXPECT_EQ(inlineProblems.size(), 2u);
}

class ScenePreload : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Large pictures first, so that one worker is still busy when the scene is built.
        for (int i = 0; i < 3; ++i)
            scenePictures.push_back(folder.add(numbered("big", i), 1400, 1000, false, 7u + i));
        for (int i = 0; i < 12; ++i)
            scenePictures.push_back(folder.add(numbered("small", i), 60 + 9 * i, 40 + 5 * i, i % 2 == 0, 50u + i));
        titlePictures = {folder.add("title.png", 300, 200, true, 3u)};
        stepPictures = {folder.add("step.png", 200, 150, false, 4u), folder.add("step-frame-1.png", 90, 90, false, 5u),
                        folder.add("step-frame-2.png", 90, 90, false, 6u)};
        std::string list = "# scene<TAB>picture\n";
        for (const std::string& name : scenePictures)
            list += "Next\t" + name + "\n";
        for (const std::string& name : titlePictures)
            list += "Title\t" + name + "\n";
        for (const std::string& name : stepPictures)
            list += "Step\t" + name + "\n";
        folder.write(TextureCache::kSceneList, list);
        Director::getInstance()->getFileUtils().setAssetRoot(folder.path());
    }

    // A scene that shows each of the pictures side by side, scaled down to fit.
    template <class L = Elsewhere> static Scene* sceneShowing(const std::vector<std::string>& pictures)
    {
        Scene* s = Scene::create();
        Layer* l = makeLayer<L>();
        s->addChild(l);
        for (size_t i = 0; i < pictures.size(); ++i) {
            Sprite* sprite = Sprite::create(pictures[i]);
            sprite->setAnchorPoint({0.f, 0.f});
            sprite->setScale(0.05f);
            sprite->setPosition(float(i % 5) * 200.f, float(i / 5) * 200.f);
            l->addChild(sprite);
        }
        return s;
    }

    template <class L = Elsewhere> std::vector<uint32_t> frameShowing(const std::vector<std::string>& pictures)
    {
        Director* d = Director::getInstance();
        d->replaceScene(sceneShowing<L>(pictures));
        frames(1);
        return renderer.surfacePixels();
    }

    PictureFolder folder;
    std::vector<std::string> scenePictures, titlePictures, stepPictures;
    SoftwareRenderer renderer;
};

TEST_F(ScenePreload, ASceneThatOutrunsItsPreloadShowsEveryPicture)
{
    Director* d = Director::getInstance();
    d->setRenderer(&renderer);
    TextureCache& cache = d->getTextureCache();

    // The reference: every picture decoded on the main thread when the scene is built.
    cache.setDecodeThreads(0);
    const std::vector<uint32_t> expected = frameShowing(scenePictures);
    frameShowing({});
    cache.removeAllTextures();
    ASSERT_EQ(cache.count(), 0u);

    for (int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " worker(s)");
        cache.setDecodeThreads(threads);
        cache.prepareScenes({"Next"});
        EXPECT_EQ(cache.preloadCount(), scenePictures.size());
        // Built at once: most pictures are still queued or decoding.
        EXPECT_TRUE(frameShowing<Next>(scenePictures) == expected);
        EXPECT_EQ(cache.preloadCount(), 0u);
        frameShowing({});
        cache.removeAllTextures();
    }
}

TEST_F(ScenePreload, LeavingAStepDropsThePreloadOfTheNextAndThePicturesOnlyItUsed)
{
    Director* d = Director::getInstance();
    d->setRenderer(&renderer);
    TextureCache& cache = d->getTextureCache();
    cache.setDecodeThreads(2);

    // A step starts: its pictures, and the next scene's in the background.
    cache.prepareScenes({"Step", "Next"});
    frameShowing<Step>(stepPictures);
    ASSERT_NE(cache.textureForKey("step.png"), nullptr);
    EXPECT_EQ(cache.preloadCount(), scenePictures.size());

    // The back key, before the next scene's pictures are done: the title's pictures are what is
    // wanted now; the next scene's preloads go at once, queued or running.
    cache.prepareScenes({"Title"});
    EXPECT_EQ(cache.preloadCount(), titlePictures.size());
    frameShowing<Title>(titlePictures);
    EXPECT_EQ(cache.preloadCount(), 0u);
    for (const std::string& name : scenePictures)
        EXPECT_EQ(cache.textureForKey(name), nullptr) << name;
    // The step's own pictures went with it; the title's stay.
    for (const std::string& name : stepPictures)
        EXPECT_EQ(cache.textureForKey(name), nullptr) << name;
    Texture* shown = cache.textureForKey("title.png");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isEmpty());

    // Coming back to the step loads its pictures again, as they were.
    cache.prepareScenes({"Step", "Next"});
    frameShowing<Step>(stepPictures);
    Texture* again = cache.textureForKey("step.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 200);
    EXPECT_EQ(cache.textureForKey("title.png"), nullptr);

    // A scene the game did not prepare for (it went elsewhere some other way): the next scene's
    // preloads are dropped as well.
    EXPECT_GT(cache.preloadCount(), 0u);
    frameShowing<Elsewhere>({});
    EXPECT_EQ(cache.preloadCount(), 0u);
    // Teardown resets the director while some pictures may still be decoding: the sanitizer pass
    // sees any of them left behind.
}
