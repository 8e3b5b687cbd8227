/*
 * Keeps a picture's size, pixel buffer and generation in step when its contents are replaced or
 * opened for writing.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
    // A buffer of the wrong length is swapped for transparent pixels: 2 x 2 given 3 values becomes
    // four zeros.
    if (m_pixels.size() != static_cast<size_t>(m_width) * m_height) m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0u);
}

std::vector<uint32_t>& Texture::mutablePixels()
{
    markChanged();
    return m_pixels;
}

void Texture::assign(int width, int height, std::vector<uint32_t> pixels)
{
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    if (m_pixels.size() != static_cast<size_t>(m_width) * m_height) m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0u);
    m_backendData.reset();
    markChanged();
}

} // namespace engine
