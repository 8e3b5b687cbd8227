#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: premultiplied ARGB, one uint32_t a pixel (0xAARRGGBB), rows top to bottom.
// A texture that failed to load is empty (0 x 0) and draws nothing.
class Texture : public Ref {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint32_t> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint32_t>& pixels() const { return m_pixels; }
    // Write access; every call counts as a change of the pixels (see generation()).
    std::vector<uint32_t>& mutablePixels();
    // Replaces size and pixels, keeping the object (used when textures are reloaded).
    void assign(int width, int height, std::vector<uint32_t> pixels);

    // Changes whenever the pixels may have changed; renderers use it to invalidate caches and damage.
    uint64_t generation() const { return m_generation; }
    void markChanged() { m_generation = ++s_nextGeneration; }

    // The file it came from ("" for textures made in memory).
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Opaque per-renderer data (for example a wrapped image); dropped when the pixels change size.
    std::shared_ptr<void>& backendData() const { return m_backendData; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
    std::string m_name;
    uint64_t m_generation = ++s_nextGeneration;
    mutable std::shared_ptr<void> m_backendData;
    static inline uint64_t s_nextGeneration = 0;
};

} // namespace engine
