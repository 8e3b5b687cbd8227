#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite;
class Texture;

// An off-screen picture that node trees are drawn into. One texel per design unit. Its sprite
// (getSprite) shows the picture and is its only child, so the render texture can be placed in a scene.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    // Between begin and end, visit() draws into the picture instead of the frame.
    void begin();
    void beginWithClear(const Color4F& color);
    void clear(const Color4F& color);
    void end();
    // Draws `node` (and its children) into the picture; between begin/end. The node's own position,
    // anchor, scale and rotation place it in the picture's space (one texel per design unit, origin
    // bottom left), and its parents' transforms are left out: a node of a squeezed layer lands on the
    // texels that, shown by a sprite at the window centre of that same layer, lie under it. Where the
    // render texture itself stands plays no part.
    void drawNode(Node& node);

    Texture* getTexture() const { return m_texture; }
    Sprite* getSprite() const { return m_sprite; }
    // Saves as PNG without alpha into the writable folder (written atomically). False on failure.
    bool saveToFile(const std::string& name);

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    Texture* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    bool m_drawing = false;
};

} // namespace engine
