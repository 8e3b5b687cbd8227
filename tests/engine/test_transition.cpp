#include "EngineFixture.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {
// A layer that counts its touches, back keys and timer calls, and whether it still runs.
class Probe : public Layer {
public:
    static Probe* create()
    {
        auto* p = new Probe();
        p->init();
        p->setTouchEnabled(true);
        p->setKeypadEnabled(true);
        p->autorelease();
        return p;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { ++touches; }
    void onBackKey() override { ++backs; }
    void ring() { ++rings; }
    int touches = 0, backs = 0, rings = 0;
};

Scene* sceneWith(Probe* probe)
{
    Scene* s = Scene::create();
    s->addChild(probe);
    return s;
}
} // namespace

using TransitionTest = EngineFixture;

TEST_F(TransitionTest, FadesThroughBlackAndHandsOverWithInputOffMeanwhile)
{
    SoftwareRenderer renderer;
    auto* d = Director::getInstance();
    d->setRenderer(&renderer);
    Sprite* white = blank(1024, 768);
    white->setColor(Color3B{255, 255, 255});
    white->setPosition(512, 384);
    layer->addChild(white);
    auto* next = Probe::create();
    RefPtr<Scene> in = sceneWith(next);
    d->replaceScene(TransitionFade::create(1.f, in.get()));
    frames(30); // half way: black
    uint32_t middle = renderer.surfacePixels()[size_t(384) * 1024 + 512];
    EXPECT_EQ(middle & 0x00ffffffu, 0u);
    d->handleTouchesBegan(0, Vec2(10, 10));
    d->handleTouchesEnded(0, Vec2(10, 10));
    d->handleBackKey();
    EXPECT_EQ(next->touches, 0);
    EXPECT_EQ(next->backs, 0);
    frames(31);
    EXPECT_EQ(d->getRunningScene(), in.get());
    d->handleTouchesBegan(0, Vec2(10, 10));
    d->handleBackKey();
    EXPECT_EQ(next->touches, 1);
    EXPECT_EQ(next->backs, 1);
}

TEST_F(TransitionTest, AReplaceDuringTheFadeEndsTheSceneItWasBringingIn)
{
    auto* d = Director::getInstance();
    auto* cut = Probe::create();
    RefPtr<Scene> in = sceneWith(cut);
    cut->scheduleOnce(&Probe::ring, 0.6f);
    d->replaceScene(TransitionFade::create(1.f, in.get()));
    frames(10);
    ASSERT_TRUE(in->isRunning());
    auto* last = Probe::create();
    d->replaceScene(sceneWith(last));
    frames(60);
    EXPECT_FALSE(in->isRunning());
    EXPECT_EQ(cut->rings, 0);
    EXPECT_EQ(d->getRunningScene()->getChildren().front(), last);
}

TEST_F(TransitionTest, AReplaceOnTheFadesLastFrameIsNotLost)
{
    auto* d = Director::getInstance();
    auto* coming = Probe::create();
    RefPtr<Scene> in = sceneWith(coming);
    auto* after = Probe::create();
    RefPtr<Scene> other = sceneWith(after);
    // The incoming scene moves on at the very frame the fade ends.
    coming->runAction(Sequence::create({DelayTime::create(1.f), CallFunc::create([&] { d->replaceScene(other.get()); })}));
    d->replaceScene(TransitionFade::create(1.f, in.get()));
    frames(70);
    EXPECT_EQ(d->getRunningScene(), other.get());
    EXPECT_FALSE(in->isRunning());
}
