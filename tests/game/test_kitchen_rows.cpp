// The kitchen frame built from every row of the step table by a small step of the test's own, so the
// frame's branches are tried before the steps that need them: the voice on the backdrop, no next
// button, the cook sliding in, the marker among the step's own sprites, the hint verbs and a
// completion reached twice.

#include "app/Globals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "app/SceneDirectory.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/KitchenSteps.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace littlepie {
// Test names and messages show a row by its step's name.
void PrintTo(const KitchenStep& step, std::ostream* os)
{
    *os << step.name;
}
} // namespace littlepie

namespace {

using littlepie::KitchenSceneFrame;
using littlepie::KitchenStep;
using littlepie::KitchenStepData;
using testsupport::runningLayer;

// A step with one sprite of its own (and, where the row asks for it, the marker among its sprites
// with one more sprite of the same z after it). Its guidance calls only count themselves.
class RowStep : public engine::Layer {
public:
    static engine::Scene* scene(const KitchenStepData& data)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::initAndAutorelease(new RowStep(data)));
        return scene;
    }

    bool init() override
    {
        if (!engine::Layer::init())
            return false;
        frame.buildKitchen(this);
        ownSprite = KitchenSceneFrame::addSprite(this, "blue-bowel.png", {482.01f, 192.77f});
        if (frame.data().markerAmongOwnSprites) {
            frame.addTargetMarker();
            spriteOverMarker = KitchenSceneFrame::addSprite(this, "blue-bowel.png", {100.f, 100.f}, frame.data().markerZ);
        }
        frame.finish(this, &RowStep::firstGuidance, &RowStep::secondGuidance);
        return true;
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override { frame.touchBegan(touches); }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override { frame.touchEnded(touches); }
    void onBackKey() override { frame.backKey(); }

    void firstGuidance() { ++firstCalls; }
    void secondGuidance() { ++secondCalls; }

    KitchenSceneFrame frame;
    engine::Sprite* ownSprite = nullptr;
    engine::Sprite* spriteOverMarker = nullptr;
    int firstCalls = 0;
    int secondCalls = 0;

private:
    explicit RowStep(const KitchenStepData& data) : frame(data) {}
};

class KitchenRows : public ::testing::TestWithParam<KitchenStep> {
protected:
    void SetUp() override
    {
        platform::Options o = testsupport::gameOptions(testsupport::freshTestFolder("littlepie-rows-"));
        s = std::make_unique<platform::HeadlessSession>(o);
        s->launch();
        s->step();
        engine::Director::getInstance()->replaceScene(RowStep::scene(GetParam().data));
        s->step();
        started = s->time();
        ASSERT_NE(step(), nullptr);
    }

    RowStep* step() const { return dynamic_cast<RowStep*>(runningLayer()); }
    // Waits until `seconds` after the step started (at once when that is past).
    void until(double seconds)
    {
        const double left = started + seconds - s->time();
        if (left > 0.0) s->wait(left);
    }

    std::unique_ptr<platform::HeadlessSession> s;
    double started = 0.0;
};

constexpr double kFrame = 1.0 / 60.0 + 0.001; // a frame, plus the trace's rounding

TEST_P(KitchenRows, BuildsTheRowsKitchen)
{
    const KitchenStepData& d = GetParam().data;
    RowStep* layer = step();
    KitchenSceneFrame& f = layer->frame;

    // The cook's body picture, in the step's layer or in a layer of its own that slides in.
    EXPECT_EQ(testsupport::pictureOf(f.cookBody), d.cookBody);
    if (d.cookInSubLayer) {
        ASSERT_NE(f.cookLayer, nullptr);
        EXPECT_EQ(f.cookBody->getParent(), f.cookLayer);
        EXPECT_EQ(f.table->getParent(), layer);
        EXPECT_EQ(f.cookLayer->getPosition(), engine::Vec2(-littlepie::iphon_pos - 650.f, 0.f));
        until(1.9);
        EXPECT_EQ(f.cookLayer->getPosition(), engine::Vec2(0.f, 0.f));
    } else {
        EXPECT_EQ(f.cookLayer, nullptr);
        EXPECT_EQ(f.cookBody->getParent(), layer);
    }

    // The last step has neither a next button nor a backdrop to dim; only the table is widened.
    EXPECT_EQ(f.nextButton != nullptr, d.nextStep != nullptr);
    EXPECT_EQ(f.dimmingBackdrop != nullptr, d.nextStep != nullptr);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(f.table->getScaleX(), 1.35f);
    if (f.dimmingBackdrop) {
        EXPECT_FLOAT_EQ(f.dimmingBackdrop->getScaleX(), 1.35f);
    }

    // The hand waits far away, visible, at the row's z.
    EXPECT_EQ(f.hintHand != nullptr, d.hasHintHand);
    if (f.hintHand) {
        EXPECT_EQ(f.hintHand->getPosition(), d.handParking);
        EXPECT_EQ(f.hintHand->getZOrder(), d.handZ);
        EXPECT_TRUE(f.hintHand->isVisible());
    }

    // The marker at its place and z; placed among the step's sprites, a sprite of its z added after
    // it draws over it.
    ASSERT_NE(f.targetMarker, nullptr);
    EXPECT_EQ(f.targetMarker->getPosition(), d.markerPosition);
    EXPECT_EQ(f.targetMarker->getZOrder(), d.markerZ);
    if (layer->spriteOverMarker) {
        const auto& children = layer->getChildren();
        auto marker = std::find(children.begin(), children.end(), f.targetMarker);
        auto over = std::find(children.begin(), children.end(), layer->spriteOverMarker);
        EXPECT_LT(marker, over);
    }
}

TEST_P(KitchenRows, MarkerGuidanceAndVoiceComeOnTime)
{
    const KitchenStepData& d = GetParam().data;
    RowStep* layer = step();
    KitchenSceneFrame& f = layer->frame;
    EXPECT_EQ(f.targetMarker->isVisible(), d.markerVisible);

    // Frame by frame for 4 s: when the marker shows, when each guidance call comes, which node
    // speaks the opening line.
    double markerShown = d.markerVisible ? 0.0 : -1.0, first = -1.0, second = -1.0;
    bool nextButtonSpoke = false, backdropSpoke = false;
    const double voiceMiddle = d.voiceDelay + d.voiceDuration * 0.5;
    while (s->time() - started < 4.0) {
        s->step();
        const double t = s->time() - started;
        if (markerShown < 0 && f.targetMarker->isVisible()) markerShown = t;
        if (first < 0 && layer->firstCalls > 0) first = t;
        if (second < 0 && layer->secondCalls > 0) second = t;
        if (!d.voiceFile.empty() && std::abs(t - voiceMiddle) < 0.5 / 60.0) {
            nextButtonSpoke = f.nextButton && f.nextButton->numberOfRunningActions() > 0;
            backdropSpoke = f.background->numberOfRunningActions() > 0;
        }
    }
    if (d.markerShowAfter >= 0.f) {
        EXPECT_NEAR(markerShown, d.markerShowAfter, kFrame);
    } else {
        EXPECT_EQ(markerShown, d.markerVisible ? 0.0 : -1.0) << "nobody shows this marker at the start";
    }
    EXPECT_NEAR(first, d.firstGuidanceDelay, kFrame);
    EXPECT_EQ(layer->firstCalls, 1);
    if (d.secondGuidanceDelay >= 0.f) {
        EXPECT_NEAR(second, d.secondGuidanceDelay, kFrame);
    }
    EXPECT_EQ(layer->secondCalls, d.secondGuidanceDelay >= 0.f ? 1 : 0);

    // The opening line starts after its delay on its node and is cut at the end of its cue.
    const auto events = testsupport::traceEvents(s->trace());
    double played = -1.0, stopped = -1.0;
    for (const testsupport::TraceEvent& e : events) {
        if (e.time < started - 1e-3 || e.kind != "effect") continue;
        if (played < 0 && e.details == "play " + d.voiceFile) played = e.time - started;
        else if (played >= 0 && stopped < 0 && e.details.rfind("stop ", 0) == 0) stopped = e.time - started;
        if (d.voiceFile.empty()) {
            EXPECT_EQ(e.details.find("play Step"), std::string::npos) << "this step speaks later on its own";
        }
    }
    if (d.voiceFile.empty())
        return;
    EXPECT_NEAR(played, d.voiceDelay, kFrame) << d.voiceFile;
    EXPECT_NEAR(stopped, d.voiceDelay + d.voiceDuration, kFrame) << d.voiceFile;
    const bool onBackdrop = d.voiceOn == KitchenStepData::VoiceOn::Background;
    EXPECT_EQ(backdropSpoke, onBackdrop);
    EXPECT_EQ(nextButtonSpoke, !onBackdrop);
}

TEST_P(KitchenRows, NextButtonOpensTheNextStepWithTheRowsClick)
{
    const KitchenStepData& d = GetParam().data;
    KitchenSceneFrame& f = step()->frame;
    if (!d.nextStep) {
        EXPECT_EQ(f.nextButton, nullptr);
        f.showCompletionOverlay(); // nothing to show: no crash, nothing appears
        EXPECT_EQ(f.pulsePause(), -1);
        return;
    }
    f.showCompletionOverlay();
    s->step();
    s->useLayerCoords(true);
    s->tap(f.nextButton->getPositionX(), f.nextButton->getPositionY() + 20.f);
    s->step(2);
    const auto effects = s->traceOf("effect");
    EXPECT_NE(std::find(effects.begin(), effects.end(), std::string("play ") + d.nextClick), effects.end());
    // A step that is not in the game yet stands in as the title screen.
    const auto scenes = s->traceOf("scene");
    const bool built = littlepie::makeSceneNamed(d.nextStep) != nullptr;
    EXPECT_EQ(scenes.back(), built ? std::string(d.nextStep) : std::string("MainScreen"));
}

TEST_P(KitchenRows, ReArmedHintsLeaveOneHintOnTheHandAndParkingStopsIt)
{
    KitchenSceneFrame& f = step()->frame;
    if (!f.hintHand)
        GTEST_SKIP() << "this step has no hint hand";
    // A step that re-arms its hint every tenth of a second, switching between patterns, for 3 s.
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 2)
            f.tapHint({300.f, 200.f});
        else
            f.moveHint({100.f, 100.f}, {500.f, 300.f});
        s->wait(0.1);
        ASSERT_EQ(f.hintHand->numberOfRunningActions(), 1u) << "re-arm " << i;
    }
    // The same hint asked for every tenth of a second goes on, so the hand still gets to move.
    f.parkHand(step(), &RowStep::firstGuidance, {4564564.f, 6414564.f});
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        f.moveHint({100.f, 100.f}, {500.f, 300.f});
        s->wait(0.1);
        moved = moved || (f.hintHand->isVisible() && f.hintHand->getPositionX() < 500.f);
    }
    EXPECT_TRUE(moved) << "re-arming the same hint kept starting it over";
    // Taken over by a move hint mid-pulse, the hand has its own scale back.
    f.tapHint({300.f, 200.f});
    s->wait(0.1);
    EXPECT_GT(f.hintHand->getScaleY(), 1.f);
    f.moveHint({100.f, 100.f}, {500.f, 300.f});
    EXPECT_FLOAT_EQ(f.hintHand->getScaleY(), 1.f);
    // The move hint's hand appears after a second at the start, and glides to the end in 0.8 s.
    s->wait(1.05);
    EXPECT_TRUE(f.hintHand->isVisible());
    EXPECT_NEAR(f.hintHand->getPositionX(), 100.f + 400.f * 0.05f / 0.8f, 10.f);
    s->wait(0.8);
    EXPECT_FALSE(f.hintHand->isVisible());

    f.parkHand(step(), &RowStep::firstGuidance, {4564564.f, 6414564.f});
    EXPECT_EQ(f.hintHand->numberOfRunningActions(), 0u);
    EXPECT_EQ(f.hintHand->getPosition(), engine::Vec2(4564564.f, 6414564.f));
}

TEST_P(KitchenRows, ParkingCancelsThePendingGuidanceAndSpokenLinesNeverOverlap)
{
    RowStep* layer = step();
    KitchenSceneFrame& f = layer->frame;
    if (f.hintHand) {
        // Parked before the first guidance comes: it never comes.
        f.parkHand(layer, &RowStep::firstGuidance, {1e6f, 1e6f});
        until(GetParam().data.firstGuidanceDelay + 0.2);
        EXPECT_EQ(layer->firstCalls, 0);
    }
    // Lines asked for in a row: another line ends the one before, so they never talk at once; the
    // same line asked again while it plays goes on.
    const double asked = s->time();
    for (const char* line : {"Step2.mp3", "Step2.mp3", "Step4.mp3", "Step5.mp3"}) {
        f.speak(line, 0.99f, 0.1f);
        s->wait(0.3);
    }
    s->wait(1.5);
    int playing = 0;
    std::vector<std::string> plays;
    for (const testsupport::TraceEvent& e : testsupport::traceEvents(s->trace())) {
        if (e.time < asked - 1e-3 || e.kind != "effect") continue;
        if (e.details.rfind("play Step", 0) == 0) {
            plays.push_back(e.details.substr(5));
            EXPECT_EQ(++playing, 1) << "a line kept talking under the next one, at " << e.time;
        } else if (e.details.rfind("stop ", 0) == 0 && playing > 0) {
            --playing;
        }
    }
    EXPECT_EQ(plays, (std::vector<std::string>{"Step2.mp3", "Step4.mp3", "Step5.mp3"}));
    EXPECT_EQ(playing, 0);
}

TEST_P(KitchenRows, CompletionReachedTwicePulsesOnceWithOnePause)
{
    KitchenSceneFrame& f = step()->frame;
    if (!f.nextButton)
        GTEST_SKIP() << "the last step has no completion overlay";
    until(3.0); // the opening line on the next button is over
    f.showCompletionOverlay();
    const int pause = f.pulsePause();
    ASSERT_TRUE(pause == 0 || pause == 1);
    s->wait(0.5);
    for (int i = 0; i < 5; ++i) {
        f.showCompletionOverlay();
        s->wait(0.2);
        EXPECT_EQ(f.pulsePause(), pause);
    }
    EXPECT_EQ(f.nextButton->numberOfRunningActions(), 1u);
}

std::string rowName(const ::testing::TestParamInfo<KitchenStep>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KitchenRows, ::testing::ValuesIn(littlepie::kitchenSteps()), rowName);

} // namespace
