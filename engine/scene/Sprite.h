#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture;

// A picture. Its content size is the size of the texture rectangle it shows; the anchor is its centre.
class Sprite : public Node {
public:
    // Never fails: a missing picture gives an empty sprite (0 x 0) and one log line.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;

    // Shows another picture: resets opacity to 255, colour to white, anchor to the centre and blend to
    // normal; keeps position, rotation, scale, z, tag, visibility, parent and running actions.
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    // Shows another texture and changes nothing else (the content size and texture rectangle stay).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture; }
    // The part of the texture shown, in texels from its top-left corner; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return m_blend; }
    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;
    Texture* m_texture = nullptr;
    Rect m_textureRect;
    BlendFunc m_blend = BlendFunc::normal();
    bool m_flipX = false;
};

} // namespace engine
