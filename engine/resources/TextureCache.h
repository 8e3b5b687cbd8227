#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class FileUtils;
class Texture;

// Pictures by asset name, loaded once. A missing, empty or corrupt file gives one log line and an
// empty texture, never a crash; the texture object stays the same for the name.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files) : m_files(files) {}
    ~TextureCache();

    // The texture for `name`, loading it on first use. The cache keeps a reference.
    Texture* addImage(const std::string& name);
    Texture* textureForKey(const std::string& name) const;
    // Re-reads every cached file into the same texture objects (after a lost rendering context).
    void reloadAllTextures();
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }

private:
    FileUtils& m_files;
    std::unordered_map<std::string, Texture*> m_textures;
};

} // namespace engine
