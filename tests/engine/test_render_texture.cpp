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
