#include "engine/render/software/ResampleCache.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Rows filled at a time: damage reaching a large picture resamples only the bands it touches.
constexpr int kBandRows = 32;
// A copy whose quad has not been drawn for this many frames is dropped.
constexpr uint64_t kKeepFrames = 8;

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
} // namespace

uint64_t ResampleKey::hash() const
{
    uint64_t h = generation;
    for (int v : {srcX, srcY, srcW, srcH, area.x0, area.y0, area.x1, area.y1})
        h = mix(h, static_cast<uint32_t>(v));
    h = mix(h, tint | (padded ? 1ull << 32 : 0));
    for (pixman_fixed_t m : matrix)
        h = mix(h, static_cast<uint32_t>(m));
    return h;
}

ResampleCache::Entry::Entry(const ResampleKey& key) : m_key(key)
{
    const int w = key.area.width(), h = key.area.height();
    // No clearing: every band is written by SRC before it is read.
    m_pixels.resize(static_cast<size_t>(w) * h);
    m_image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, m_pixels.data(), w * 4);
    m_missingBands = static_cast<size_t>((h + kBandRows - 1) / kBandRows);
    m_filled.assign(m_missingBands, 0);
}

ResampleCache::Entry::~Entry()
{
    if (m_image)
        pixman_image_unref(m_image);
}

void ResampleCache::Entry::fill(pixman_image_t* source, int y0, int y1)
{
    if (complete() || !source)
        return;
    const PixelBox& a = m_key.area;
    const int first = std::max(0, (y0 - a.y0) / kBandRows);
    const int last = std::min(static_cast<int>(m_filled.size()), (y1 - a.y0 + kBandRows - 1) / kBandRows);
    for (int band = first; band < last; ++band) {
        if (m_filled[band])
            continue;
        const int top = band * kBandRows;
        const int rows = std::min(kBandRows, a.height() - top);
        // The source is sampled exactly as when the quad composites it: pixel (x, y) of the surface reads
        // the transformed source at (x, y) minus the quad's origin, whatever box the call covers.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, m_image, a.x0, a.y0 + top, 0, 0, 0, top, a.width(),
                                 rows);
        m_filled[band] = 1;
        --m_missingBands;
    }
}

void ResampleCache::setBudget(size_t bytes)
{
    m_budget = bytes;
    if (m_bytes > m_budget)
        clear();
}

ResampleCache::Entry* ResampleCache::acquire(const ResampleKey& key, bool create)
{
    const uint64_t h = key.hash();
    auto it = m_entries.find(h);
    if (it != m_entries.end()) {
        if (it->second->m_key == key) {
            it->second->m_lastUsed = m_frame;
            return it->second.get();
        }
        // Another picture with the same hash: the one asked for now wins, unless it is in use this frame.
        if (!create || it->second->m_lastUsed == m_frame)
            return nullptr;
        m_bytes -= it->second->bytes();
        m_entries.erase(it);
    }
    if (!create || key.area.isEmpty())
        return nullptr;
    const size_t need = static_cast<size_t>(key.area.width()) * key.area.height() * sizeof(uint32_t);
    if (need > m_budget)
        return nullptr;
    if (m_bytes + need > m_budget) {
        // Make room from the copies least recently drawn, never from those this frame uses.
        std::vector<std::pair<uint64_t, uint64_t>> idle; // (last used, hash)
        for (const auto& [hash, entry] : m_entries)
            if (entry->m_lastUsed != m_frame)
                idle.emplace_back(entry->m_lastUsed, hash);
        std::sort(idle.begin(), idle.end());
        for (const auto& [used, hash] : idle) {
            if (m_bytes + need <= m_budget)
                break;
            auto e = m_entries.find(hash);
            m_bytes -= e->second->bytes();
            m_entries.erase(e);
        }
        if (m_bytes + need > m_budget)
            return nullptr;
    }
    auto entry = std::make_unique<Entry>(key);
    entry->m_lastUsed = m_frame;
    Entry* raw = entry.get();
    m_bytes += raw->bytes();
    m_entries.emplace(h, std::move(entry));
    return raw;
}

void ResampleCache::touch(const ResampleKey& key)
{
    auto it = m_entries.find(key.hash());
    if (it != m_entries.end() && it->second->m_key == key)
        it->second->m_lastUsed = m_frame;
}

void ResampleCache::endFrame()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second->m_lastUsed >= kKeepFrames) {
            m_bytes -= it->second->bytes();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    ++m_frame;
}

void ResampleCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

} // namespace engine
