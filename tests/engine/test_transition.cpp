/*
 * Drives scene replacement frame by frame, both direct and through a one-second fade, and checks
 * which scene runs, which one hears input and what is drawn. Small scenes hold a counting layer as
 * their child; one kind of layer also asks the director for another scene from inside its input
 * handlers. Such a request takes effect in the next frame, so the tests send input, check the old
 * scene, step a frame and check the new one. Scenes examined after a change are held by RefPtr,
 * which keeps them alive whichever scene the director runs.
 */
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
    // Row 384, column 512 is index 393728, the centre of the frame. The mask drops the alpha byte,
    // leaving just the colour to compare with black.
    uint32_t middle = renderer.surfacePixels()[size_t(384) * 1024 + 512];
    EXPECT_EQ(middle & 0x00ffffffu, 0u);
    d->handleTouchesBegan(0, Vec2(10, 10));
    d->handleTouchesEnded(0, Vec2(10, 10));
    d->handleBackKey();
    EXPECT_EQ(next->touches, 0);
    EXPECT_EQ(next->backs, 0);
    // Makes 61 frames in all, one past the sixty that the fade takes when thirty are half of it.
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
    // Due at about frame 36: after the replacement at frame 10 but well within the 70 frames run
    // in total, so zero rings means the timer was stopped, not that it was still waiting.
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
    // Ten frames beyond the fade let the second replacement take hold. If the fade's own hand-over
    // overwrote the request, `in` would still be running.
    frames(70);
    EXPECT_EQ(d->getRunningScene(), other.get());
    EXPECT_FALSE(in->isRunning());
}

namespace {
// A probe that asks for `next` from its handlers, and may turn its back key off once it has.
class Leaver : public Probe {
public:
    static Leaver* create(Scene* next, bool backOffWhenLeaving)
    {
        auto* l = new Leaver();
        l->init();
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        l->m_next = next;
        l->m_backOff = backOffWhenLeaving;
        l->autorelease();
        return l;
    }
    void onBackKey() override
    {
        Probe::onBackKey();
        leave();
        // With the key off, a second press in the same frame is no longer counted, but the request
        // already made stands.
        if (m_backOff) setKeypadEnabled(false);
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override
    {
        Probe::onTouchesBegan(t);
        leave();
    }
    void onTouchesEnded(const std::vector<Touch*>&) override { ++ends; }
    int ends = 0;

private:
    void leave() { Director::getInstance()->replaceScene(m_next.get()); }
    RefPtr<Scene> m_next;
    bool m_backOff = false;
};
} // namespace

TEST_F(TransitionTest, InputAfterAReplaceInTheSameFrameStaysWithTheSceneThatAskedForIt)
{
    struct Case {
        const char* name;
        bool backOff;            // the leaving layer turns its back key off at the first press
        int backs;               // back presses in one frame
        bool tapTwice;           // two taps in one frame
        int leaverBacks, leaverTouches, leaverEnds;
    };
    // Each row gives the input, then the counts expected of the leaver. In the first, press one is
    // counted and turns the key off, so press two leaves backs at 1; in the second the key stays
    // on and backs reaches 2.
    const Case cases[] = {
        {"two backs, the second does nothing", true, 2, false, 1, 0, 0},
        {"two backs, both heard by the old scene", false, 2, false, 2, 0, 0},
        {"two taps", false, 0, true, 0, 2, 2},
        {"a tap, then the back key", false, 1, true, 1, 2, 2},
    };
    auto* d = Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* arriving = Probe::create();
        RefPtr<Scene> next = sceneWith(arriving);
        auto* leaver = Leaver::create(next.get(), c.backOff);
        RefPtr<Scene> current = sceneWith(leaver);
        d->replaceScene(current.get());
        frames(1);
        ASSERT_EQ(d->getRunningScene(), current.get());
        int started = 0;
        // Set once `current` is already running, so it counts just the start of `next`. It
        // captures a local by reference and has to be cleared before this pass of the loop ends.
        d->setSceneObserver([&](Scene*) { ++started; });

        if (c.tapTwice)
            for (int id : {1, 2}) {
                d->handleTouchesBegan(id, Vec2(10, 10));
                d->handleTouchesEnded(id, Vec2(10, 10));
            }
        for (int i = 0; i < c.backs; ++i) d->handleBackKey();
        EXPECT_EQ(d->getRunningScene(), current.get()); // not yet
        EXPECT_EQ(leaver->backs, c.leaverBacks);
        EXPECT_EQ(leaver->touches, c.leaverTouches);
        EXPECT_EQ(leaver->ends, c.leaverEnds);
        EXPECT_EQ(arriving->backs, 0);
        EXPECT_EQ(arriving->touches, 0);

        // The next frame starts the new scene, once, and later input is its own.
        frames(1);
        EXPECT_EQ(d->getRunningScene(), next.get());
        EXPECT_FALSE(current->isRunning());
        // Two taps ask for the same scene twice, yet it must start once.
        EXPECT_EQ(started, 1);
        d->handleBackKey();
        EXPECT_EQ(arriving->backs, 1);
        EXPECT_EQ(leaver->backs, c.leaverBacks);
        d->setSceneObserver(nullptr);
    }
}

TEST_F(TransitionTest, AReplaceAskedForByInputIsDrawnInTheSameFrame)
{
    SoftwareRenderer renderer;
    auto* d = Director::getInstance();
    d->setRenderer(&renderer);
    auto* arriving = Probe::create();
    Sprite* grey = blank(1024, 768);
    grey->setPosition(512, 384);
    arriving->addChild(grey);
    RefPtr<Scene> next = sceneWith(arriving);
    auto* leaver = Leaver::create(next.get(), false);
    scene->addChild(leaver);
    frames(1);
    ASSERT_EQ(renderer.surfacePixels()[size_t(384) * 1024 + 512], 0xff000000u);
    // The request is made between frames, and the single frame that follows must both switch
    // scenes and draw the new one. Drawing before switching would leave the centre pixel black.
    d->handleBackKey();
    frames(1);
    EXPECT_EQ(renderer.surfacePixels()[size_t(384) * 1024 + 512], 0xff808080u);
}
