#include "engine/scene/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture()
{
    if (m_drawing)
        end();
    if (m_texture)
        m_texture->release();
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    m_texture = new Texture(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0u));
    // Render targets keep row 0 at the top of their design space, like every texture, so the sprite
    // shows the picture upright without flipping.
    m_sprite = Sprite::createWithTexture(m_texture);
    if (!m_sprite)
        return false;
    // The node has no size of its own: its position is the picture's centre.
    m_sprite->setPosition(0.f, 0.f);
    addChild(m_sprite);
    return true;
}

void RenderTexture::begin()
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !m_texture || m_drawing)
        return;
    renderer->beginTarget(*m_texture);
    m_drawing = true;
}

void RenderTexture::beginWithClear(const Color4F& color)
{
    begin();
    clear(color);
}

void RenderTexture::clear(const Color4F& color)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !m_texture)
        return;
    if (m_drawing) {
        renderer->clearTarget(color);
        return;
    }
    renderer->beginTarget(*m_texture);
    renderer->clearTarget(color);
    renderer->endTarget();
}

void RenderTexture::end()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    if (Renderer* renderer = Director::getInstance()->getRenderer())
        renderer->endTarget();
}

void RenderTexture::drawNode(Node& node)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !m_drawing)
        return;
    // The picture covers its design space the way the screen covers the window: the node's own
    // transform maps straight onto texels and its parents are left out. Shown by a sprite centred in
    // the node's own parent, each texel then lies under the point of the parent it was drawn at,
    // whatever that parent's scale.
    node.visit(*renderer, AffineTransform::identity());
}

bool RenderTexture::saveToFile(const std::string& name)
{
    if (!m_texture || m_texture->isEmpty())
        return false;
    std::optional<std::vector<uint8_t>> bytes =
        PngCodec::encodeOpaque(m_texture->width(), m_texture->height(), m_texture->pixels());
    if (!bytes)
        return false;
    FileUtils& files = Director::getInstance()->getFileUtils();
    return files.writeFileAtomically(files.getWritablePath() + name, *bytes);
}

} // namespace engine
