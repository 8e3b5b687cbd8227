#include "engine/resources/TextureCache.h"

#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"

#include <sstream>

namespace engine {

namespace {

// The picture in `name`, or nothing (and `why`) if it is missing, empty or not a readable PNG.
std::optional<DecodedImage> loadImage(FileUtils& files, const std::string& name, std::string& why)
{
    std::optional<std::vector<uint8_t>> bytes = files.readAsset(name, &why);
    if (!bytes) return std::nullopt;
    if (bytes->empty()) {
        why = "an empty file";
        return std::nullopt;
    }
    return PngCodec::decode(bytes->data(), bytes->size(), &why);
}

// Whole numbers from 1 to the picture limit.
bool parseSide(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > PngCodec::kMaxSide) return false;
    out = value;
    return true;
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
    std::string why;
    if (std::optional<DecodedImage> image = loadImage(m_files, name, why)) {
        texture->assign(image->width, image->height, std::move(image->pixels));
    } else if (std::optional<PictureSize> size = listedSize(name)) {
        // Its listed size keeps the layout and every hit box as they should be.
        texture->assign(size->width, size->height, std::vector<uint32_t>(size_t(size->width) * size->height, 0u));
        FileUtils::reportProblem("texture: cannot load " + name + " (" + why + "); a transparent " +
                                 std::to_string(size->width) + " x " + std::to_string(size->height) +
                                 " picture stands in");
    } else {
        FileUtils::reportProblem("texture: cannot load " + name + " (" + why + ")");
    }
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
    std::string why;
    for (auto& [name, texture] : m_textures)
        if (std::optional<DecodedImage> image = loadImage(m_files, name, why))
            texture->assign(image->width, image->height, std::move(image->pixels));
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

std::optional<TextureCache::PictureSize> TextureCache::listedSize(const std::string& name)
{
    if (!m_sizesRead || m_sizesRoot != m_files.assetRoot()) {
        m_sizesRead = true;
        m_sizesRoot = m_files.assetRoot();
        m_sizes.clear();
        // A missing list is no problem of its own: the picture's line says what is missing.
        std::optional<std::vector<uint8_t>> bytes = m_files.readAsset(kSizeList);
        std::istringstream lines(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
        for (std::string line; std::getline(lines, line);) {
            // file <tab> width <tab> height [<tab> anything]; other lines (comments, the header) are skipped.
            std::istringstream cells(line);
            std::string file, width, height;
            if (!std::getline(cells, file, '\t') || !std::getline(cells, width, '\t') || !std::getline(cells, height, '\t'))
                continue;
            if (!height.empty() && height.back() == '\r') height.pop_back();
            PictureSize size;
            if (!file.empty() && file.front() != '#' && parseSide(width, size.width) && parseSide(height, size.height))
                m_sizes[file] = size;
        }
    }
    auto it = m_sizes.find(name);
    if (it == m_sizes.end()) return std::nullopt;
    return it->second;
}

} // namespace engine
