#pragma once

#include "engine/render/software/PixelBox.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// What the software renderer keeps beside a texture (in Texture::backendData): whether every texel is
// opaque, where the visible texels are, and tinted copies of the pixels. Everything is recomputed when the texture's
// generation moves.
class SoftwareTextureData {
  public:
    // The data for `texture`, created or refreshed for its current generation.
    static SoftwareTextureData& of(const Texture& texture);

    // True when every texel has alpha 255 (computed once per generation).
    bool isOpaque();
    // The smallest box holding every texel that is not fully transparent (empty if none is).
    const PixelBox& visibleTexels();
    // The pixels with r, g and b multiplied by tint/255 (alpha kept), premultiplied like the original.
    // Shared so a frame in progress keeps its copy even if the cache drops it.
    std::shared_ptr<const std::vector<uint32_t>> tinted(uint8_t r, uint8_t g, uint8_t b);

  private:
    explicit SoftwareTextureData(const Texture& texture);
    void refresh();
    void scan();

    struct Tint {
        uint32_t key = 0;
        std::shared_ptr<std::vector<uint32_t>> pixels;
    };

    const Texture& m_texture;
    uint64_t m_generation = 0;
    bool m_scanned = false;
    bool m_opaque = false;
    PixelBox m_visible;
    std::vector<Tint> m_tints; // most recently used first
    // Copies let go of, oldest first, to be written over once no frame draws them any more: a burst
    // of particles tinted differently every frame then allocates nothing.
    std::deque<std::shared_ptr<std::vector<uint32_t>>> m_spare;
};

} // namespace engine
