#include "engine/render/software/TurnedOver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#define TURNED_OVER_SSE2 1
#else
#define TURNED_OVER_SSE2 0
#endif

namespace engine {

namespace {

#if !TURNED_OVER_SSE2
// x * a / 255 rounded, on the two channels of 0x00ff00ff at once.
inline uint32_t mulUn8Pair(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xFF00FFu) * a + 0x800080u;
    return ((t + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// Each of the four channels times a / 255, rounded.
inline uint32_t mulUn8x4(uint32_t x, uint32_t a)
{
    return mulUn8Pair(x, a) | (mulUn8Pair(x >> 8, a) << 8);
}

// Two channels of 0x00ff00ff added, each stopping at 255.
inline uint32_t addSaturatePair(uint32_t x, uint32_t y)
{
    uint32_t t = x + y;
    t |= 0x1000100u - ((t >> 8) & 0xFF00FFu);
    return t & 0xFF00FFu;
}

// Bilinear weights are 7 bits, doubled to 0..254, and each channel's weighted sum is cut to 8 bits:
// sum(texel * (256 - 2 wx or 2 wx) * (256 - 2 wy or 2 wy)) >> 16, which is the same as weighing by
// the 7-bit weights and cutting 14 bits.
inline uint32_t interpolate(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int distx, int disty)
{
    const uint64_t dx = static_cast<uint64_t>(distx) << 1, dy = static_cast<uint64_t>(disty) << 1;
    const uint64_t wbr = dx * dy, wtr = dx * (256 - dy), wbl = (256 - dx) * dy, wtl = (256 - dx) * (256 - dy);
    // Two channels share a 64-bit lane pair (alpha with blue, red with green), far enough apart not to mix.
    auto ab = [](uint32_t p) { return uint64_t(p & 0xFF0000FFu); };
    auto rg = [](uint32_t p) { return ((uint64_t(p) << 16) & 0x000000FF00000000ull) | (p & 0x0000FF00u); };
    uint64_t f = ab(tl) * wtl + ab(tr) * wtr + ab(bl) * wbl + ab(br) * wbr;
    uint64_t r = f & 0x0000FF0000FF0000ull;
    f = rg(tl) * wtl + rg(tr) * wtr + rg(bl) * wbl + rg(br) * wbr;
    r |= ((f >> 16) & 0x000000FF00000000ull) | (f & 0xFF000000ull);
    return static_cast<uint32_t>(r >> 16);
}
#endif

// One sample drawn over *out: scaled by the opacity, then "over" (the destination times one minus the
// sample's alpha, plus the sample, each channel stopping at 255).
#if TURNED_OVER_SSE2
inline void blendSample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int distx, int disty, uint32_t alpha,
                        uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    auto scale = [&](__m128i x, uint32_t a) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, _mm_set1_epi16(static_cast<short>(a))), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(tr), static_cast<int>(tl)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(br), static_cast<int>(bl)), zero);
    const __m128i vertical = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(128 - disty))),
                                           _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(disty))));
    const __m128i pairs = _mm_unpacklo_epi16(vertical, _mm_srli_si128(vertical, 8));
    const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(distx) << 16) | (128 - distx)));
    __m128i sample = _mm_packs_epi32(_mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14), zero);
    if (alpha != 255)
        sample = scale(sample, alpha);
    const __m128i packed = _mm_packus_epi16(sample, zero);
    const uint32_t s = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
    if (s == 0)
        return;
    const uint32_t ia = 255 - (s >> 24);
    if (ia == 0) {
        *out = s;
        return;
    }
    const __m128i d = scale(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero), ia);
    *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_packus_epi16(d, zero), packed)));
}
#else
inline void blendSample(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int distx, int disty, uint32_t alpha,
                        uint32_t* out)
{
    uint32_t s = interpolate(tl, tr, bl, br, distx, disty);
    if (alpha != 255)
        s = mulUn8x4(s, alpha);
    if (s == 0)
        return;
    const uint32_t ia = 255 - (s >> 24);
    if (ia == 0) {
        *out = s;
        return;
    }
    const uint32_t d = *out;
    *out = addSaturatePair(mulUn8Pair(d, ia), s & 0xFF00FFu) |
           (addSaturatePair(mulUn8Pair(d >> 8, ia), (s >> 8) & 0xFF00FFu) << 8);
}
#endif

// Where pixman's transform puts the centre of relative pixel (x, y): 64-bit sums, the half-pixel part
// rounded once.
inline int64_t transformed(const pixman_fixed_t* row, int64_t x, int64_t y)
{
    return int64_t(row[0]) * x + int64_t(row[1]) * y + row[2] +
           ((int64_t(row[0]) * 0x8000 + int64_t(row[1]) * 0x8000 + 0x8000) >> 16);
}

// The steps i in [0, count) at which a0 + i * step lies in [lo, hi), widened by one each way (the
// loop still checks every sample, so the span only needs to hold all of them).
void stepsWithin(double a0, double step, double lo, double hi, int count, int& first, int& end)
{
    if (step == 0.0) {
        if (!(a0 >= lo && a0 < hi))
            first = end = 0;
        return;
    }
    double i0 = (lo - a0) / step, i1 = (hi - a0) / step;
    if (i0 > i1)
        std::swap(i0, i1);
    const int from = static_cast<int>(std::max(0.0, std::floor(i0) - 1.0));
    const int to = static_cast<int>(std::min(static_cast<double>(count), std::ceil(i1) + 1.0));
    first = std::max(first, from);
    end = std::min(end, to);
}

} // namespace

void compositeTurnedOver(const TurnedPicture& p, uint32_t* dst, int dstStride, const PixelBox& box)
{
    const pixman_fixed_t* mu = p.matrix;     // u = mu[0] x + mu[1] y + mu[2]
    const pixman_fixed_t* mv = p.matrix + 3; // v = mv[0] x + mv[1] y + mv[2]
    const int w = p.width, h = p.height;
    const uint32_t* texels = p.texels;
    const int count = box.width();
    for (int y = box.y0; y < box.y1; ++y) {
        const int64_t ry = y - p.originY, rx = box.x0 - p.originX;
        // pixman keeps the coordinates as 16.16 in 32 bits while it steps along the row.
        const pixman_fixed_t u0 = static_cast<pixman_fixed_t>(transformed(mu, rx, ry));
        const pixman_fixed_t v0 = static_cast<pixman_fixed_t>(transformed(mv, rx, ry));
        // Only samples whose top-left texel lies in [-1, size - 1] on both axes can see the picture.
        int first = 0, end = count;
        stepsWithin(u0 - 0x8000, mu[0], -65536.0, w * 65536.0, count, first, end);
        stepsWithin(v0 - 0x8000, mv[0], -65536.0, h * 65536.0, count, first, end);
        if (first >= end)
            continue;
        pixman_fixed_t u = u0 + first * mu[0], v = v0 + first * mv[0];
        uint32_t* out = dst + static_cast<size_t>(y) * dstStride + box.x0;
        for (int i = first; i < end; ++i, u += mu[0], v += mv[0]) {
            const pixman_fixed_t u1 = u - 0x8000, v1 = v - 0x8000;
            const int x1 = u1 >> 16, y1 = v1 >> 16;
            uint32_t tl, tr, bl, br;
            if (static_cast<unsigned>(x1) < static_cast<unsigned>(w - 1) &&
                static_cast<unsigned>(y1) < static_cast<unsigned>(h - 1)) {
                const uint32_t* t = texels + static_cast<ptrdiff_t>(y1) * p.stride + x1;
                tl = t[0];
                tr = t[1];
                bl = t[p.stride];
                br = t[p.stride + 1];
            } else {
                if (x1 >= w || x1 + 1 < 0 || y1 >= h || y1 + 1 < 0)
                    continue;
                // At the picture's edge the texels beyond it are transparent.
                const bool top = y1 >= 0, bottom = y1 + 1 < h, left = x1 >= 0, right = x1 + 1 < w;
                const ptrdiff_t i1 = static_cast<ptrdiff_t>(y1) * p.stride + x1, i2 = i1 + p.stride;
                tl = top && left ? texels[i1] : 0;
                tr = top && right ? texels[i1 + 1] : 0;
                bl = bottom && left ? texels[i2] : 0;
                br = bottom && right ? texels[i2 + 1] : 0;
            }
            if ((tl | tr | bl | br) == 0)
                continue;
            blendSample(tl, tr, bl, br, (u1 >> 9) & 0x7F, (v1 >> 9) & 0x7F, p.alpha, out + i);
        }
    }
}

} // namespace engine
