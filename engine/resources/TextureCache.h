#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class DecodePool;
class FileUtils;
class Texture;

// Pictures by asset name, loaded once. A missing, empty or corrupt file gives one line (through
// FileUtils::reportProblem) and never a crash; the texture object stays the same for the name. If
// the asset folder's size list names the picture, a transparent picture of that size stands in, so
// that what it would show keeps its place and its hit box; otherwise the texture is empty.
//
// Pictures can be decoded ahead on worker threads (preload, prepareScenes). The cache stays the one
// owner of every texture, and textures are only made on the main thread: a worker only reads and
// decodes. addImage takes a preloaded picture ready, or waits for it (decoding it itself if no worker
// has started on it), so a picture is never drawn empty because its decode was late.
class TextureCache {
public:
    // The size list in the asset folder: tab-separated lines "file width height ..." (the asset
    // manifest); lines that do not start so are skipped.
    static constexpr const char* kSizeList = "manifest.tsv";
    // The scene list in the asset folder: tab-separated lines "scene picture", the pictures each
    // scene uses; lines starting with '#' are skipped.
    static constexpr const char* kSceneList = "scene_pictures.tsv";

    explicit TextureCache(FileUtils& files);
    ~TextureCache();

    // The texture for `name`, loading it on first use. The cache keeps a reference.
    Texture* addImage(const std::string& name);
    Texture* textureForKey(const std::string& name) const;
    // Re-reads every cached file into the same texture objects (after a lost rendering context).
    void reloadAllTextures();
    // Every texture and every preload goes.
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }

    // --- decoding ahead
    // Worker threads for preloads; 0 turns preloading off (pictures then decode when first asked
    // for). The default is DecodePool::defaultThreads(). Preloads under way are dropped.
    void setDecodeThreads(int threads);
    int decodeThreads() const { return m_threads; }
    // Starts decoding the named pictures that are neither cached nor already under way.
    void preload(const std::vector<std::string>& names);
    // The scenes that may show next (the running one first, then the one after it), by their names
    // in the scene list: their pictures are preloaded, preloads of any other picture are dropped, and
    // after the next scene change the cached pictures none of them uses, and that nothing holds any
    // more, are let go (see sceneChanged).
    void prepareScenes(const std::vector<std::string>& scenes);
    // The pictures the scene list gives `scene`, in the order its sources name them.
    const std::vector<std::string>& scenePictures(const std::string& scene);
    // The director's call once a frame in which the running scene changed is over (the old scene has
    // gone): lets go of the cached pictures the prepared scenes do not use and nothing holds. A scene
    // that is not among the prepared ones means the game went elsewhere: every preload is dropped.
    void sceneChanged(const std::string& scene);
    // Preloads not yet taken by addImage (finished or not).
    size_t preloadCount() const { return m_preloads.size(); }
    // Returns once every preload has finished decoding (benchmarks and tests).
    void waitForPreloads();

private:
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    struct Preload;
    // The size the list gives `name`; read from the asset folder on first use.
    std::optional<PictureSize> listedSize(const std::string& name);
    void readSceneList();
    void dropPreload(Preload& preload);
    void dropAllPreloads();

    FileUtils& m_files;
    std::unordered_map<std::string, Texture*> m_textures;
    std::unordered_map<std::string, PictureSize> m_sizes;
    std::string m_sizesRoot;
    bool m_sizesRead = false;

    std::unordered_map<std::string, std::vector<std::string>> m_scenes;
    std::string m_scenesRoot;
    bool m_scenesRead = false;
    // The pictures of the scenes last prepared; none until prepareScenes is called.
    std::optional<std::unordered_set<std::string>> m_wanted;
    std::vector<std::string> m_prepared;

    int m_threads;
    std::unique_ptr<DecodePool> m_pool; // made on the first preload
    std::unordered_map<std::string, std::unique_ptr<Preload>> m_preloads;
};

} // namespace engine
