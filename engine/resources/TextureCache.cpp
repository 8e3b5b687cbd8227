#include "engine/resources/TextureCache.h"

#include "engine/render/Texture.h"
#include "engine/resources/DecodePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// The picture in `name`, or nothing (and `why`) if it is missing, empty or not a readable PNG.
std::optional<DecodedImage> loadImage(const FileUtils& files, const std::string& name, std::string& why)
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

// A picture being decoded ahead. The job writes `result` on a worker and owns what it needs (a copy
// of the folders, the result), so a preload dropped while it runs ends on its own.
struct TextureCache::Preload {
    struct Result {
        std::optional<DecodedImage> image;
        std::string why;
    };
    std::shared_ptr<Result> result;
    std::shared_ptr<DecodePool::Job> job;
};

TextureCache::TextureCache(FileUtils& files) : m_files(files), m_threads(DecodePool::defaultThreads()) {}

TextureCache::~TextureCache()
{
    removeAllTextures();
    // The pool goes first (joining its workers) while the preloads' results are still owned by the jobs.
    m_pool.reset();
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* cached = textureForKey(name))
        return cached;
    auto* texture = new Texture();
    texture->setName(name);
    std::string why;
    std::optional<DecodedImage> image;
    if (auto pending = m_preloads.find(name); pending != m_preloads.end()) {
        // Ready, or being decoded (then it is waited for), or still queued (then it decodes here).
        m_pool->wait(pending->second->job);
        image = std::move(pending->second->result->image);
        why = std::move(pending->second->result->why);
        m_preloads.erase(pending);
    } else {
        image = loadImage(m_files, name, why);
    }
    if (image) {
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
    dropAllPreloads();
    m_wanted.reset();
    m_prepared.clear();
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

void TextureCache::setDecodeThreads(int threads)
{
    dropAllPreloads();
    m_pool.reset();
    m_threads = std::max(0, threads);
}

void TextureCache::preload(const std::vector<std::string>& names)
{
    if (m_threads == 0)
        return;
    if (!m_pool)
        m_pool = std::make_unique<DecodePool>(m_threads);
    // The workers read through a copy of the folders, so the main thread may change them meanwhile.
    std::shared_ptr<const FileUtils> files;
    for (const std::string& name : names) {
        if (name.empty() || m_textures.count(name) || m_preloads.count(name))
            continue;
        if (!files)
            files = std::make_shared<const FileUtils>(m_files);
        auto preload = std::make_unique<Preload>();
        preload->result = std::make_shared<Preload::Result>();
        preload->job = std::make_shared<DecodePool::Job>([files, name, result = preload->result] {
            result->image = loadImage(*files, name, result->why);
        });
        m_pool->submit(preload->job);
        m_preloads.emplace(name, std::move(preload));
    }
}

void TextureCache::prepareScenes(const std::vector<std::string>& scenes)
{
    std::unordered_set<std::string> wanted;
    std::vector<std::string> order;
    for (const std::string& scene : scenes)
        for (const std::string& name : scenePictures(scene))
            if (wanted.insert(name).second)
                order.push_back(name);
    // What none of these scenes uses is not decoded any further.
    for (auto it = m_preloads.begin(); it != m_preloads.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        dropPreload(*it->second);
        it = m_preloads.erase(it);
    }
    m_wanted = std::move(wanted);
    m_prepared = scenes;
    preload(order);
}

void TextureCache::sceneChanged(const std::string& scene)
{
    if (!m_wanted)
        return;
    if (std::find(m_prepared.begin(), m_prepared.end(), scene) == m_prepared.end())
        dropAllPreloads();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Only the cache's own reference left: nothing shows it or keeps it for later.
        if (!m_wanted->count(it->first) && it->second->referenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::waitForPreloads()
{
    if (m_pool)
        for (auto& entry : m_preloads)
            m_pool->wait(entry.second->job);
}

void TextureCache::dropPreload(Preload& preload)
{
    // A queued job never runs; one that runs finishes and frees its result itself.
    m_pool->withdraw(preload.job);
}

void TextureCache::dropAllPreloads()
{
    for (auto& entry : m_preloads)
        dropPreload(*entry.second);
    m_preloads.clear();
}

const std::vector<std::string>& TextureCache::scenePictures(const std::string& scene)
{
    static const std::vector<std::string> none;
    readSceneList();
    auto it = m_scenes.find(scene);
    return it == m_scenes.end() ? none : it->second;
}

void TextureCache::readSceneList()
{
    if (m_scenesRead && m_scenesRoot == m_files.assetRoot())
        return;
    m_scenesRead = true;
    m_scenesRoot = m_files.assetRoot();
    m_scenes.clear();
    // Without the list nothing is decoded ahead; every picture still loads when it is first used.
    std::optional<std::vector<uint8_t>> bytes = m_files.readAsset(kSceneList);
    std::istringstream lines(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto tab = line.find('\t');
        if (line.empty() || line.front() == '#' || tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            continue;
        m_scenes[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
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
