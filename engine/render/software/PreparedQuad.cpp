/*
 * Prepares one quad for drawing onto a pixel surface with pixman. setup does the geometry: it
 * picks a kind, the surface bounds and the inverse transform, without creating images.
 * prepareImages then builds the source and mask that the kind needs, or borrows a resampled copy
 * from a cache, and composite draws any part of the bounds from them. They must run in that order.
 * m_kind selects the path throughout, and m_originX/m_originY is the pixel that transforms, cached
 * copies and drawing offsets are all measured from.
 */
#include "engine/render/software/PreparedQuad.h"

#include "engine/render/Texture.h"
#include "engine/render/software/SoftwareTextureData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Beyond this, a transform entry no longer fits pixman's 16.16 fixed point.
constexpr double kMaxFixed = 32000.0;
// How far outside the surface a transform's origin may lie (pixman's coordinates are 16.16 fixed point).
constexpr int kMaxOrigin = 16384;
// Larger solid shapes are not drawn (their coverage mask would be unreasonably big).
constexpr double kMaxShapeSide = 8192.0;

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 128. The negated test also sends NaN to 0.
uint8_t toByte(float v)
{
    if (!(v > 0.f))
        return 0;
    if (v >= 1.f)
        return 255;
    return static_cast<uint8_t>(std::lround(v * 255.f));
}

bool nearInteger(double v, double eps)
{
    return std::fabs(v - std::nearbyint(v)) < eps;
}

// Pixman rounds nothing for us; do it once here so every path sees the same fixed-point numbers.
pixman_fixed_t toFixed(double v)
{
    // 1.0 becomes 65536 and 0.5 becomes 32768. Callers must keep v small enough for 32 bits; setup
    // checks this against kMaxFixed.
    return static_cast<pixman_fixed_t>(std::llround(v * 65536.0));
}

// The limits are tested before the cast because converting an out-of-range double to int is
// undefined. NaN gives lo. The cast truncates, so callers round first with floor, ceil or
// nearbyint.
int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (v > hi)
        return hi;
    return static_cast<int>(v);
}

// True when a fully transparent source leaves the destination as it was. Operators such as SRC, IN
// or CLEAR still change pixels then, so quads using them can't be skipped or trimmed to their
// visible texels.
bool zeroSourceHasNoEffect(pixman_op_t op)
{
    switch (op) {
    case PIXMAN_OP_OVER:
    case PIXMAN_OP_OVER_REVERSE:
    case PIXMAN_OP_OUT_REVERSE:
    case PIXMAN_OP_ADD:
    case PIXMAN_OP_ATOP:
    case PIXMAN_OP_XOR:
    case PIXMAN_OP_DST:
        return true;
    default:
        return false;
    }
}

} // namespace

pixman_op_t pixmanOperator(BlendFunc blend)
{
    using F = BlendFactor;
    // Our colours are premultiplied, so "src alpha" as the source factor means the same as "one".
    F s = blend.src == F::SrcAlpha ? F::One : blend.src;
    F d = blend.dst;
    struct Entry {
        F src, dst;
        pixman_op_t op;
    };
    // Pairs are looked up after the source factor is normalised, so SrcAlpha with One is found as
    // One with One and gives ADD.
    static constexpr Entry table[] = {
        {F::One, F::OneMinusSrcAlpha, PIXMAN_OP_OVER},
        {F::Zero, F::OneMinusSrcAlpha, PIXMAN_OP_OUT_REVERSE},
        {F::OneMinusDstAlpha, F::One, PIXMAN_OP_OVER_REVERSE},
        {F::One, F::One, PIXMAN_OP_ADD},
        {F::One, F::Zero, PIXMAN_OP_SRC},
        {F::Zero, F::One, PIXMAN_OP_DST},
        {F::Zero, F::Zero, PIXMAN_OP_CLEAR},
        {F::DstAlpha, F::Zero, PIXMAN_OP_IN},
        {F::Zero, F::SrcAlpha, PIXMAN_OP_IN_REVERSE},
        {F::OneMinusDstAlpha, F::Zero, PIXMAN_OP_OUT},
        {F::DstAlpha, F::OneMinusSrcAlpha, PIXMAN_OP_ATOP},
        {F::OneMinusDstAlpha, F::SrcAlpha, PIXMAN_OP_ATOP_REVERSE},
        {F::OneMinusDstAlpha, F::OneMinusSrcAlpha, PIXMAN_OP_XOR},
    };
    for (const Entry& e : table)
        if (e.src == s && e.dst == d)
            return e.op;
    // A pair with no entry in the table is drawn as plain "over".
    return PIXMAN_OP_OVER;
}

// The masks belong to this object; quads borrow them without a reference, so it must outlive their
// use.
OpacityMasks::~OpacityMasks()
{
    for (pixman_image_t* m : m_masks)
        if (m)
            pixman_image_unref(m);
}

pixman_image_t* OpacityMasks::get(uint8_t alpha)
{
    pixman_image_t*& m = m_masks[alpha];
    if (!m) {
        // Multiplying by 257 spreads a byte over 16 bits exactly: 255 becomes 65535 and 128
        // becomes 32896. The image is made on first request and kept for that alpha.
        pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
        m = pixman_image_create_solid_fill(&c);
    }
    return m;
}

PreparedQuad::PreparedQuad(PreparedQuad&& o) noexcept
{
    *this = std::move(o);
}

PreparedQuad& PreparedQuad::operator=(PreparedQuad&& o) noexcept
{
    if (this == &o)
        return *this;
    // This object's own images go first, since the pointers to them are about to be overwritten.
    release();
    m_kind = o.m_kind;
    m_quad = o.m_quad;
    m_op = o.m_op;
    m_bounds = o.m_bounds;
    m_srcX = o.m_srcX;
    m_srcY = o.m_srcY;
    m_srcW = o.m_srcW;
    m_srcH = o.m_srcH;
    m_offsetX = o.m_offsetX;
    m_offsetY = o.m_offsetY;
    m_originX = o.m_originX;
    m_originY = o.m_originY;
    std::memcpy(m_inv, o.m_inv, sizeof m_inv);
    m_alpha = o.m_alpha;
    std::memcpy(m_tint, o.m_tint, sizeof m_tint);
    m_opaqueSource = o.m_opaqueSource;
    m_padded = o.m_padded;
    // The image pointers are taken and nulled in o, so that its destructor doesn't unref them a
    // second time.
    m_src = std::exchange(o.m_src, nullptr);
    m_mask = std::exchange(o.m_mask, nullptr);
    m_sharedMask = o.m_sharedMask;
    // m_src may point into the tinted pixels and m_mask into the shape bits, so their storage has
    // to move along with the images.
    m_keepAlive = std::move(o.m_keepAlive);
    m_shapeBits = std::move(o.m_shapeBits);
    m_resampleKey = o.m_resampleKey;
    m_resampled = std::exchange(o.m_resampled, nullptr);
    m_turned = o.m_turned;
    o.m_kind = Kind::Nothing;
    return *this;
}

PreparedQuad::~PreparedQuad()
{
    release();
}

void PreparedQuad::release()
{
    // Images are dropped before the memory they wrap, which is freed further down. A shared mask
    // is left alone because OpacityMasks owns it, and m_resampled is just forgotten because it is
    // borrowed from the cache.
    if (m_src)
        pixman_image_unref(m_src);
    if (m_mask && !m_sharedMask)
        pixman_image_unref(m_mask);
    m_src = nullptr;
    m_mask = nullptr;
    m_sharedMask = false;
    m_keepAlive.reset();
    m_shapeBits.clear();
    m_resampled = nullptr;
    m_turned = {};
}

// Works out everything about the quad except its images. Each early return leaves the kind at
// Nothing, which the later steps treat as "draw nothing". The texture is kept as a plain pointer,
// so it must stay alive until drawing is done.
void PreparedQuad::setup(const DrawQuad& quad, const SurfaceMapping& mapping)
{
    release();
    m_kind = Kind::Nothing;
    m_quad = quad;
    m_bounds = {};
    m_op = pixmanOperator(quad.blend);
    m_alpha = toByte(quad.color.a);
    m_tint[0] = m_tint[1] = m_tint[2] = 255;
    if (m_alpha > 0) {
        // The colour is premultiplied, so dividing by alpha recovers the tint: r 0.25 at alpha 0.5
        // gives 0.5, stored as 128. Opacity is applied separately. An alpha that rounds to byte 0
        // skips the division and keeps a white tint.
        float inv = 1.f / quad.color.a;
        m_tint[0] = toByte(quad.color.r * inv);
        m_tint[1] = toByte(quad.color.g * inv);
        m_tint[2] = toByte(quad.color.b * inv);
    }
    m_opaqueSource = false;
    m_padded = false;
    // DST keeps the destination whatever the source is, so there is nothing to draw.
    if (m_op == PIXMAN_OP_DST)
        return;
    if (m_alpha == 0 && zeroSourceHasNoEffect(m_op))
        return;

    double w, h;
    if (quad.texture) {
        const Texture& t = *quad.texture;
        if (t.isEmpty())
            return;
        // The source is snapped to whole texels and clamped to the texture: an x of 10.4 with
        // width 20 becomes 10 to 30. The snapped size then also serves as the quad's local size.
        int x0 = clampToInt(std::nearbyint(quad.source.origin.x), 0, t.width());
        int y0 = clampToInt(std::nearbyint(quad.source.origin.y), 0, t.height());
        int x1 = clampToInt(std::nearbyint(quad.source.origin.x + quad.source.size.width), 0, t.width());
        int y1 = clampToInt(std::nearbyint(quad.source.origin.y + quad.source.size.height), 0, t.height());
        if (x1 <= x0 || y1 <= y0)
            return;
        m_srcX = x0;
        m_srcY = y0;
        m_srcW = x1 - x0;
        m_srcH = y1 - y0;
        w = m_srcW;
        h = m_srcH;
    } else {
        w = quad.source.size.width;
        h = quad.source.size.height;
        // Written as negations so that NaN sizes are rejected along with zero and negative ones.
        if (!(w > 0.0) || !(h > 0.0))
            return;
    }

    // Local (y up) -> surface pixels (y down).
    const AffineTransform& t = quad.transform;
    const double a = double(t.a) * mapping.scaleX, c = double(t.c) * mapping.scaleX;
    const double tx = double(t.tx) * mapping.scaleX;
    // The y axis flips here, hence the minus signs: with height 600, scaleY 2 and a ty of 100
    // design units, the origin lands on pixel row 400.
    const double b = -double(t.b) * mapping.scaleY, d = -double(t.d) * mapping.scaleY;
    const double ty = mapping.height - double(t.ty) * mapping.scaleY;
    const double det = a * d - b * c;
    // A collapsed or non-finite transform has no usable inverse, and the divisions by det below
    // depend on one.
    if (!(std::fabs(det) > 1e-12) || !std::isfinite(det) || !std::isfinite(tx) || !std::isfinite(ty))
        return;

    // The quad's extent on the surface, and the same grown by half a texel each way: bilinear
    // sampling without clamping reaches that far.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    double growMinX = 1e300, growMinY = 1e300, growMaxX = -1e300, growMaxY = -1e300;
    for (double lx : {0.0, w})
        for (double ly : {0.0, h}) {
            double sx = a * lx + c * ly + tx, sy = b * lx + d * ly + ty;
            minX = std::min(minX, sx);
            maxX = std::max(maxX, sx);
            minY = std::min(minY, sy);
            maxY = std::max(maxY, sy);
        }
    for (double lx : {-0.5, w + 0.5})
        for (double ly : {-0.5, h + 0.5}) {
            double sx = a * lx + c * ly + tx, sy = b * lx + d * ly + ty;
            growMinX = std::min(growMinX, sx);
            growMaxX = std::max(growMaxX, sx);
            growMinY = std::min(growMinY, sy);
            growMaxY = std::max(growMaxY, sy);
        }
    // GL's rule: a pixel belongs to an axis-aligned quad when its centre does.
    const PixelBox centreBox{
        clampToInt(std::ceil(minX - 0.5), 0, mapping.width), clampToInt(std::ceil(minY - 0.5), 0, mapping.height),
        clampToInt(std::ceil(maxX - 0.5), 0, mapping.width), clampToInt(std::ceil(maxY - 0.5), 0, mapping.height)};
    // One more pixel each way for rounding.
    const PixelBox grownBox{
        clampToInt(std::floor(growMinX) - 1, 0, mapping.width), clampToInt(std::floor(growMinY) - 1, 0, mapping.height),
        clampToInt(std::ceil(growMaxX) + 1, 0, mapping.width), clampToInt(std::ceil(growMaxY) + 1, 0, mapping.height)};
    // The tolerance follows the scale, so rounding noise in b and c doesn't count as a turn. A
    // quarter turn has its size in b and c, so it goes down the turned path.
    const double axisEps = 1e-9 * (std::fabs(a) + std::fabs(d));
    const bool axisAligned = std::fabs(b) <= axisEps && std::fabs(c) <= axisEps;

    // Pixel centre (X, Y) -> local -> texel (texel rows top first, local y up).
    const double ia = d / det, ic = -c / det, itx = (c * ty - d * tx) / det;
    const double ib = -b / det, id = a / det, ity = (b * tx - a * ty) / det;
    if (quad.texture) {
        // For pictures the second row is v = h - local y, which turns the upward local axis into
        // texel rows counted from the top. Solid quads keep local y, as their mask is uniform.
        m_inv[0] = ia;
        m_inv[1] = ic;
        m_inv[2] = itx;
        m_inv[3] = -ib;
        m_inv[4] = -id;
        m_inv[5] = h - ity;
    } else {
        m_inv[0] = ia;
        m_inv[1] = ic;
        m_inv[2] = itx;
        m_inv[3] = ib;
        m_inv[4] = id;
        m_inv[5] = ity;
    }

    const PixelBox surface{0, 0, mapping.width, mapping.height};
    if (quad.texture) {
        // Opaque needs both full opacity and a texture without transparency; coversOpaque relies
        // on this flag.
        m_opaqueSource = m_alpha == 255 && SoftwareTextureData::of(*quad.texture).isOpaque();
        const bool identity = std::fabs(m_inv[0] - 1.0) < 1e-9 && std::fabs(m_inv[1]) < 1e-9 &&
                              std::fabs(m_inv[3]) < 1e-9 && std::fabs(m_inv[4] - 1.0) < 1e-9;
        if (identity && nearInteger(m_inv[2], 1e-6) && nearInteger(m_inv[5], 1e-6) && std::fabs(m_inv[2]) < 1e9 &&
            std::fabs(m_inv[5]) < 1e9) {
            // Texel centres land on pixel centres: a plain copy, exactly what bilinear would give.
            m_kind = Kind::Texel;
            m_offsetX = static_cast<int>(std::nearbyint(m_inv[2]));
            m_offsetY = static_cast<int>(std::nearbyint(m_inv[5]));
            // A texel index is the pixel plus the offset, so the box is the source shifted back: a
            // 32-wide picture at x = 100 has offset -100 and covers 100 to 132.
            PixelBox exact{-m_offsetX, -m_offsetY, m_srcW - m_offsetX, m_srcH - m_offsetY};
            m_bounds = exact.intersected(surface);
        } else if (axisAligned) {
            // Like GL: the pixels whose centres lie in the quad, sampled with clamped edges, so a
            // stretched picture keeps its border texels instead of fading them out.
            m_kind = Kind::ScaledTexel;
            m_padded = true;
            // The centre rule gives a shared edge to one side: for an edge at 20.5, ceil(20.5 -
            // 0.5) = 20 ends one quad and starts the next, so pixel 20 is drawn once.
            m_bounds = centreBox;
        } else {
            // Turned pictures fade into transparency over half a texel: smooth edges.
            m_kind = Kind::ScaledTexel;
            m_padded = false;
            m_bounds = grownBox;
        }
    } else if (axisAligned) {
        m_kind = Kind::SolidBox;
        m_bounds = centreBox;
        m_opaqueSource = m_alpha == 255;
    } else {
        // Returning before the kind is set leaves it at Nothing, so an oversized shape is skipped.
        if (w > kMaxShapeSide || h > kMaxShapeSide)
            return;
        m_kind = Kind::SolidShape;
        m_bounds = grownBox;
    }
    if (quad.texture && zeroSourceHasNoEffect(m_op)) {
        // Fully transparent margins change nothing: only pixels whose samples reach a visible
        // texel are drawn. Bilinear samples reach half a texel, plus a pixel for rounding.
        PixelBox visible = SoftwareTextureData::of(*quad.texture)
                               .visibleTexels()
                               .intersected(PixelBox{m_srcX, m_srcY, m_srcX + m_srcW, m_srcY + m_srcH});
        if (visible.isEmpty()) {
            m_bounds = {};
        } else if (m_kind == Kind::Texel) {
            // Texture coordinates go to the source rectangle first, then to the surface:
            // visible.x0 = 8 with srcX 0 and offset -100 gives pixel 108.
            m_bounds = m_bounds.intersected(PixelBox{visible.x0 - m_srcX - m_offsetX, visible.y0 - m_srcY - m_offsetY,
                                                     visible.x1 - m_srcX - m_offsetX, visible.y1 - m_srcY - m_offsetY});
        } else {
            double vx0 = visible.x0 - m_srcX - 0.5, vx1 = visible.x1 - m_srcX + 0.5;
            // Texel rows go down, local y goes up.
            double vy0 = h - (visible.y1 - m_srcY) - 0.5, vy1 = h - (visible.y0 - m_srcY) + 0.5;
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            // Under a turn any corner can be the extreme one, so all four are mapped and their
            // bounding box is taken.
            for (double lx : {vx0, vx1})
                for (double ly : {vy0, vy1}) {
                    double sx = a * lx + c * ly + tx, sy = b * lx + d * ly + ty;
                    x0 = std::min(x0, sx);
                    x1 = std::max(x1, sx);
                    y0 = std::min(y0, sy);
                    y1 = std::max(y1, sy);
                }
            m_bounds = m_bounds.intersected(PixelBox{
                clampToInt(std::floor(x0) - 1, 0, mapping.width), clampToInt(std::floor(y0) - 1, 0, mapping.height),
                clampToInt(std::ceil(x1) + 1, 0, mapping.width), clampToInt(std::ceil(y1) + 1, 0, mapping.height)});
        }
    }
    if (m_bounds.isEmpty()) {
        m_kind = Kind::Nothing;
        m_bounds = {};
        return;
    }
    if (m_kind == Kind::ScaledTexel || m_kind == Kind::SolidShape) {
        // The transform is given relative to a pixel at the quad's own origin, so its translation stays
        // small; being the quad's, not the drawn box's, the sampling grid is the same however much of
        // the quad is drawn.
        m_originX = clampToInt(std::floor(tx), -kMaxOrigin, mapping.width + kMaxOrigin);
        m_originY = clampToInt(std::floor(ty), -kMaxOrigin, mapping.height + kMaxOrigin);
        const double ox = m_originX, oy = m_originY;
        // The inverse re-based to the origin pixel: four linear entries by rows, then the two
        // translations. The cache key stores them in this order.
        const double entries[] = {m_inv[0],
                                  m_inv[1],
                                  m_inv[3],
                                  m_inv[4],
                                  m_inv[0] * ox + m_inv[1] * oy + m_inv[2],
                                  m_inv[3] * ox + m_inv[4] * oy + m_inv[5]};
        // An entry too large for 16.16, or NaN, would wrap or turn to garbage in toFixed, so the
        // whole quad is dropped instead.
        for (double e : entries)
            if (!(std::fabs(e) < kMaxFixed)) {
                m_kind = Kind::Nothing;
                m_bounds = {};
                return;
            }
        if (m_kind == Kind::ScaledTexel) {
            // The key holds what determines the resampled pixels. Alpha is left out because it is
            // applied later as a mask, so a fading quad can reuse its copy. Positions are relative
            // to the origin: moving tx from 100.25 to 101.25 moves the origin from 100 to 101 and
            // leaves the matrix unchanged.
            ResampleKey& k = m_resampleKey;
            k.generation = quad.texture->generation();
            k.srcX = m_srcX;
            k.srcY = m_srcY;
            k.srcW = m_srcW;
            k.srcH = m_srcH;
            k.tint = (uint32_t(m_tint[0]) << 16) | (uint32_t(m_tint[1]) << 8) | m_tint[2];
            k.padded = m_padded;
            for (int i = 0; i < 6; ++i)
                k.matrix[i] = toFixed(entries[i]);
            k.area = {m_bounds.x0 - m_originX, m_bounds.y0 - m_originY, m_bounds.x1 - m_originX,
                      m_bounds.y1 - m_originY};
        }
    }
}

// Builds the images for what setup decided. A second call returns at once while the images exist,
// and the next setup releases them. cache may be null, in which case the picture is sampled
// directly from its texture.
void PreparedQuad::prepareImages(OpacityMasks& masks, ResampleCache* cache, bool still, bool ownPaths)
{
    if (m_kind == Kind::Nothing || m_src || m_resampled)
        return;
    const DrawQuad& q = m_quad;
    const double ox = m_originX, oy = m_originY;
    pixman_transform_t xf;
    auto setTransform = [&](pixman_image_t* image) {
        pixman_transform_init_identity(&xf);
        // These are the same sums that setup range-checked, rounded by the same function, so the
        // matrix agrees with the one in the cache key.
        xf.matrix[0][0] = toFixed(m_inv[0]);
        xf.matrix[0][1] = toFixed(m_inv[1]);
        xf.matrix[0][2] = toFixed(m_inv[0] * ox + m_inv[1] * oy + m_inv[2]);
        xf.matrix[1][0] = toFixed(m_inv[3]);
        xf.matrix[1][1] = toFixed(m_inv[4]);
        xf.matrix[1][2] = toFixed(m_inv[3] * ox + m_inv[4] * oy + m_inv[5]);
        pixman_image_set_transform(image, &xf);
    };

    if (m_kind == Kind::Texel || m_kind == Kind::ScaledTexel) {
        // Full opacity leaves the mask null, which pixman takes as no mask.
        if (m_alpha != 255) {
            m_mask = masks.get(m_alpha);
            m_sharedMask = true;
        }
        if (m_kind == Kind::ScaledTexel && cache) {
            // A copy that isn't complete still has to be filled from the texture during composite,
            // so the code goes on to build m_src.
            m_resampled = cache->acquire(m_resampleKey, still);
            // A complete copy needs nothing of the texture any more.
            if (m_resampled && m_resampled->complete())
                return;
        }
        const Texture& t = *q.texture;
        const uint32_t* base = t.pixels().data();
        const uint8_t r = m_tint[0], g = m_tint[1], b = m_tint[2];
        if (r != 255 || g != 255 || b != 255) {
            // The tinted pixels are indexed below with the same width and offsets as the texture.
            // m_keepAlive holds them for as long as m_src points at them.
            m_keepAlive = SoftwareTextureData::of(t).tinted(r, g, b);
            base = m_keepAlive->data();
        }
        // Pixman only reads a source; the const_cast never leads to a write.
        auto* bits = const_cast<uint32_t*>(base + static_cast<size_t>(m_srcY) * t.width() + m_srcX);
        // The image spans just the source rectangle but steps by the full texture width, 4 bytes a
        // texel. Sampling past its edge therefore can't pick up neighbouring pictures in the same
        // texture.
        m_src = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, m_srcW, m_srcH, bits, t.width() * 4);
        if (m_kind == Kind::ScaledTexel && !m_padded && ownPaths) {
            const pixman_fixed_t* k = m_resampleKey.matrix;
            // The key lists the linear entries first and the translations last; here they are put
            // back into two rows of three.
            m_turned = TurnedPicture{bits, t.width(), m_srcW, m_srcH, {k[0], k[1], k[4], k[2], k[3], k[5]},
                                     m_originX, m_originY, m_alpha};
        }
        if (m_kind == Kind::ScaledTexel) {
            setTransform(m_src);
            pixman_image_set_filter(m_src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            // Padding repeats the border texels. Without it pixman reads transparent outside the
            // image, which is what makes turned edges fade.
            if (m_padded)
                pixman_image_set_repeat(m_src, PIXMAN_REPEAT_PAD);
        }
        return;
    }

    const uint8_t ca = m_alpha;
    // Each channel is capped at alpha, because separate rounding or an over-range tint could
    // otherwise break the premultiplied rule that no channel exceeds alpha.
    auto channel = [ca](float v) { return static_cast<uint16_t>(std::min<int>(toByte(v), ca) * 257); };
    pixman_color_t colour{channel(q.color.r), channel(q.color.g), channel(q.color.b), static_cast<uint16_t>(ca * 257)};
    m_src = pixman_image_create_solid_fill(&colour);
    if (m_kind == Kind::SolidShape) {
        // Coverage by pixel centres, like the axis-aligned case: a nearest-sampled mask in local units.
        int mw = static_cast<int>(std::ceil(q.source.size.width)),
            mh = static_cast<int>(std::ceil(q.source.size.height));
        // Pixman wants rows in multiples of 4 bytes: a width of 10.5 gives an 11-texel mask with a
        // stride of 12. The mask is filled with full coverage, and its outside counts as none.
        int stride = (mw + 3) & ~3;
        m_shapeBits.assign(static_cast<size_t>(stride) * mh, 0xFF);
        m_mask = pixman_image_create_bits_no_clear(PIXMAN_a8, mw, mh, reinterpret_cast<uint32_t*>(m_shapeBits.data()),
                                                   stride);
        m_sharedMask = false;
        // The transform goes on the mask, not the source: a solid colour is the same everywhere
        // and the mask carries the shape.
        setTransform(m_mask);
    }
}

// Draws the part of the quad inside box, in surface pixels. Nothing here clips to m_bounds, so the
// caller must pass a box within it; a solid box would otherwise paint outside the quad. With
// replace the source overwrites the destination instead of blending.
void PreparedQuad::composite(pixman_image_t* dst, const PixelBox& box, bool replace) const
{
    if ((!m_src && !m_resampled) || box.isEmpty())
        return;
    pixman_op_t op = replace ? PIXMAN_OP_SRC : m_op;
    if (m_resampled) {
        const PixelBox& area = m_resampled->key().area;
        // Rows are made ready before they are read, counted from the origin. m_src may be null
        // here, when prepareImages found the copy complete.
        m_resampled->fill(m_src, box.y0 - m_originY, box.y1 - m_originY);
        // The copy starts at area.x0, so that is subtracted too: box.x0 110, origin 100 and
        // area.x0 -2 read from column 12.
        pixman_image_composite32(op, m_resampled->image(), m_mask, dst, box.x0 - m_originX - area.x0,
                                 box.y0 - m_originY - area.y0, 0, 0, box.x0, box.y0, box.width(), box.height());
        return;
    }
    switch (m_kind) {
    case Kind::Texel:
        pixman_image_composite32(op, m_src, m_mask, dst, box.x0 + m_offsetX, box.y0 + m_offsetY, 0, 0, box.x0, box.y0,
                                 box.width(), box.height());
        break;
    case Kind::ScaledTexel:
        // The engine's own loop handles just "over" onto this pixel format; a replace has op SRC
        // and goes to pixman. The stride is in bytes, so dividing by 4 gives pixels. Opacity
        // travels in m_turned, so no mask is passed.
        if (op == PIXMAN_OP_OVER && m_turned.texels && pixman_image_get_format(dst) == PIXMAN_a8r8g8b8) {
            compositeTurnedOver(m_turned, pixman_image_get_data(dst), pixman_image_get_stride(dst) / 4, box);
            break;
        }
        pixman_image_composite32(op, m_src, m_mask, dst, box.x0 - m_originX, box.y0 - m_originY, 0, 0, box.x0, box.y0,
                                 box.width(), box.height());
        break;
    case Kind::SolidBox:
        // No mask is needed, since the fill colour already includes the opacity.
        pixman_image_composite32(op, m_src, nullptr, dst, 0, 0, 0, 0, box.x0, box.y0, box.width(), box.height());
        break;
    case Kind::SolidShape:
        // The box offset goes to the mask coordinates here, because the mask is the image with the
        // transform.
        pixman_image_composite32(op, m_src, m_mask, dst, 0, 0, box.x0 - m_originX, box.y0 - m_originY, box.x0, box.y0,
                                 box.width(), box.height());
        break;
    case Kind::Nothing:
        break;
    }
}

// Tells whether an opaque destination pixel stays opaque under this operator. For "over" the alpha
// is s + 1 * (1 - s) = 1, whereas OUT_REVERSE, used for erasing, lowers it.
bool PreparedQuad::keepsDestinationOpaque() const
{
    switch (m_op) {
    case PIXMAN_OP_OVER:
    case PIXMAN_OP_OVER_REVERSE:
    case PIXMAN_OP_ADD:
    case PIXMAN_OP_ATOP:
    case PIXMAN_OP_DST:
        return true;
    default:
        return false;
    }
}

// True when this quad alone hides whatever lies under box. It errs towards false: a turned solid
// shape is refused even at full opacity, and so is an empty box.
bool PreparedQuad::coversOpaque(const PixelBox& box) const
{
    if (!m_opaqueSource || m_op != PIXMAN_OP_OVER || box.isEmpty())
        return false;
    switch (m_kind) {
    case Kind::Texel:
    case Kind::SolidBox:
        return m_bounds.intersected(box) == box;
    case Kind::ScaledTexel: {
        // Clamped sampling is opaque everywhere in the quad.
        if (m_padded)
            return m_bounds.intersected(box) == box;
        // Every bilinear sample must fall on four texels of the picture; affine, so the corners decide.
        const double eps = 1e-3;
        for (double px : {box.x0 + 0.5, box.x1 - 0.5})
            for (double py : {box.y0 + 0.5, box.y1 - 0.5}) {
                double u = m_inv[0] * px + m_inv[1] * py + m_inv[2];
                double v = m_inv[3] * px + m_inv[4] * py + m_inv[5];
                // Bilinear sampling blends with transparency closer than half a texel to the edge,
                // so a 32-wide source needs u between 0.501 and 31.499. The small margin allows
                // for fixed-point rounding.
                if (!(u >= 0.5 + eps && u <= m_srcW - 0.5 - eps && v >= 0.5 + eps && v <= m_srcH - 0.5 - eps))
                    return false;
            }
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
