// The timed sound cue, run on a node of the running title screen.
#include "app/Globals.h"
#include "app/SoundCueAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/null/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessSession.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using littlepie::SoundCueAction;
using platform::HeadlessSession;

// A voice-over longer than half a second, and a click far shorter than a second.
constexpr const char* kLongSound = "Step1.mp3";
constexpr const char* kShortSound = "click.mp3";

class SoundCueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::freshTestFolder("littlepie-cue-");
        s = std::make_unique<HeadlessSession>(testsupport::gameOptions(m_dir));
        s->launch();
        s->wait(1.6);
        engine::Node* layer = engine::Director::getInstance()->getRunningScene()->getChildren().front();
        node = engine::Node::create();
        layer->addChild(node);
        // Silence the title's voice so that only the cue sounds.
        s->audio().stopAllEffects();
    }
    void TearDown() override
    {
        s.reset();
        fs::remove_all(m_dir);
    }

    // The id of the effect the cue started, checking the sound is as long as the case needs.
    uint32_t started(SoundCueAction* cue) const
    {
        EXPECT_NE(cue->getID(), 0u);
        return cue->getID();
    }
    double lengthOf(uint32_t id) const
    {
        auto it = s->audio().playing().find(id);
        return it == s->audio().playing().end() ? -1.0 : it->second.length;
    }
    size_t plays(const std::string& file) const
    {
        size_t n = 0;
        for (const std::string& line : s->traceOf("effect"))
            if (line == "play " + file) ++n;
        return n;
    }

    fs::path m_dir;
    std::unique_ptr<HeadlessSession> s;
    engine::Node* node = nullptr;
};

TEST_F(SoundCueTest, AShortCueCutsALongerSoundOffWhenItEnds)
{
    SoundCueAction* cue = SoundCueAction::create(kLongSound, 0.16f);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->getID(), 0u);
    node->runAction(cue);
    uint32_t id = started(cue);
    EXPECT_EQ(s->traceOf("effect").back(), std::string("play ") + kLongSound);
    ASSERT_GT(lengthOf(id), 0.5) << kLongSound << " must outlast the cue";

    s->step(9); // 0.15 s
    EXPECT_TRUE(s->audio().isPlaying(id));
    s->step(); // 0.167 s: the cue is over
    EXPECT_FALSE(s->audio().isPlaying(id));
    EXPECT_EQ(s->traceOf("effect").back(), "stop " + std::to_string(id));
    EXPECT_EQ(plays(kLongSound), 1u);
}

TEST_F(SoundCueTest, StoppingTheNodeSilencesARunningCueAndCancelsAComingOne)
{
    struct Case {
        const char* name;
        double stopAfter;  // seconds after the sequence starts (the cue starts at 0.3 s)
        bool byRemoval;    // removed from its parent with clean-up instead of stopAllActions
        bool everPlays;
    };
    for (const Case& c : {Case{"stop all actions during the cue", 0.5, false, true},
                          Case{"removal during the cue", 0.5, true, true},
                          Case{"stop all actions during the delay", 0.2, false, false},
                          Case{"removal during the delay", 0.2, true, false}}) {
        SCOPED_TRACE(c.name);
        engine::Node* target = engine::Node::create();
        node->addChild(target);
        SoundCueAction* cue = SoundCueAction::create(kLongSound, 1.f);
        engine::RefPtr<SoundCueAction> keep(cue);
        target->runAction(engine::Sequence::create({engine::DelayTime::create(0.3f), cue}));
        size_t before = plays(kLongSound);

        s->wait(c.stopAfter);
        uint32_t id = cue->getID();
        ASSERT_EQ(id != 0, c.everPlays);
        if (c.everPlays) {
            ASSERT_TRUE(s->audio().isPlaying(id));
        }
        if (c.byRemoval)
            target->removeFromParentAndCleanup(true);
        else
            target->stopAllActions();
        if (c.everPlays) {
            EXPECT_FALSE(s->audio().isPlaying(id));
            EXPECT_EQ(s->traceOf("effect").back(), "stop " + std::to_string(id));
        }

        s->wait(1.5);
        EXPECT_EQ(plays(kLongSound) - before, c.everPlays ? 1u : 0u);
        EXPECT_TRUE(s->audio().playing().empty());
    }
}

TEST_F(SoundCueTest, AShortSoundStillHoldsTheSequenceForTheWholeCue)
{
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "effects muted" : "effects on");
        // Muted as the settings panel does it: the switch and the player's effect volume.
        littlepie::isSoundOnOff = muted;
        s->audio().setEffectsVolume(muted ? 0.f : 1.f);
        bool next = false;
        size_t before = plays(kShortSound);
        SoundCueAction* cue = SoundCueAction::create(kShortSound, 1.f);
        node->runAction(engine::Sequence::create({cue, engine::CallFunc::create([&next] { next = true; })}));
        // A sequence starts its first action on its first frame.
        s->step();
        uint32_t id = started(cue);
        // The cue plays whatever the switch says; the player's volume keeps it quiet.
        EXPECT_EQ(plays(kShortSound) - before, 1u);
        EXPECT_EQ(s->traceOf("effect").back(), std::string("play ") + kShortSound);
        ASSERT_GT(lengthOf(id), 0.0);
        ASSERT_LT(lengthOf(id), 0.9) << kShortSound << " must be shorter than the cue";

        s->step(56); // 0.95 s
        EXPECT_FALSE(s->audio().isPlaying(id));
        EXPECT_FALSE(next);
        s->step(3); // 1.0 s
        EXPECT_TRUE(next);
    }
    littlepie::isSoundOnOff = false;
}

TEST_F(SoundCueTest, CloneAndReverseAreFreshCuesOfTheSameSoundAndLength)
{
    struct Case {
        const char* name;
        SoundCueAction* (SoundCueAction::*copy)() const;
    };
    for (const Case& c : {Case{"clone", &SoundCueAction::clone}, Case{"reverse", &SoundCueAction::reverse}}) {
        SCOPED_TRACE(c.name);
        SoundCueAction* original = SoundCueAction::create(kLongSound, 0.75f);
        engine::RefPtr<SoundCueAction> keep(original);
        node->runAction(original);
        // Copied while it sounds: the copy has an effect of its own only once it starts.
        uint32_t originalId = started(original);
        SoundCueAction* copy = (original->*c.copy)();
        ASSERT_NE(copy, nullptr);
        engine::RefPtr<SoundCueAction> keepCopy(copy);
        EXPECT_NE(copy, original);
        EXPECT_EQ(copy->getFileName(), kLongSound);
        EXPECT_FLOAT_EQ(copy->getDuration(), 0.75f);
        EXPECT_EQ(copy->getID(), 0u);

        node->stopAllActions();
        node->runAction(copy);
        EXPECT_NE(copy->getID(), 0u);
        EXPECT_NE(copy->getID(), originalId);
        EXPECT_EQ(s->traceOf("effect").back(), std::string("play ") + kLongSound);
        node->stopAllActions();
    }
}

} // namespace
