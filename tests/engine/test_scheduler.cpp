/*
 * Advances a scene by whole frames and checks on which frame timers and actions take effect. The
 * numbers treat a frame as 1/60 s, so a 1.5 s delay is due on frame 90, and several tests look one
 * frame before a deadline and again on it. A small layer counts its call-backs in public fields,
 * which the tests read between calls to frames(). Pausing a node, stopping the loop and replacing
 * the scene are then put between scheduling and deadline to see what still counts.
 */
#include "EngineFixture.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {
// A layer with member operations to put on timers, as screens do.
class TimedLayer : public Layer {
public:
    static TimedLayer* create()
    {
        auto* l = new TimedLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void ring() { ++rings; }
    void other() { ++others; }
    void replaceScene()
    {
        // Counted before the switch, so a test can tell a call-back that ran from one that ran to
        // its end.
        ++rings;
        Scene* next = Scene::create();
        Director::getInstance()->replaceScene(next);
        afterReplace = true; // the rest of the call-back still runs
    }
    int rings = 0;
    int others = 0;
    bool afterReplace = false;
};
} // namespace

using SchedulerTest = EngineFixture;

TEST_F(SchedulerTest, OneShotFiresOnceOnTheFrameItsDelayElapses)
{
    auto* t = TimedLayer::create();
    scene->addChild(t);
    t->scheduleOnce(&TimedLayer::ring, 1.5f);
    frames(89);
    EXPECT_EQ(t->rings, 0);
    frames(1);
    EXPECT_EQ(t->rings, 1);
    frames(200);
    EXPECT_EQ(t->rings, 1);
}

TEST_F(SchedulerTest, PendingTimerIsNotScheduledTwiceAndCanBeCancelled)
{
    auto* t = TimedLayer::create();
    scene->addChild(t);
    t->scheduleOnce(&TimedLayer::ring, 1.f);
    frames(30);
    // Restarting the timer here would move its deadline from frame 60 to frame 90, and the check
    // after the next 30 frames would see no ring.
    t->scheduleOnce(&TimedLayer::ring, 1.f); // pending: ignored, keeps its first deadline
    t->scheduleOnce(&TimedLayer::other, 0.6f);
    EXPECT_TRUE(t->isScheduled(&TimedLayer::ring));
    frames(30);
    EXPECT_EQ(t->rings, 1);
    EXPECT_EQ(t->others, 0);
    // At this point the timer has counted 0.5 s of its 0.6 s, so it is cancelled six frames before
    // it would fire.
    t->unschedule(&TimedLayer::other);
    frames(120);
    EXPECT_EQ(t->rings, 1);
    EXPECT_EQ(t->others, 0);
    // Once fired it may be scheduled again.
    t->scheduleOnce(&TimedLayer::ring, 0.1f);
    frames(6);
    EXPECT_EQ(t->rings, 2);
}

TEST_F(SchedulerTest, PausedNodeStopsItsTimersAndStoppedLoopRunsNothing)
{
    auto* t = TimedLayer::create();
    scene->addChild(t);
    t->scheduleOnce(&TimedLayer::ring, 1.f);
    frames(30);
    t->pauseSchedulerAndActions();
    frames(600);
    EXPECT_EQ(t->rings, 0);
    t->resumeSchedulerAndActions();
    Director::getInstance()->stopAnimation();
    frames(600);
    EXPECT_EQ(t->rings, 0);
    Director::getInstance()->startAnimation();
    // Half of the 1 s delay was counted before the pause. Neither the paused nor the stopped 600
    // frames add to it, which leaves exactly 30 frames.
    frames(29);
    EXPECT_EQ(t->rings, 0);
    frames(1);
    EXPECT_EQ(t->rings, 1);
}

TEST_F(SchedulerTest, TimersAndActionsStartCountingWhenTheSceneRuns)
{
    RefPtr<Scene> next = Scene::create();
    auto* t = TimedLayer::create();
    next->addChild(t);
    t->scheduleOnce(&TimedLayer::ring, 0.5f);
    frames(60); // not running yet
    EXPECT_EQ(t->rings, 0);
    Director::getInstance()->replaceScene(next.get());
    frames(29);
    EXPECT_EQ(t->rings, 0);
    frames(1);
    EXPECT_EQ(t->rings, 1);
}

TEST_F(SchedulerTest, ReplacingTheSceneEndsItsTimersAndActions)
{
    auto* t = TimedLayer::create();
    // The test reads the layer and its child after the scene has been replaced, so it holds its
    // own reference until the release at the end.
    t->retain();
    scene->addChild(t);
    t->scheduleOnce(&TimedLayer::replaceScene, 0.2f);
    t->scheduleOnce(&TimedLayer::other, 0.5f);
    Sprite* s = blank(4, 4);
    t->addChild(s);
    s->runAction(MoveBy::create(2.f, Vec2(100, 0)));
    frames(12);
    EXPECT_EQ(t->rings, 1);
    EXPECT_TRUE(t->afterReplace);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    float x = s->getPositionX();
    // Runs well past the 0.5 s deadline of the second timer, while the 2 s move would still be
    // under way.
    frames(60);
    EXPECT_EQ(t->others, 0);
    EXPECT_EQ(s->getPositionX(), x);
    EXPECT_FALSE(t->isScheduled(&TimedLayer::other));
    t->release();
}

TEST_F(SchedulerTest, CallbackScheduledDuringAnUpdateWaitsForTheNextFrame)
{
    auto* t = TimedLayer::create();
    scene->addChild(t);
    Sprite* s = blank(4, 4);
    t->addChild(s);
    s->setPosition(0, 0);
    // An action started by a call-back in the middle of a frame begins counting on the next one.
    s->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([s] { s->runAction(MoveBy::create(0.1f, Vec2(60, 0))); })}));
    frames(6);
    EXPECT_EQ(s->getPositionX(), 0.f);
    // The delay ends on frame 6, so the move counts frames 7 to 9: three of its six steps, or 30
    // of 60 units.
    frames(3);
    EXPECT_NEAR(s->getPositionX(), 30.f, 1e-3f);
}

TEST_F(SchedulerTest, TimerScheduledByAnActionCallbackCountsFromTheNextFrameLikeAnAction)
{
    // A call-back that starts a 0.5 s move and a 0.5 s timer: the move's last step comes before the timer.
    auto* t = TimedLayer::create();
    scene->addChild(t);
    Sprite* s = blank(4, 4);
    t->addChild(s);
    s->setPosition(0, 0);
    // A negative start value tells a timer that did not fire from one that fired before the move
    // began.
    float xWhenTimerFired = -1.f;
    t->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                       s->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
                                       t->scheduleOnceKeyed(TimerKey{}, 0.5f, [&] { xWhenTimerFired = s->getPositionX(); });
                                   })}));
    frames(6 + 30);
    EXPECT_NEAR(xWhenTimerFired, 60.f, 1e-3f);
}
