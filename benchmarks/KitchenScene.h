#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <vector>

namespace bench {

// A stand-in for a kitchen step: a wide background, a table and about thirty pictures with
// transparency, a few turned and scaled. Pixels are random but seeded, so every run draws the same.
class KitchenScene {
  public:
    KitchenScene();

    // The frame's quads in drawing order (design 1024 x 768).
    std::vector<engine::DrawQuad> quads() const;
    // What changes between two ordinary frames: the eyelid swaps picture, the marker turns a little,
    // the hand moves a little.
    void advance();

  private:
    struct Item {
        const engine::Texture* texture;
        float x, y;    // centre, design units
        float degrees; // clockwise
        float scaleX, scaleY;
    };
    engine::Texture* add(engine::RefPtr<engine::Texture> texture);

    std::vector<engine::RefPtr<engine::Texture>> m_textures;
    std::vector<Item> m_items;
    size_t m_eyelid = 0, m_marker = 0, m_hand = 0;
    const engine::Texture* m_eyelidPictures[2] = {};
    int m_frame = 0;
};

// A smooth picture with flat shapes; transparent outside an ellipse and in one hole, or fully opaque.
engine::RefPtr<engine::Texture> makePicture(int width, int height, uint32_t seed, bool opaque);

} // namespace bench
