/*
 * Checks the geometry, draw order and lifetime rules of nodes and sprites. Boxes and points are
 * worked out by hand and compared with what a node reports about itself or converts to world
 * space. Draw order is read from a recording renderer or from the child list after a frame has
 * run. The last tests cover what a sprite keeps when it is given a new picture, and when
 * references and scheduled calls end.
 */
#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/Director.h"
#include "tests/engine/RecordingRenderer.h"

#include <filesystem>
#include <fstream>

#include <cmath>

using namespace engine;

namespace {
// Compares the lower left corner and the size within 0.01, since turned and scaled boxes carry
// float error.
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.minX(), x, 0.01f);
    EXPECT_NEAR(r.minY(), y, 0.01f);
    EXPECT_NEAR(r.size.width, w, 0.01f);
    EXPECT_NEAR(r.size.height, h, 0.01f);
}
} // namespace

using NodeTest = EngineFixture;

TEST_F(NodeTest, BoundingBoxIncludesAnchorScaleAndRotation)
{
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 100 x 50 picture at (200, 300).
    const float diag45 = (100.f + 50.f) * std::sqrt(0.5f);
    // The box is in the parent's space and its minimum is position minus anchor times size: anchor
    // y 0.25 gives 300 - 0.25 * 50 = 287.5. A flip must not give a negative width. For a turn by
    // angle t the width is 100 cos t + 50 sin t; 0.8727 is 50 degrees in radians, which gives
    // about 102.6 x 108.7.
    std::vector<Case> cases = {
        {"centre anchor", {0.5f, 0.5f}, 1.f, 1.f, 0.f, Rect(150, 275, 100, 50)},
        {"corner anchor", {0.f, 0.f}, 1.f, 1.f, 0.f, Rect(200, 300, 100, 50)},
        {"anchor (0.5, 0.25)", {0.5f, 0.25f}, 1.f, 1.f, 0.f, Rect(150, 287.5f, 100, 50)},
        {"scaled", {0.5f, 0.5f}, 2.f, 0.5f, 0.f, Rect(100, 287.5f, 200, 25)},
        {"flipped x", {0.5f, 0.5f}, -1.f, 1.f, 0.f, Rect(150, 275, 100, 50)},
        {"quarter turn", {0.5f, 0.5f}, 1.f, 1.f, 90.f, Rect(175, 250, 50, 100)},
        {"eighth turn grows the box", {0.5f, 0.5f}, 1.f, 1.f, 45.f, Rect(200 - diag45 / 2, 300 - diag45 / 2, diag45, diag45)},
        {"minus fifty degrees", {0.5f, 0.5f}, 1.f, 1.f, -50.f,
         Rect(200 - (100 * std::cos(0.8727f) + 50 * std::sin(0.8727f)) / 2, 300 - (100 * std::sin(0.8727f) + 50 * std::cos(0.8727f)) / 2,
              100 * std::cos(0.8727f) + 50 * std::sin(0.8727f), 100 * std::sin(0.8727f) + 50 * std::cos(0.8727f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = blank(100, 50);
        s->setPosition(200, 300);
        s->setAnchorPoint(c.anchor);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        expectRect(s->boundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, RotationIsClockwise)
{
    Sprite* s = blank(100, 10);
    // Anchored at the middle of its left end, the bar turns about that point, which lies at the
    // origin; the tip is 100 units away from it.
    s->setAnchorPoint(Vec2(0.f, 0.5f));
    s->setRotation(90.f);
    layer->addChild(s);
    // The right end of the bar, turned a quarter clockwise, points down.
    Vec2 tip = s->convertToWorldSpace(Vec2(100.f, 5.f));
    EXPECT_NEAR(tip.x, 0.f, 0.01f);
    EXPECT_NEAR(tip.y, -100.f, 0.01f);
}

TEST_F(NodeTest, SqueezedLayerScalesAboutItsCentreAndTouchesConvertBack)
{
    layer->setScaleX(0.75f);
    struct Case {
        float layerX, windowX;
    };
    // The layer shrinks about x = 512: 0 maps to 512 - 512 * 0.75 = 128, and 1149.25, beyond the
    // right edge, to 512 + 637.25 * 0.75 = 989.94.
    for (Case c : std::vector<Case>{{0.f, 128.f}, {1024.f, 896.f}, {512.f, 512.f}, {1149.25f, 989.94f}}) {
        SCOPED_TRACE(c.layerX);
        Vec2 w = layer->convertToWorldSpace(Vec2(c.layerX, 300.f));
        EXPECT_NEAR(w.x, c.windowX, 0.01f);
        EXPECT_NEAR(w.y, 300.f, 0.01f);
        // A touch at that window point, in view pixels of a 16:9 surface, lands back on the layer point.
        auto* d = Director::getInstance();
        d->setFrameSize(1920.f, 1080.f);
        // The window is stretched on each axis and y is flipped, as view pixels count from the
        // top: window (128, 300) becomes view (240, 658.125).
        Vec2 view(c.windowX * 1920.f / 1024.f, (768.f - 300.f) * 1080.f / 768.f);
        Vec2 back = layer->convertToNodeSpace(d->convertToGL(view));
        EXPECT_NEAR(back.x, c.layerX, 0.05f);
        EXPECT_NEAR(back.y, 300.f, 0.05f);
        d->setFrameSize(1024.f, 768.f);
    }
}

TEST_F(NodeTest, LayerIsPlacedByItsCorner)
{
    Layer* tray = Layer::create();
    // The position moves the layer's lower left corner, not its centre, so children shift by
    // exactly 300: 808.53 + 300 = 1108.53. The point (5, 5) is the egg's middle, where its anchor
    // sits.
    tray->setPosition(300.f, 0.f);
    layer->addChild(tray);
    Sprite* egg = blank(10, 10);
    egg->setPosition(808.53f, 203.71f);
    tray->addChild(egg);
    Vec2 w = egg->convertToWorldSpace(Vec2(5.f, 5.f));
    EXPECT_NEAR(w.x, 1108.53f, 0.01f);
    EXPECT_NEAR(w.y, 203.71f, 0.01f);
}

TEST_F(NodeTest, HiddenNodesKeepTheirBox)
{
    Sprite* s = blank(40, 20);
    s->setPosition(100, 100);
    layer->addChild(s);
    // Taken before hiding, so the comparison shows that visibility plays no part in the box.
    Rect shown = s->boundingBox();
    s->setVisible(false);
    EXPECT_EQ(s->boundingBox(), shown);
}

TEST_F(NodeTest, NegativeZDrawsBeforeTheParentAndTheRestAfterIt)
{
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    Sprite* parent = blank(10, 10);
    layer->addChild(parent);
    Sprite* behind = blank(11, 11);
    Sprite* front = blank(12, 12);
    Sprite* first = blank(13, 13);
    // Each sprite has its own width, which names it in the recorded quads. They are added out of z
    // order, so arrival order alone could not give 11, 10, 13, 12.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    parent->addChild(first, 0);
    frames(1);
    std::vector<float> widths;
    for (const auto& q : renderer.quads) widths.push_back(q.source.size.width);
    EXPECT_EQ(widths, (std::vector<float>{11, 10, 13, 12}));
    // The renderer lives on this function's stack, so the Director must let go of it before the
    // test returns.
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(NodeTest, ChildrenDrawInZThenArrivalOrder)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    layer->addChild(a, 2);
    layer->addChild(b, 0);
    layer->addChild(c, 2);
    frames(1);
    ASSERT_EQ(layer->getChildren().size(), 3u);
    EXPECT_EQ(layer->getChildren()[0], b);
    EXPECT_EQ(layer->getChildren()[1], a);
    EXPECT_EQ(layer->getChildren()[2], c);
    // Giving a z again moves it behind the later ones of that z.
    a->setZOrder(2);
    frames(1);
    EXPECT_EQ(layer->getChildren()[2], a);
}

TEST_F(NodeTest, ReinitialisingFromFileResetsLookButGivingATextureDoesNot)
{
    Sprite* s = blank(40, 20);
    layer->addChild(s, 3, 77);
    s->setPosition(10, 20);
    s->setRotation(30);
    s->setScale(2);
    s->setOpacity(254);
    s->setColor(Color3B{10, 20, 30});
    s->setAnchorPoint(Vec2(0, 0));
    s->setBlendFunc(BlendFunc::erase());
    s->setVisible(false);

    // The test owns one reference from new and drops it with release() only after both calls have
    // used the texture.
    auto* other = new Texture(8, 8, std::vector<uint32_t>(64, 0xffffffffu));
    s->setTexture(other);
    EXPECT_EQ(s->getOpacity(), 254);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::erase());

    // Unlike setTexture above, this puts opacity, colour, anchor and blend back to their defaults
    // and takes the size from the texture.
    s->initWithTexture(other);
    other->release();
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_EQ(s->getColor(), Color3B{});
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::normal());
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    // Kept: position, rotation, scale, z, tag, visibility, parent.
    EXPECT_EQ(s->getPosition(), Vec2(10, 20));
    EXPECT_EQ(s->getRotation(), 30.f);
    EXPECT_EQ(s->getScaleX(), 2.f);
    EXPECT_EQ(s->getZOrder(), 3);
    EXPECT_EQ(s->getTag(), 77);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getParent(), layer);
}

TEST_F(NodeTest, ReinitialisingFromAFileKeepsRunningActions)
{
    std::string dir = ::testing::TempDir() + "/reinit";
    std::filesystem::create_directories(dir);
    auto png = PngCodec::encodeWithAlpha(6, 4, std::vector<uint32_t>(24, 0xff102030u));
    ASSERT_TRUE(png);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the sprite loads it.
    std::ofstream(dir + "/cracked.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    Director::getInstance()->getFileUtils().setAssetRoot(dir);
    Sprite* s = blank(40, 20);
    layer->addChild(s);
    s->setOpacity(254);
    s->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    frames(30);
    // Halfway through the one-second move, at about x = 30. Had the reload stopped the action, the
    // sprite would not reach 60 after the next 30 frames.
    s->initWithFile("cracked.png");
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    frames(30);
    EXPECT_NEAR(s->getPositionX(), 60.f, 1e-3f);
}

TEST_F(NodeTest, RemovedChildIsReleasedAndItsActionsEnd)
{
    Sprite* s = blank(4, 4);
    layer->addChild(s);
    s->retain();
    // Due in one second, so it is still pending when the child is removed a frame later. The count
    // of three below shows that scheduling takes no reference.
    s->scheduleOnce(&Node::cleanup, 1.f);
    EXPECT_EQ(s->referenceCount(), 2u + 1u); // ours, the parent's, the pool's
    frames(1);
    EXPECT_EQ(s->referenceCount(), 2u);
    layer->removeChild(s, true);
    EXPECT_EQ(s->referenceCount(), 1u);
    EXPECT_FALSE(s->isScheduled(&Node::cleanup));
    EXPECT_EQ(s->getParent(), nullptr);
    // Drops the last reference; the sprite must not be touched after this.
    s->release();
}
