/*
 * Keeps the results of full passes over a texture's pixels, so that drawing it again can reuse
 * them. Callers come in through of(), where a changed generation is noticed; the other calls rely
 * on that, so fetch the data again once the texture has changed. One scan, run on first demand,
 * answers both opacity and bounds. Tinted copies pass from a short recently-used list to a spare
 * queue, whose buffers later tints write over.
 */
#include "engine/render/software/SoftwareTextureData.h"

#include "engine/render/Texture.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Tinting a picture with many colours in turn (a flashing sprite) must not pile up copies.
constexpr size_t kMaxTints = 4;
// Spare copies kept for reuse, at most this many bytes of them.
constexpr size_t kMaxSpareBytes = 4u << 20;

// Rounds a * b / 255 without dividing, for a and b up to 255: 128 * 128 gives t = 16512, then
// (16512 + 64) >> 8 = 64, where 16384 / 255 is 64.25.
inline uint32_t mulDiv255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
} // namespace

SoftwareTextureData::SoftwareTextureData(const Texture& texture)
    : m_texture(texture), m_generation(texture.generation())
{
}

SoftwareTextureData& SoftwareTextureData::of(const Texture& texture)
{
    std::shared_ptr<void>& slot = texture.backendData();
    if (!slot)
        slot = std::shared_ptr<SoftwareTextureData>(new SoftwareTextureData(texture));
    auto* data = static_cast<SoftwareTextureData*>(slot.get());
    data->refresh();
    return *data;
}

void SoftwareTextureData::refresh()
{
    if (m_generation == m_texture.generation())
        return;
    m_generation = m_texture.generation();
    m_scanned = false;
    m_tints.clear();
    m_spare.clear();
}

void SoftwareTextureData::scan()
{
    if (m_scanned)
        return;
    m_scanned = true;
    const int w = m_texture.width(), h = m_texture.height();
    const uint32_t* px = m_texture.pixels().data();
    uint32_t all = 0xFF000000u;
    // Starts inside out, so the first visible row sets it through min and max. The upper bounds
    // are exclusive: visible texels from 3 to 7 give x0 = 3, x1 = 8.
    PixelBox visible{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * w;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            if (row[x] >> 24) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        visible.x0 = std::min(visible.x0, first);
        visible.x1 = std::max(visible.x1, last + 1);
        visible.y0 = std::min(visible.y0, y);
        visible.y1 = y + 1;
    }
    // Without the size test an empty texture would count as opaque, since nothing cleared a bit of
    // the mask.
    m_opaque = (all & 0xFF000000u) == 0xFF000000u && w > 0 && h > 0;
    m_visible = visible.isEmpty() ? PixelBox{} : visible;
}

bool SoftwareTextureData::isOpaque()
{
    scan();
    return m_opaque;
}

const PixelBox& SoftwareTextureData::visibleTexels()
{
    scan();
    return m_visible;
}

std::shared_ptr<const std::vector<uint32_t>> SoftwareTextureData::tinted(uint8_t r, uint8_t g, uint8_t b)
{
    uint32_t key = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    auto it = std::find_if(m_tints.begin(), m_tints.end(), [key](const Tint& t) { return t.key == key; });
    if (it != m_tints.end()) {
        std::rotate(m_tints.begin(), it, it + 1);
        return m_tints.front().pixels;
    }
    const std::vector<uint32_t>& src = m_texture.pixels();
    std::shared_ptr<std::vector<uint32_t>> pixels;
    // A count of one means that the queue alone holds the buffer; with more, a frame may still
    // read it.
    if (!m_spare.empty() && m_spare.front().use_count() == 1) {
        pixels = std::move(m_spare.front());
        m_spare.pop_front();
        pixels->resize(src.size());
    } else {
        pixels = std::make_shared<std::vector<uint32_t>>(src.size());
    }
    uint32_t* out = pixels->data();
    size_t i = 0;
#if defined(__SSE2__)
    // Four texels at a time, each channel (alpha by 255, which keeps it) rounded as below.
    const __m128i factors = _mm_set_epi16(255, short(r), short(g), short(b), 255, short(r), short(g), short(b));
    // The largest sums, 255 * 255 + 128 = 65153 and then 65407, fit 16 unsigned bits, so the low
    // half of the product is enough, but the shifts must be logical.
    const __m128i half = _mm_set1_epi16(0x80), zero = _mm_setzero_si128();
    auto scale = [&](__m128i x) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, factors), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= src.size(); i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src.data() + i));
        const __m128i lo = scale(_mm_unpacklo_epi8(x, zero)), hi = scale(_mm_unpackhi_epi8(x, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < src.size(); ++i) {
        uint32_t p = src[i];
        out[i] = (p & 0xFF000000u) | (mulDiv255((p >> 16) & 0xFF, r) << 16) | (mulDiv255((p >> 8) & 0xFF, g) << 8) |
                 mulDiv255(p & 0xFF, b);
    }
    if (m_tints.size() >= kMaxTints) {
        // The copy about to be added counts too: at 256 x 256 texels one takes 262144 bytes, so 16
        // fit.
        if ((m_spare.size() + 1) * src.size() * sizeof(uint32_t) <= kMaxSpareBytes)
            m_spare.push_back(std::move(m_tints.back().pixels));
        m_tints.pop_back();
    }
    m_tints.insert(m_tints.begin(), Tint{key, pixels});
    return pixels;
}

} // namespace engine
