/*
 * Draws a rectangle of a texture as one quad. Both create functions end in initWithTexture, which
 * resets the look before it sets texture and rectangle, and draw builds a fresh quad from that
 * state. The sprite holds one reference to its texture, given back when another replaces it or in
 * the destructor.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = new Sprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* sprite = new Sprite();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

Sprite::~Sprite()
{
    if (m_texture) m_texture->release();
}

bool Sprite::initWithFile(const std::string& file)
{
    return initWithTexture(Director::getInstance()->getTextureCache().addImage(file));
}

bool Sprite::initWithTexture(Texture* texture)
{
    m_opacity = 255;
    m_color = Color3B{};
    m_anchor = Vec2(0.5f, 0.5f);
    m_blend = BlendFunc::normal();
    m_flipX = false;
    setTexture(texture);
    setTextureRect(texture ? Rect(0.f, 0.f, float(texture->width()), float(texture->height())) : Rect());
    return texture != nullptr;
}

void Sprite::setTexture(Texture* texture)
{
    // Retain comes before release: setting the same texture again could otherwise free it when
    // this sprite holds the last reference.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::setBlendFunc(BlendFunc blend) { m_blend = blend; }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_texture || m_texture->isEmpty() || m_textureRect.isEmpty()) return;
    DrawQuad quad;
    quad.texture = m_texture;
    quad.source = m_textureRect;
    quad.transform = nodeToWorld;
    if (m_flipX) {
        // Maps x to width - x, so the mirrored picture stays in its box: at width 100, 0 lands on
        // 100 and 100 on 0.
        quad.transform = nodeToWorld.concat(AffineTransform{-1.f, 0.f, 0.f, 1.f, m_textureRect.size.width, 0.f});
    }
    float a = m_opacity / 255.f;
    // Colour is multiplied by alpha: at opacity 128, a full red of 255 becomes about 0.5.
    quad.color = Color4F{m_color.r / 255.f * a, m_color.g / 255.f * a, m_color.b / 255.f * a, a};
    quad.blend = m_blend;
    renderer.drawQuad(quad);
}

} // namespace engine
