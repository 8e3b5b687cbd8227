#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class FileUtils;
class Texture;

// Pictures by asset name, loaded once. A missing, empty or corrupt file gives one line (through
// FileUtils::reportProblem) and never a crash; the texture object stays the same for the name. If
// the asset folder's size list names the picture, a transparent picture of that size stands in, so
// that what it would show keeps its place and its hit box; otherwise the texture is empty.
class TextureCache {
public:
    // The size list in the asset folder: tab-separated lines "file width height ..." (the asset
    // manifest); lines that do not start so are skipped.
    static constexpr const char* kSizeList = "manifest.tsv";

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
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // The size the list gives `name`; read from the asset folder on first use.
    std::optional<PictureSize> listedSize(const std::string& name);

    FileUtils& m_files;
    std::unordered_map<std::string, Texture*> m_textures;
    std::unordered_map<std::string, PictureSize> m_sizes;
    std::string m_sizesRoot;
    bool m_sizesRead = false;
};

} // namespace engine
