/*
 * Checks where actions put a node and on which frame they end, by stepping whole frames of 1/60 s
 * through the Director instead of calling the actions directly. A test adds a sprite to the
 * fixture's layer, runs an action on it, calls frames(n), then reads the sprite or a local that a
 * callback changed. Durations are mostly whole numbers of frames, so an action that ends one frame
 * early or late shows up. Callbacks capture locals by reference, which holds because no test steps
 * a frame after its body returns.
 */
#include "EngineFixture.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;

using ActionTest = EngineFixture;

TEST_F(ActionTest, CurvesAtSampleTimes)
{
    struct Case {
        const char* name;
        // A factory instead of a ready action, so that each row's action is made just before it
        // runs.
        std::function<Action*()> make;
        int frame; // sampled after this many 1/60 s frames
        std::function<float(Node*)> read;
        float expected;
        Vec2 from{100.f, 100.f};
        // The rows that start far away tighten this to 1e-4. Near 4564564 a float moves in steps
        // of 0.5, and near 211351136 in steps of 16, so adding a delta to the start would miss the
        // target; the last step has to set the end point itself.
        float tolerance = 0.05f;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto sx = [](Node* n) { return n->getScaleX(); };
    auto rot = [](Node* n) { return n->getRotation(); };
    // Expected values follow from the share of time elapsed. Rotating by 360 over 5 s gives 90
    // after 75 frames (1.25 s). The back-out row is at 0.7 of its time, where the usual overshoot
    // of 1.70158 gives 0.09 * (2.70158 * -0.3 + 1.70158) + 1 = 1.0802, so x is 100 + 108.02.
    std::vector<Case> cases = {
        {"move to, half way", [] { return MoveTo::create(1.f, Vec2(160, 100)); }, 30, x, 130.f},
        {"move by, end", [] { return MoveBy::create(0.5f, Vec2(-100, 0)); }, 30, x, 0.f},
        {"jump by, top of the single hop", [] { return JumpBy::create(1.f, Vec2(0, 0), 50.f, 1); }, 30, y, 150.f},
        {"jump by, two hops: between them it is down", [] { return JumpBy::create(1.2f, Vec2(0, 0), 50.f, 2); }, 36, y, 100.f},
        {"jump to, lands exactly", [] { return JumpTo::create(0.2f, Vec2(165.53f, 725.36f), 10.f, 1); }, 12, y, 725.36f},
        // A hand parked millions of units away must still arrive on the very point it shows.
        {"move to from far away lands exactly", [] { return MoveTo::create(0.8f, Vec2(243.52f, 185.23f)); }, 48, x,
         243.52f, {4564564.f, 6414564.f}, 1e-4f},
        {"jump to from far away lands exactly", [] { return JumpTo::create(0.f, Vec2(243.52f, 185.23f), 0.f, 1); }, 1, x,
         243.52f, {211351136.f, 1352131.f}, 1e-4f},
        {"negative height hops down", [] { return JumpBy::create(0.2f, Vec2(22, 0), -25.f, 1); }, 6, y, 75.f},
        {"scale to", [] { return ScaleTo::create(0.4f, 0.5f); }, 12, sx, 0.75f},
        {"rotate to takes the shorter way", [] { return RotateTo::create(1.f, 350.f); }, 60, rot, -10.f},
        {"rotate by", [] { return RotateBy::create(5.f, 360.f); }, 75, rot, 90.f},
        {"back-out overshoots", [] { return EaseBackOut::create(MoveBy::create(1.f, Vec2(100, 0))); }, 42, x, 208.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = blank(10, 10);
        s->setPosition(c.from);
        layer->addChild(s);
        s->runAction(c.make());
        frames(c.frame);
        EXPECT_NEAR(c.read(s), c.expected, c.tolerance);
        // Removing with cleanup leaves neither the sprite nor its action to run on during the next
        // row's frames.
        layer->removeChild(s, true);
    }
}

TEST_F(ActionTest, SequenceEndsOnTheFrameWhereItsTimeHasElapsed)
{
    // Stays -1 if the callback never runs, which no frame number can be mistaken for.
    int calledAt = -1;
    int frame = 0;
    Sprite* s = blank(10, 10);
    layer->addChild(s);
    s->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { calledAt = frame; })}));
    // The loop advances the variable that the callback reads. Counting from 1 makes the recorded
    // value the number of frames stepped: 0.3 s * 60 = 18. Running on to 30 lets a late call show
    // its real frame.
    for (frame = 1; frame <= 30; ++frame) frames(1);
    EXPECT_EQ(calledAt, 18);
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextAction)
{
    // Three 0.25 s moves: 15 frames each; after 16 frames the second has run one frame.
    Sprite* s = blank(10, 10);
    s->setPosition(0, 0);
    layer->addChild(s);
    s->runAction(Sequence::create({MoveBy::create(0.25f, Vec2(60, 0)), MoveBy::create(0.25f, Vec2(0, 60)), MoveBy::create(0.25f, Vec2(60, 0))}));
    frames(16);
    EXPECT_NEAR(s->getPositionX(), 60.f, 1e-3f);
    // One frame of a 15-frame move over 60 units is 4. It would still be 0 if starting the second
    // move used up a frame.
    EXPECT_NEAR(s->getPositionY(), 4.f, 1e-3f);
    // 16 + 29 = 45 frames, exactly the three moves, so the sequence must already be gone and not
    // linger for one more frame.
    frames(29);
    EXPECT_NEAR(s->getPositionX(), 120.f, 1e-3f);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnAndRepeatTiming)
{
    Sprite* s = blank(10, 10);
    layer->addChild(s);
    int passes = 0;
    // Pulse of 0.4 s a pass, repeated "without end".
    s->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.2f, 1.f, 1.1f), ScaleTo::create(0.2f, 1.f, 1.f),
                                                  CallFunc::create([&] { ++passes; })}),
                                4294967295u));
    Sprite* t = blank(10, 10);
    layer->addChild(t);
    // A spawn lasts as long as its longest member. The scaling is done after 36 frames, but the
    // 1.2 s move, which goes nowhere, keeps the action running until frame 72.
    t->runAction(Spawn::create({MoveBy::create(1.2f, Vec2(0, 0)), ScaleTo::create(0.6f, 2.f)}));
    frames(36);
    // 36 frames are 0.6 s, one and a half passes, and only the finished one counts.
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(t->getScaleX(), 2.f, 1e-4f);
    EXPECT_EQ(t->numberOfRunningActions(), 1u);
    frames(36);
    EXPECT_EQ(t->numberOfRunningActions(), 0u);
    // The third pass ends exactly on frame 72 (1.2 s), so it must count in spite of the rounding
    // in 72 float steps of 1/60.
    EXPECT_EQ(passes, 3);
    frames(60 * 10);
    EXPECT_EQ(passes, 28); // 11.2 s at 0.4 s a pass
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythm)
{
    Sprite* s = blank(10, 10);
    layer->addChild(s);
    std::vector<int> at;
    int frame = 0;
    s->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { at.push_back(frame); })})));
    for (frame = 1; frame <= 120; ++frame) frames(1);
    // Each round takes 30 frames with nothing lost between rounds. If a new round began a frame
    // late, the calls would drift to 30, 61, 92.
    EXPECT_EQ(at, (std::vector<int>{30, 60, 90, 120}));
}

TEST_F(ActionTest, PauseAndResumeContinueWhereTheyStopped)
{
    Sprite* s = blank(10, 10);
    s->setPosition(0, 0);
    layer->addChild(s);
    s->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    frames(30);
    s->pauseSchedulerAndActions();
    // Long enough to finish the one-second move if paused time counted; the sprite must instead
    // stay at its half-way point.
    frames(100);
    EXPECT_NEAR(s->getPositionX(), 30.f, 1e-3f);
    s->resumeSchedulerAndActions();
    frames(15);
    EXPECT_NEAR(s->getPositionX(), 45.f, 1e-3f);
}

TEST_F(ActionTest, CallbackMayStopItsOwnNodeOrRemoveIt)
{
    Sprite* s = blank(10, 10);
    layer->addChild(s);
    bool after = false;
    // The callback stops the sequence that is calling it, so the engine must get through the rest
    // of that step without running the next callback.
    s->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([s] { s->stopAllActions(); }),
                                   CallFunc::create([&] { after = true; })}));
    Sprite* r = blank(10, 10);
    layer->addChild(r);
    // Harder still, removal with cleanup may release the node itself during its own action, so the
    // test does not touch r afterwards.
    r->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([r] { r->removeFromParentAndCleanup(true); }),
                                   CallFunc::create([&] { after = true; })}));
    frames(20);
    EXPECT_FALSE(after);
    // Only s is left: stopping its actions keeps the node, while r has been removed.
    EXPECT_EQ(layer->getChildren().size(), 1u);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsDelayAndKeepsTheLast)
{
    // Two pictures on disk, as frame animations name them.
    std::string dir = ::testing::TempDir() + "/frames";
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 2; ++i) {
        // The pictures are 5 and 6 pixels wide and the sprite starts at 4, so the width alone
        // tells which one is showing.
        auto png = PngCodec::encodeWithAlpha(4 + i, 4, std::vector<uint32_t>(size_t(4 + i) * 4, 0xff000000u | uint32_t(i)));
        ASSERT_TRUE(png);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the animation loads it.
        std::ofstream(dir + "/lid-" + std::to_string(i) + ".png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    Director::getInstance()->getFileUtils().setAssetRoot(dir);
    Sprite* s = blank(4, 4);
    layer->addChild(s);
    // One round is two pictures of 0.2 s and a wait of 3 s: 3.4 s, or 204 frames.
    s->runAction(RepeatForever::create(Sequence::create({Animate::create(Animation::create({"lid-1.png", "lid-2.png"}, 0.2f)), DelayTime::create(3.f)})));
    auto width = [s] { return int(s->getContentSize().width); };
    frames(1);
    EXPECT_EQ(width(), 5);
    frames(10);
    EXPECT_EQ(width(), 5); // 11 frames: still the first
    frames(1);
    EXPECT_EQ(width(), 6); // 0.2 s: the second
    frames(60 * 3);
    EXPECT_EQ(width(), 6); // it stays through the wait
    // The frames so far add up to 1 + 10 + 1 + 180 + 13 = 205, one past the round's end, so the
    // first picture is back.
    frames(12 + 1);
    EXPECT_EQ(width(), 5); // 3.4 s: the next blink
}

TEST_F(ActionTest, RepeatOfAnInstantActionRunsEveryPassAtOnce)
{
    Sprite* s = blank(10, 10);
    layer->addChild(s);
    int inside = 0, alone = 0;
    bool after = false;
    // An instant action has no duration to pace the passes by. All three must run within a single
    // frame, and the sequence must go on to its next action in that same frame.
    s->runAction(Sequence::create({Repeat::create(CallFunc::create([&] { ++inside; }), 3), CallFunc::create([&] { after = true; })}));
    // The same repeat with no sequence around it, so that it is stepped directly as the node's own
    // action.
    s->runAction(Repeat::create(CallFunc::create([&] { ++alone; }), 3));
    frames(1);
    EXPECT_EQ(inside, 3);
    EXPECT_TRUE(after);
    EXPECT_EQ(alone, 3);
}
