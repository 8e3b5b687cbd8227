#pragma once

#include "engine/render/software/PixelBox.h"

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Everything that decides the resampled pixels of a quad: the texels (texture generation, source
// rectangle, tint), the edge mode, pixman's fixed-point transform relative to the quad's origin pixel,
// and the pixels drawn, relative to that origin.
struct ResampleKey {
    uint64_t generation = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    uint32_t tint = 0xFFFFFFu;
    bool padded = false;
    pixman_fixed_t matrix[6] = {};
    PixelBox area;

    bool operator==(const ResampleKey&) const = default;
    uint64_t hash() const;
};

// Pictures kept resampled exactly where a still quad draws them, so drawing one again is a plain
// composite instead of a bilinear transform. A copy holds what the transformed source gives under
// PIXMAN_OP_SRC, pixel for pixel; compositing it with the quad's operator and opacity gives the same
// pixels as compositing the transformed source. Copies are filled band by band as damage reaches them,
// dropped a few frames after their quad stops being drawn, and their memory stays within a budget.
class ResampleCache {
  public:
    class Entry {
      public:
        Entry(const ResampleKey& key);
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();

        const ResampleKey& key() const { return m_key; }
        size_t bytes() const { return m_pixels.size() * sizeof(uint32_t); }
        // True once every row has been filled (the source is then no longer needed).
        bool complete() const { return m_missingBands == 0; }
        // Fills the rows [y0, y1) (relative to the quad's origin) not filled yet, from `source`
        // (the transformed picture, as the quad would composite it).
        void fill(pixman_image_t* source, int y0, int y1);
        // The copy; its pixel (0, 0) is key().area's top-left corner.
        pixman_image_t* image() const { return m_image; }

      private:
        friend class ResampleCache;
        ResampleKey m_key;
        std::vector<uint32_t> m_pixels;
        pixman_image_t* m_image = nullptr;
        std::vector<char> m_filled;
        size_t m_missingBands = 0;
        uint64_t m_lastUsed = 0;
    };

    ResampleCache() = default;
    ResampleCache(const ResampleCache&) = delete;
    ResampleCache& operator=(const ResampleCache&) = delete;

    // Most bytes the copies may take together (0 keeps none).
    void setBudget(size_t bytes);
    size_t budget() const { return m_budget; }
    // The copy for `key` if there is one; with `create`, a new (empty) one when the budget allows it.
    // Null otherwise. A returned copy lives at least until the end of the frame.
    Entry* acquire(const ResampleKey& key, bool create);
    // Keeps the copy for `key` (if any) alive: its quad is still on the surface.
    void touch(const ResampleKey& key);
    // Ends a frame: copies whose quads have not been drawn for a few frames go.
    void endFrame();
    void clear();
    size_t bytes() const { return m_bytes; }
    size_t size() const { return m_entries.size(); }

  private:
    std::unordered_map<uint64_t, std::unique_ptr<Entry>> m_entries;
    size_t m_bytes = 0;
    size_t m_budget = 0;
    uint64_t m_frame = 1;
};

} // namespace engine
