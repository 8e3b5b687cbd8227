#include "engine/resources/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"

namespace engine {

namespace {
// The picture in `name`, or nothing if it is missing, empty or not a readable PNG.
std::optional<DecodedImage> loadImage(FileUtils& files, const std::string& name)
{
    std::optional<std::vector<uint8_t>> bytes = files.readAsset(name);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return PngCodec::decode(bytes->data(), bytes->size());
}
} // namespace

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* cached = textureForKey(name))
        return cached;
    auto* texture = new Texture();
    texture->setName(name);
    if (std::optional<DecodedImage> image = loadImage(m_files, name))
        texture->assign(image->width, image->height, std::move(image->pixels));
    else
        log("texture: cannot load %s", name.c_str());
    // A failed name stays cached too, so it is reported once and keeps one texture object.
    m_textures.emplace(name, texture);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::reloadAllTextures()
{
    // A file that cannot be read now keeps what was loaded before (an empty texture stays empty).
    for (auto& [name, texture] : m_textures)
        if (std::optional<DecodedImage> image = loadImage(m_files, name))
            texture->assign(image->width, image->height, std::move(image->pixels));
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

} // namespace engine
