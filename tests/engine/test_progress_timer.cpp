#include "engine/actions/ActionManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include "tests/engine/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {


class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::reset();
        // A 40 x 20 part of a bigger texture, starting 10 texels in and 5 down.
        m_texture = RefPtr<Texture>(new Texture(64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFFu)));
        m_texture->release(); // the RefPtr holds the only reference
        m_sprite = Sprite::createWithTexture(m_texture.get());
        m_sprite->setTextureRect(Rect(10.f, 5.f, 40.f, 20.f));
        m_timer = ProgressTimer::create(m_sprite.get());
        m_timer->setPosition(100.f, 100.f);
    }
    void TearDown() override
    {
        m_timer = nullptr;
        m_sprite = nullptr;
        Director::reset();
        AutoreleasePool::drain();
    }
    std::vector<DrawQuad> draw()
    {
        RecordingRenderer renderer;
        m_timer->visit(renderer, AffineTransform::identity());
        return renderer.quads;
    }

    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    RefPtr<ProgressTimer> m_timer;
};

TEST_F(ProgressTimerTest, TakesTheSpritesSizeAndCentreAnchor)
{
    EXPECT_EQ(m_timer->getContentSize(), Size(40.f, 20.f));
    EXPECT_EQ(m_timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(m_timer->getSprite(), m_sprite.get());
    EXPECT_EQ(m_sprite->getParent(), nullptr);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), 0.f);
    m_timer->setPercentage(150.f);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), 100.f);
    m_timer->setPercentage(-5.f);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), 0.f);
}

TEST_F(ProgressTimerTest, DrawsTheUncoveredPartOfTheSprite)
{
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect source;  // texels, from the texture's top-left corner
        Vec2 offset;  // where the quad's bottom-left corner sits in the timer's own space
    };
    const std::vector<Case> cases = {
        // Horizontal bars from the left edge, the right edge and the centre.
        {{0.f, 0.5f}, {1.f, 0.f}, 25.f, {10.f, 5.f, 10.f, 20.f}, {0.f, 0.f}},
        {{1.f, 0.5f}, {1.f, 0.f}, 25.f, {40.f, 5.f, 10.f, 20.f}, {30.f, 0.f}},
        {{0.5f, 0.5f}, {1.f, 0.f}, 50.f, {20.f, 5.f, 20.f, 20.f}, {10.f, 0.f}},
        // A midpoint near an edge: the bar is pushed back inside the sprite.
        {{0.2f, 0.5f}, {1.f, 0.f}, 80.f, {10.f, 5.f, 32.f, 20.f}, {0.f, 0.f}},
        // Vertical bars: growing up from the bottom shows the bottom texel rows (texels run downwards).
        {{0.5f, 0.f}, {0.f, 1.f}, 25.f, {10.f, 20.f, 40.f, 5.f}, {0.f, 0.f}},
        {{0.5f, 1.f}, {0.f, 1.f}, 25.f, {10.f, 5.f, 40.f, 5.f}, {0.f, 15.f}},
        // Both axes from the centre.
        {{0.5f, 0.5f}, {1.f, 1.f}, 50.f, {20.f, 10.f, 20.f, 10.f}, {10.f, 5.f}},
        // Full, and an axis with rate 0 is always whole.
        {{0.f, 0.f}, {1.f, 1.f}, 100.f, {10.f, 5.f, 40.f, 20.f}, {0.f, 0.f}},
        {{0.3f, 0.7f}, {0.f, 0.f}, 0.f, {10.f, 5.f, 40.f, 20.f}, {0.f, 0.f}},
    };
    // The timer is centred on (100, 100): its own space starts at (80, 90).
    const Vec2 origin(80.f, 90.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "midpoint (" << c.midpoint.x << "," << c.midpoint.y << ") rate ("
                                          << c.rate.x << "," << c.rate.y << ") " << c.percent << "%");
        m_timer->setMidpoint(c.midpoint);
        m_timer->setBarChangeRate(c.rate);
        m_timer->setPercentage(c.percent);
        auto quads = draw();
        ASSERT_EQ(quads.size(), 1u);
        const DrawQuad& q = quads[0];
        EXPECT_EQ(q.texture, m_texture.get());
        EXPECT_FLOAT_EQ(q.source.origin.x, c.source.origin.x);
        EXPECT_FLOAT_EQ(q.source.origin.y, c.source.origin.y);
        EXPECT_FLOAT_EQ(q.source.size.width, c.source.size.width);
        EXPECT_FLOAT_EQ(q.source.size.height, c.source.size.height);
        // One unit per texel, no turn, at the visible part's corner.
        EXPECT_FLOAT_EQ(q.transform.a, 1.f);
        EXPECT_FLOAT_EQ(q.transform.d, 1.f);
        EXPECT_FLOAT_EQ(q.transform.b, 0.f);
        EXPECT_FLOAT_EQ(q.transform.c, 0.f);
        EXPECT_FLOAT_EQ(q.transform.tx, origin.x + c.offset.x);
        EXPECT_FLOAT_EQ(q.transform.ty, origin.y + c.offset.y);
    }
}

TEST_F(ProgressTimerTest, NothingAtZeroAndTheSpritesLookOtherwise)
{
    m_timer->setMidpoint(Vec2(0.5f, 0.f));
    m_timer->setBarChangeRate(Vec2(0.f, 1.f));
    EXPECT_TRUE(draw().empty());

    m_sprite->setOpacity(128);
    m_sprite->setColor(Color3B{255, 0, 51});
    m_sprite->setBlendFunc(BlendFunc::under());
    m_timer->setPercentage(40.f);
    auto quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    const float a = 128.f / 255.f;
    EXPECT_FLOAT_EQ(quads[0].color.r, a);
    EXPECT_FLOAT_EQ(quads[0].color.g, 0.f);
    EXPECT_FLOAT_EQ(quads[0].color.b, 0.2f * a);
    EXPECT_FLOAT_EQ(quads[0].color.a, a);
    EXPECT_EQ(quads[0].blend, BlendFunc::under());

    // A flipped sprite shows the mirrored texture: the bar from the left shows its right texels.
    m_sprite->setFlipX(true);
    m_timer->setMidpoint(Vec2(0.f, 0.5f));
    m_timer->setBarChangeRate(Vec2(1.f, 0.f));
    m_timer->setPercentage(25.f);
    quads = draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].source, Rect(40.f, 5.f, 10.f, 20.f));
    Rect covered = quads[0].transform.apply(Rect(0.f, 0.f, 10.f, 20.f));
    EXPECT_EQ(covered, Rect(80.f, 90.f, 10.f, 20.f));
    EXPECT_FLOAT_EQ(quads[0].transform.a, -1.f);
}

TEST_F(ProgressTimerTest, ProgressToDrivesThePercentage)
{
    m_timer->setPercentage(20.f);
    m_timer->runAction(ProgressTo::create(2.f, 100.f));
    m_timer->onEnter();
    auto& actions = Director::getInstance()->getActionManager();
    actions.update(1.f);
    EXPECT_NEAR(m_timer->getPercentage(), 60.f, 1e-3f);
    actions.update(1.5f);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), 100.f);
    m_timer->onExit();
}

} // namespace
