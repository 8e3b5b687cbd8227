#include "EngineFixture.h"

#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/RenderTexture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;
namespace fs = std::filesystem;

class RenderTextureTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Each test its own folder: ctest runs them side by side.
        dir = fs::path(::testing::TempDir()) / (std::string("render-texture-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Director::getInstance()->setRenderer(&renderer);
        Director::getInstance()->getFileUtils().setWritablePath(dir.string());
    }
    Sprite* square(int size, uint32_t argb)
    {
        auto* texture = new Texture(size, size, std::vector<uint32_t>(size_t(size) * size, argb));
        Sprite* s = Sprite::createWithTexture(texture);
        texture->release();
        return s;
    }
    std::optional<DecodedImage> load(const std::string& name)
    {
        std::ifstream in(dir / name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return PngCodec::decode(bytes.data(), bytes.size());
    }
    SoftwareRenderer renderer;
    fs::path dir;
};

TEST_F(RenderTextureTest, DrawsATreeUprightAndSavesItWithoutAlpha)
{
    // A red square in the bottom-left quarter, a half-transparent green one near the top right.
    Sprite* red = square(100, 0xffff0000u);
    red->setPosition(100, 100);
    Sprite* green = square(100, 0x80008000u);
    green->setPosition(900, 700);
    layer->addChild(red);
    layer->addChild(green);

    RenderTexture* target = RenderTexture::create(1024, 768);
    target->setPosition(512, 384);
    target->beginWithClear(Color4F{0, 0, 0, 0});
    target->drawNode(*layer);
    target->end();
    ASSERT_TRUE(target->saveToFile("shot.png"));

    auto image = load("shot.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 1024);
    ASSERT_EQ(image->height, 768);
    auto at = [&](int x, int yUp) { return image->pixels[size_t(767 - yUp) * 1024 + size_t(x)]; };
    EXPECT_EQ(at(100, 100), 0xffff0000u);
    EXPECT_EQ(at(900, 700), 0xff008000u); // alpha dropped: composited over black
    EXPECT_EQ(at(500, 400), 0xff000000u);
    // Nothing is left beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(RenderTextureTest, ErasingIntoATargetClearsWhatWasThere)
{
    Sprite* paint = square(200, 0xff3366ffu);
    paint->setPosition(512, 384);
    Sprite* rubber = square(50, 0xffffffffu);
    rubber->setPosition(512, 384);
    rubber->setBlendFunc(BlendFunc::erase());
    layer->addChild(paint);
    RenderTexture* target = RenderTexture::create(1024, 768);
    target->beginWithClear(Color4F{0, 0, 0, 0});
    target->drawNode(*paint);
    target->drawNode(*rubber);
    target->end();
    const auto& px = target->getTexture()->pixels();
    EXPECT_EQ(px[size_t(384) * 1024 + 512], 0u);          // erased to transparent
    EXPECT_EQ(px[size_t(384) * 1024 + 430], 0xff3366ffu); // the paint around it stays
}

TEST_F(RenderTextureTest, AFailedSaveKeepsTheOldPicture)
{
    RenderTexture* target = RenderTexture::create(64, 64);
    target->beginWithClear(Color4F{1, 1, 1, 1});
    target->end();
    ASSERT_TRUE(target->saveToFile("keep.png"));
    auto before = fs::file_size(dir / "keep.png");
    // The writable folder is gone: the save fails, reports it, and writes nothing.
    Director::getInstance()->getFileUtils().setWritablePath((dir / "missing").string());
    EXPECT_FALSE(target->saveToFile("keep.png"));
    EXPECT_EQ(fs::file_size(dir / "keep.png"), before);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(RenderTextureTest, ATargetInASqueezedLayerErasesUnderTheBrush)
{
    // A kitchen layer: squeezed to 0.75 across, about its centre. The target of the window's size is
    // shown by a sprite at the layer's centre; a red sheet and an erasing brush, both children of the
    // same layer, are drawn into it and then hidden, so the frame shows only the target.
    layer->setScaleX(0.75f);
    RenderTexture* target = RenderTexture::create(1024, 768);
    target->setPosition(512, 384);
    layer->addChild(target);
    auto* sheet = new Texture(600, 300, std::vector<uint32_t>(600u * 300u, 0xffff0000u));
    Sprite* picture = Sprite::createWithTexture(sheet);
    sheet->release();
    picture->setPosition(400, 384); // layer x 100 to 700
    Sprite* brush = square(10, 0xffffffffu);
    brush->setBlendFunc(BlendFunc::erase());
    brush->setPosition(200, 400);
    layer->addChild(picture);
    layer->addChild(brush);

    target->beginWithClear(Color4F{0, 0, 0, 0});
    target->drawNode(*picture);
    target->drawNode(*brush);
    target->end();
    picture->setVisible(false);
    brush->setVisible(false);
    frames(1);

    // On screen a layer point x lies at 512 + (x - 512) * 0.75.
    const auto& px = renderer.surfacePixels();
    auto isRed = [&](int x, int yUp) { return px[size_t(767 - yUp) * 1024 + size_t(x)] == 0xffff0000u; };
    std::vector<int> erased;
    for (int x = 0; x < 1024; ++x)
        if (!isRed(x, 400) && isRed(x, 300)) erased.push_back(x);
    // The brush at layer x 195..205 shows at screen x 274.25..281.75.
    ASSERT_FALSE(erased.empty());
    EXPECT_GE(erased.front(), 274);
    EXPECT_LE(erased.back(), 282);
    EXPECT_GE(erased.size(), 6u);
    // The sheet's edges lie under the layer's x 100 and 700 (screen 203 and 653).
    EXPECT_FALSE(isRed(201, 300));
    EXPECT_TRUE(isRed(205, 300));
    EXPECT_TRUE(isRed(651, 300));
    EXPECT_FALSE(isRed(655, 300));
}
