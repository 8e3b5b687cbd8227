/*
 * Checks the particle system from its emitter file to the quads it draws, and the plist reader
 * beneath it. Emitter files come from a fixture folder, log lines are collected instead of
 * printed, and the random generator starts from a fixed seed. Some tests step a system by hand
 * with update() and look at its quads; others put it in a scene and run the Director's loop, which
 * also brings in drawing, removal and the release of references. The expected counts follow from
 * emission rate, duration and 60 steps a second.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include "tests/engine/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Uses the source folder given by the build when there is one. Otherwise it climbs from
// tests/engine, where this source lies, to tests and down into the fixtures; if the compiler
// recorded a relative path, that works only from the matching working directory.
std::string fixtureDir()
{
#ifdef LITTLEPIE_SOURCE_DIR
    return std::string(LITTLEPIE_SOURCE_DIR) + "/tests/fixtures/particles";
#else
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "particles").string();
#endif
}


class ParticleTest : public ::testing::Test {
protected:
    // The reset comes before the asset root is set, so that the root goes to the Director the test
    // will use.
    void SetUp() override
    {
        Director::reset();
        Director::getInstance()->getFileUtils().setAssetRoot(fixtureDir());
        Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        Random::seed(1234);
    }
    // The order matters: the reset gives up the scene, the drain frees what the pool still holds,
    // and the sink goes last. The sink writes to this fixture, so it must not outlive it, but
    // lines logged during the first two steps still find it in place.
    void TearDown() override
    {
        Director::reset();
        AutoreleasePool::drain();
        Log::setSink({});
    }

    // Runs `seconds` of 1/60 s updates on the system alone.
    static void run(ParticleSystem& system, float seconds)
    {
        // Adding 0.5 rounds to the nearest whole frame, so 0.75 s is 45 steps even if the product
        // falls slightly short. No Director takes part: nothing is drawn or removed here.
        for (int frames = static_cast<int>(seconds * 60.f + 0.5f); frames > 0; --frames) system.update(1.f / 60.f);
    }
    // Draws once into a fresh renderer, so the result holds this one pass only. Without a parent
    // the system's own space lies directly in the world.
    static std::vector<DrawQuad> drawn(ParticleSystem& system, Node* parent = nullptr)
    {
        RecordingRenderer renderer;
        AffineTransform parentToWorld = parent ? parent->nodeToWorldTransform() : AffineTransform::identity();
        system.visit(renderer, parentToWorld);
        return renderer.quads;
    }
    // Where a quad puts the centre of its picture.
    static Vec2 centreOf(const DrawQuad& q) { return q.transform.apply(Vec2(q.source.size.width * 0.5f, q.source.size.height * 0.5f)); }

    std::vector<std::string> logLines;
};

TEST_F(ParticleTest, ReadsGravityFileWithTextureFile)
{
    // Holding it in a RefPtr keeps the system alive without a parent, whatever the pool does.
    RefPtr<ParticleSystem> system = ParticleSystem::create("gravity.plist");
    ASSERT_TRUE(system);
    const ParticleSystem::Config& c = system->getConfig();
    EXPECT_EQ(c.mode, ParticleSystem::Config::Mode::Gravity);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, -1.f);
    EXPECT_FLOAT_EQ(c.life, 0.8f);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.2f);
    // Derived, not read from the file: 40 particles over a mean life of 0.8 s is 50 a second, the
    // rate that keeps the system about full.
    EXPECT_FLOAT_EQ(c.emissionRate(), 50.f);
    EXPECT_FLOAT_EQ(c.angle, 90.f);
    EXPECT_FLOAT_EQ(c.angleVar, 25.f);
    EXPECT_FLOAT_EQ(c.speed, 120.f);
    EXPECT_FLOAT_EQ(c.speedVar, 30.f);
    EXPECT_EQ(c.gravity, Vec2(0.f, -250.f));
    EXPECT_FLOAT_EQ(c.radialAccel, -10.f);
    EXPECT_FLOAT_EQ(c.radialAccelVar, 4.f);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 15.f);
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, 5.f);
    EXPECT_EQ(c.sourcePositionVar, Vec2(12.f, 6.f));
    EXPECT_EQ(c.startColor, (Color4F{1.f, 0.75f, 0.25f, 1.f}));
    EXPECT_EQ(c.startColorVar, (Color4F{0.f, 0.1f, 0.1f, 0.f}));
    EXPECT_EQ(c.endColor, (Color4F{1.f, 0.25f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(c.startSize, 24.f);
    EXPECT_FLOAT_EQ(c.startSizeVar, 8.f);
    EXPECT_FLOAT_EQ(c.endSize, 6.f);
    EXPECT_FLOAT_EQ(c.endSizeVar, 2.f);
    EXPECT_FLOAT_EQ(c.startSpinVar, 90.f);
    EXPECT_FLOAT_EQ(c.endSpin, 180.f);
    // (src alpha, one) on premultiplied colours is additive.
    EXPECT_EQ(c.blend, (BlendFunc{BlendFactor::One, BlendFactor::One}));
    EXPECT_EQ(c.textureFileName, "spark.png");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->width(), 8);
    EXPECT_EQ(system->getTexture()->height(), 8);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ParticleTest, ReadsRadialFileWithEmbeddedPicture)
{
    // The file also names a picture that does not exist; the embedded one is used without a complaint.
    RefPtr<ParticleSystem> system = ParticleSystem::create("radial.plist");
    ASSERT_TRUE(system);
    const ParticleSystem::Config& c = system->getConfig();
    EXPECT_EQ(c.mode, ParticleSystem::Config::Mode::Radial);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_FLOAT_EQ(c.maxRadius, 90.f);
    EXPECT_FLOAT_EQ(c.maxRadiusVar, 10.f);
    EXPECT_FLOAT_EQ(c.minRadius, 5.f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, -120.f);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVar, 30.f);
    EXPECT_FLOAT_EQ(c.endSize, -1.f);
    EXPECT_EQ(c.endColor, (Color4F{1.f, 1.f, 1.f, 0.5f}));
    EXPECT_EQ(c.blend, BlendFunc::normal());

    Texture* texture = system->getTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), 2);
    ASSERT_EQ(texture->height(), 3);
    // Rows top first: red, green, blue.
    EXPECT_EQ(texture->pixels()[0], 0xFFFF0000u);
    EXPECT_EQ(texture->pixels()[2], 0xFF00FF00u);
    EXPECT_EQ(texture->pixels()[5], 0xFF0000FFu);
    // The text after << is evaluated only when the check fails, and then there is a first line to
    // show.
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    // Radial particles start on the outer circle around the emitter and keep their start size.
    system->setPosition(300.f, 200.f);
    system->update(1.f / 60.f);
    auto quads = drawn(*system);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(quads.empty());
    for (const DrawQuad& q : quads) {
        // At birth the radius is 90 give or take 10, so 80 to 100. The first step already draws
        // the particle inwards towards the minimum radius, hence one unit of slack below and none
        // above.
        float r = centreOf(q).distance(Vec2(300.f, 200.f));
        EXPECT_GE(r, 80.f - 1.f);
        EXPECT_LE(r, 100.f);
        EXPECT_EQ(q.texture, texture);
        EXPECT_EQ(q.source, Rect(0.f, 0.f, 2.f, 3.f));
    }
}

TEST_F(ParticleTest, BadFilesGiveNothingAndOneLogLine)
{
    for (const char* file : {"no_such_file.plist", "truncated.plist", "not_emitter.plist", "bad_number.plist"}) {
        SCOPED_TRACE(file);
        // Lines from the file before must not count towards this one.
        logLines.clear();
        EXPECT_EQ(ParticleSystem::create(file), nullptr);
        // Stops the test unless there is exactly one line, which also makes logLines[0] below
        // valid.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(file), std::string::npos) << logLines[0];
    }
}

TEST_F(ParticleTest, MissingPictureStillSimulatesButDrawsNothing)
{
    RefPtr<ParticleSystem> system = ParticleSystem::create("missing_texture.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(logLines.size(), 1u); // the picture's, from the texture cache
    // A missing picture is no reason to refuse the system: particles are born and age as usual,
    // and only the drawing is left out.
    run(*system, 0.5f);
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_TRUE(drawn(*system).empty());
}

TEST_F(ParticleTest, EmitsAtItsRateAndDrawsInTheParentsSpace)
{
    // burst.plist: 10 particles living 0.3 to 0.5 s (25 a second), speed 50 in any direction, size 8
    // on an 8-texel picture, no gravity, colour (1, 0.5, 0.25) at alpha 0.5 throughout.
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100.f, 50.f);
    RefPtr<ParticleSystem> system = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(system);
    parent->addChild(system.get());
    system->setPosition(10.f, 20.f);

    // At 25 a second each step adds 25 / 60 = 0.417 of a particle: 0.833 after two steps, 1.25
    // after three. So the third step gives birth to the first one.
    system->update(1.f / 60.f);
    system->update(1.f / 60.f);
    system->update(1.f / 60.f);
    auto quads = drawn(*system, parent.get());
    ASSERT_EQ(quads.size(), 1u);
    // Born this frame and moved once: 50 * dt from the emitter, in world space through the parent.
    Vec2 emitterInWorld(110.f, 70.f);
    EXPECT_NEAR(centreOf(quads[0]).distance(emitterInWorld), 50.f / 60.f, 1e-3f);
    const AffineTransform& t = quads[0].transform;
    // The determinant is the area scale; 1 means that the picture is neither enlarged nor shrunk,
    // whatever its rotation.
    EXPECT_NEAR(t.a * t.d - t.b * t.c, 1.f, 1e-4f); // size 8 over 8 texels, rotated only
    // The colour is multiplied by its alpha: (1, 0.5, 0.25) times 0.5.
    EXPECT_EQ(quads[0].color, (Color4F{0.5f, 0.25f, 0.125f, 0.5f})); // premultiplied
    EXPECT_EQ(quads[0].blend, BlendFunc::normal());

    // Particles stay where they were born when the emitter moves on.
    system->setPosition(400.f, 300.f);
    // Fifteen more steps make 18 in all, and 18 * 25 / 60 = 7.5 gives seven births. The oldest
    // particle is about 0.27 s old, below the shortest life of 0.3 s.
    run(*system, 0.25f);
    EXPECT_EQ(system->particleCount(), 7u); // 0.3 s at 25 a second, none dead yet
    int nearOld = 0, nearNew = 0;
    for (const DrawQuad& q : drawn(*system, parent.get())) {
        if (centreOf(q).distance(emitterInWorld) <= 50.f * 0.3f + 0.01f) ++nearOld;
        // The parent's (100, 50) plus the emitter's new (400, 300). In 0.3 s a particle gets at
        // most 50 * 0.3 = 15 units from its birthplace, so the two groups cannot be mixed up.
        if (centreOf(q).distance(Vec2(500.f, 350.f)) <= 50.f * 0.3f + 0.01f) ++nearNew;
    }
    EXPECT_EQ(nearOld, 1);
    EXPECT_EQ(nearNew, 6);
}

TEST_F(ParticleTest, FiniteSystemStopsAndRemovesItselfOnceEmpty)
{
    RecordingRenderer renderer;
    Director* director = Director::getInstance();
    director->setRenderer(&renderer);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    ASSERT_NE(system, nullptr);
    // Keeps the object alive after the scene has let go of it, so the reads through system further
    // down stay valid.
    RefPtr<ParticleSystem> watch = system;
    scene->addChild(system, 5);

    // Emitting for its 0.5 s duration.
    size_t most = 0;
    // 28 frames are 0.467 s, just inside the duration; the four after them reach 0.533 s, just
    // outside it.
    for (int frame = 0; frame < 28; ++frame) {
        director->mainLoop(1.f / 60.f);
        most = std::max(most, system->particleCount());
    }
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(most, 5u);
    EXPECT_LE(most, 10u);
    EXPECT_FALSE(renderer.quads.empty());

    for (int frame = 0; frame < 4; ++frame) director->mainLoop(1.f / 60.f);
    EXPECT_FALSE(system->isActive());
    ASSERT_GT(system->particleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene); // still showing its last particles

    // The last particle, born before 0.5 s, dies before 1 s.
    int frames = 0;
    // The frame limit ends the loop if the system never leaves the scene. The count may only fall,
    // since emission is over.
    while (system->getParent() && frames < 60) {
        size_t before = system->particleCount();
        director->mainLoop(1.f / 60.f);
        EXPECT_LE(system->particleCount(), before);
        ++frames;
    }
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(scene->getChildren().empty());
    // Together with the 32 frames already run this allows 63, or 1.05 s: the one second in which
    // the last particle must be dead, and a little rounding.
    EXPECT_LE(frames, 31);
    // Gone from the loop too: further frames neither crash nor bring it back.
    director->mainLoop(1.f / 60.f);
    // Only watch is left, so neither the scene, the pool nor the loop still holds the system.
    EXPECT_EQ(watch->referenceCount(), 1u);
    EXPECT_TRUE(renderer.quads.empty());
}

// Adds a running scene and a recording renderer, for tests that need the Director's loop and not
// just update().
class ParticleSceneTest : public ParticleTest {
protected:
    void SetUp() override
    {
        // Has to come first: it resets the Director, and a renderer or scene set before that would
        // be lost.
        ParticleTest::SetUp();
        Director::getInstance()->setRenderer(&renderer);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void seconds(float s)
    {
        // Rounds to whole frames as run() does, but steps the Director, so the scene is drawn and
        // the autorelease pool is emptied as well.
        for (int frames = static_cast<int>(s * 60.f + 0.5f); frames > 0; --frames) Director::getInstance()->mainLoop(1.f / 60.f);
    }
    // A member and not a local, so it is still there when TearDown resets the Director.
    RecordingRenderer renderer;
    Scene* scene = nullptr;
};

// A step keeps one system and shows it for a moment now and then.
TEST_F(ParticleSceneTest, AKeptFiniteSystemOutlivesItsBurstAndEmitsAgainAfterAReset)
{
    ParticleSystem* system = ParticleSystem::create("burst.plist"); // 0.5 s of emission
    ASSERT_NE(system, nullptr);
    // Set before the first burst ends; otherwise the scene would drop the system once its last
    // particle had died.
    system->setAutoRemoveOnFinish(false);
    RefPtr<ParticleSystem> watch = system;
    scene->addChild(system, 10);
    for (int show = 0; show < 3; ++show) {
        SCOPED_TRACE(show);
        // The first round uses the burst that starts with creation. Later rounds find the system
        // idle, and only a reset makes it emit again.
        if (show > 0) system->resetSystem();
        system->setVisible(true);
        seconds(0.1f);
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->particleCount(), 0u);
        EXPECT_FALSE(renderer.quads.empty());
        system->setVisible(false);
        // Past its duration and its particles' lives: idle, and still the scene's.
        seconds(1.5f);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_EQ(system->getParent(), scene);
        EXPECT_EQ(watch->referenceCount(), 2u); // the scene's and ours
        EXPECT_TRUE(renderer.quads.empty());
    }
}

TEST_F(ParticleSceneTest, AnEndlessSystemEmitsThroughHideAndShow)
{
    ParticleSystem* system = ParticleSystem::create("gravity.plist"); // duration -1
    ASSERT_NE(system, nullptr);
    RefPtr<ParticleSystem> watch = system;
    scene->addChild(system);
    for (int show = 0; show < 4; ++show) {
        SCOPED_TRACE(show);
        system->setVisible(false);
        seconds(3.f);
        EXPECT_TRUE(renderer.quads.empty());
        system->setVisible(true);
        seconds(0.05f);
        EXPECT_TRUE(system->isActive());
        // In the three frames since it was shown, 50 a second yields two or three births. More
        // than 20 is possible only if it went on emitting while hidden.
        EXPECT_GT(system->particleCount(), 20u);
        EXPECT_FALSE(renderer.quads.empty());
        EXPECT_EQ(system->getParent(), scene);
    }
}

TEST_F(ParticleTest, SameSeedGivesSameParticles)
{
    auto simulate = [this](uint32_t seed) {
        // Seeded before the system is created, so that every random number it draws comes from
        // this seed.
        Random::seed(seed);
        RefPtr<ParticleSystem> system = ParticleSystem::create("gravity.plist");
        system->setPosition(512.f, 384.f);
        run(*system, 0.75f);
        return drawn(*system);
    };
    std::vector<DrawQuad> first = simulate(7);
    // Makes sure there is enough to compare: two empty lists would be equal as well.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(simulate(7), first);
    EXPECT_NE(simulate(8), first);
}

TEST(PlistReader, ReadsEveryValueKind)
{
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>a &amp; b</string>
  <key>count</key><integer>-12</integer>
  <key>scale</key><real>2.5e-1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>bytes</key><data>
    SGVs
    bG8=
  </data>
  <key>list</key><array><integer>1</integer><dict><key>x</key><real>3</real></dict></array>
</dict></plist>)";
    auto root = PlistReader::parse(std::string_view(text));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->type, PlistValue::Type::Dict);
    // Keys are kept in the order of the document, not sorted.
    EXPECT_EQ(root->keys, (std::vector<std::string>{"name", "count", "scale", "on", "off", "bytes", "list"}));
    EXPECT_EQ(root->find("name")->string, "a & b");
    EXPECT_EQ(root->find("count")->integer, -12);
    EXPECT_DOUBLE_EQ(root->find("scale")->asNumber(), 0.25);
    EXPECT_TRUE(root->find("on")->boolean);
    // The type is checked too, as a false flag alone would not show that a boolean was read.
    EXPECT_EQ(root->find("off")->type, PlistValue::Type::Boolean);
    EXPECT_FALSE(root->find("off")->boolean);
    // The white space and line breaks inside the data element are skipped when the base64 text is
    // decoded.
    EXPECT_EQ(root->find("bytes")->data, (std::vector<uint8_t>{'H', 'e', 'l', 'l', 'o'}));
    const PlistValue* list = root->find("list");
    ASSERT_EQ(list->values.size(), 2u);
    EXPECT_EQ(list->values[0].integer, 1);
    EXPECT_DOUBLE_EQ(list->values[1].find("x")->asNumber(), 3.0);
    EXPECT_EQ(root->find("missing"), nullptr);

    // One fault each: empty text, a key without a value, a value without a key, letters after a
    // number, a character outside base64, and a dict that is not closed. Each must give no result
    // and an error text; the string is new in each round, so an earlier message cannot pass for
    // this one.
    for (const char* bad : {"", "<plist><dict><key>a</key></dict></plist>", "<plist><dict><string>x</string></dict></plist>",
                            "<plist><real>1.5x</real></plist>", "<plist><data>SGV$</data></plist>", "<plist><dict>"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(PlistReader::parse(std::string_view(bad), &error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
