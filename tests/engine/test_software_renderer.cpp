// The software renderer: blend factors, the exact-fit mapping, render targets, golden pictures, and
// damage tracking against full redraws.
#include "engine/render/software/SoftwareRenderer.h"

#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/resources/PngCodec.h"

#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The new texture starts with one reference and the RefPtr adds its own; the release drops the
// first, so the returned pointer is the sole owner. Render targets pass an empty pixel vector and
// still get a full w by h picture.
RefPtr<Texture> makeTexture(int w, int h, std::vector<uint32_t> pixels)
{
    auto* t = new Texture(w, h, std::move(pixels));
    RefPtr<Texture> p(t);
    t->release();
    return p;
}

// The whole texture with its bottom-left corner at (x, y).
DrawQuad textured(const Texture* t, float x, float y, BlendFunc blend = BlendFunc::normal())
{
    DrawQuad q;
    q.texture = t;
    q.source = Rect(0, 0, float(t->width()), float(t->height()));
    q.transform = AffineTransform::translation(x, y);
    q.blend = blend;
    return q;
}

// The rectangle's position goes into the transform and only its size into the source. The colour
// is premultiplied: half-transparent red is {0.5, 0, 0, 0.5}, not {1, 0, 0, 0.5}.
DrawQuad solid(Rect r, Color4F c, BlendFunc blend = BlendFunc::normal())
{
    DrawQuad q;
    q.source = Rect(0, 0, r.size.width, r.size.height);
    q.transform = AffineTransform::translation(r.origin.x, r.origin.y);
    q.color = c;
    q.blend = blend;
    return q;
}

// Scale about the quad's centre, turned by `degrees`, centre placed at (cx, cy).
AffineTransform placed(float w, float h, float cx, float cy, float degrees, float sx, float sy)
{
    float r = degrees * 3.14159265f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // Each scale factor multiplies both terms of one axis, so the picture is stretched along its
    // own sides first and turned afterwards.
    AffineTransform rs{cs * sx, -sn * sx, sn * sy, cs * sy, 0.f, 0.f};
    // The last transform in the chain acts first: the centre moves to the origin, the quad is
    // scaled and turned there, and then it goes to (cx, cy). In another order the quad would swing
    // around its corner.
    AffineTransform t =
        AffineTransform::translation(cx, cy).concat(rs).concat(AffineTransform::translation(-w / 2, -h / 2));
    return t;
}

// Uses a new renderer for every call, so there is no earlier frame to reuse and the whole surface
// is drawn. That makes the result the reference for partial redraws. The pixels are returned by
// value because the renderer ends with the function.
std::vector<uint32_t> render(int sw, int sh, float dw, float dh, const std::vector<DrawQuad>& quads)
{
    SoftwareRenderer r;
    r.setSurfaceSize(sw, sh);
    r.setDesignSize(dw, dh);
    r.beginFrame();
    for (const DrawQuad& q : quads)
        r.drawQuad(q);
    r.endFrame();
    return r.surfacePixels();
}

} // namespace

// Expected values are premultiplied ARGB and must match exactly, rounding included. A target keeps
// the alpha that blending leaves in it, while the frame stays opaque, so the same blend can give
// different results in the two places.
TEST(SoftwareRenderer, BlendFactorsGiveHandComputedPixels)
{
    // Four texels, a 4 x 1 design space on a 4 x 1 surface or target: one pixel a texel.
    struct Case {
        const char* name;
        bool intoTarget;
        Color4F clear;                // target only
        // With nothing underneath, a frame shows opaque black: a fully transparent texel then
        // leaves 0xFF000000, as the tint case expects.
        std::vector<uint32_t> under;  // drawn first with normal blend (empty: nothing)
        std::vector<uint32_t> texels; // then these, with:
        BlendFunc blend;
        // Multiplies all four channels of the texel before blending. At half opacity 0xFFFFFFFF
        // becomes 0x80808080, which over opaque red leaves 0x7F of the red and gives 0xFFFF8080.
        Color4F color;
        std::vector<uint32_t> expected;
    };
    const Color4F white{1, 1, 1, 1};
    // Erase keeps the destination times one minus source alpha: 0x80 over opaque red leaves 255 -
    // 128 = 127, so 0x7F7F0000. Under adds the source times one minus destination alpha: opaque
    // green beneath 0x80000080 contributes 0x7F and gives 0xFF007F80. In the source-alpha case
    // 0x80008000 over blue keeps green at 0x80; multiplying premultiplied colour by alpha once
    // more would give 0x40.
    const std::vector<Case> cases = {
        {"erase into a target",
         true,
         {1, 0, 0, 1},
         {},
         {0xFF000000, 0x80000000, 0x00000000, 0x40102030},
         BlendFunc::erase(),
         white,
         {0x00000000, 0x7F7F0000, 0xFFFF0000, 0xBFBF0000}},
        {"under fills what is transparent",
         true,
         {0, 0, 0, 0},
         {0xFF0000FF, 0x80000080, 0, 0},
         {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0x80008000},
         BlendFunc::under(),
         white,
         {0xFF0000FF, 0xFF007F80, 0xFF00FF00, 0x80008000}},
        {"under an opaque frame changes nothing",
         false,
         {},
         {0xFFFF0000, 0xFF102030, 0xFFFF0000, 0xFFFF0000},
         {0xFF00FF00, 0xFF00FF00, 0x80008000, 0},
         BlendFunc::under(),
         white,
         {0xFFFF0000, 0xFF102030, 0xFFFF0000, 0xFFFF0000}},
        {"normal over",
         false,
         {},
         {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
         {0x80008000, 0xFFFFFFFF, 0x00000000, 0x40404040},
         BlendFunc::normal(),
         white,
         {0xFF7F8000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFF4040}},
        {"normal over at half opacity",
         false,
         {},
         {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
         {0xFFFFFFFF, 0x80008000, 0, 0xFF000000},
         BlendFunc::normal(),
         {0.5f, 0.5f, 0.5f, 0.5f},
         {0xFFFF8080, 0xFFBF4000, 0xFFFF0000, 0xFF7F0000}},
        {"tint multiplies the colour",
         false,
         {},
         {},
         {0xFFFFFFFF, 0x80808080, 0xFF000000, 0},
         BlendFunc::normal(),
         {0.f, 0.5f, 1.f, 1.f},
         {0xFF0080FF, 0xFF004080, 0xFF000000, 0xFF000000}},
        {"(src alpha, one minus src alpha) is over on premultiplied pixels",
         false,
         {},
         {0xFF0000FF, 0xFF0000FF, 0, 0},
         {0x80008000, 0xFF00FF00, 0x80008000, 0},
         {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
         white,
         {0xFF00807F, 0xFF00FF00, 0xFF008000, 0xFF000000}},
        {"erase on the frame darkens, the frame stays opaque",
         false,
         {},
         {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
         {0xFF000000, 0x80000000, 0, 0x40000000},
         BlendFunc::erase(),
         white,
         {0xFF000000, 0xFF7F0000, 0xFFFF0000, 0xFFBF0000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture> texels = makeTexture(4, 1, c.texels);
        // A null pointer marks the cases without a lower layer, and both branches below test it
        // before drawing.
        RefPtr<Texture> under = c.under.empty() ? RefPtr<Texture>() : makeTexture(4, 1, c.under);
        DrawQuad top = textured(texels.get(), 0, 0, c.blend);
        top.color = c.color;
        SoftwareRenderer r;
        r.setSurfaceSize(4, 1);
        r.setDesignSize(4, 1);
        std::vector<uint32_t> actual;
        if (c.intoTarget) {
            RefPtr<Texture> target = makeTexture(4, 1, {});
            // The generation is how a change of texel values can be noticed without comparing
            // them, so drawing into a target has to move it.
            uint64_t before = target->generation();
            r.beginTarget(*target);
            r.clearTarget(c.clear);
            if (under)
                r.drawQuad(textured(under.get(), 0, 0));
            r.drawQuad(top);
            r.endTarget();
            EXPECT_NE(target->generation(), before);
            actual = target->pixels();
        } else {
            r.beginFrame();
            if (under)
                r.drawQuad(textured(under.get(), 0, 0));
            r.drawQuad(top);
            r.endFrame();
            actual = r.surfacePixels();
        }
        // Stops the test on a size mismatch, since the loop below indexes both vectors by the
        // actual size.
        ASSERT_EQ(actual.size(), c.expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], c.expected[i])
                << "pixel " << i << std::hex << ": got 0x" << actual[i] << " want 0x" << c.expected[i];
    }
}

TEST(SoftwareRenderer, SolidQuadsAndTargetsAreYUp)
{
    // Neither surface nor design size is set: a target is drawn in its own space, one unit to a
    // texel.
    SoftwareRenderer r;
    RefPtr<Texture> target = makeTexture(3, 2, {});
    r.beginTarget(*target);
    r.clearTarget({0, 0, 0, 0});
    // Design (0,0)-(1,1) is the bottom-left texel: row 1 of the picture, whose rows go top first.
    r.drawQuad(solid(Rect(0, 0, 1, 1), {0, 0, 1, 1}));
    // Design (2,1) is the top-right texel, index 2 in the top-first rows. A channel of 0.5 is
    // 127.5 of 255 and is stored as 0x80.
    r.drawQuad(solid(Rect(2, 1, 1, 1), {0.5f, 0, 0, 0.5f}));
    r.endTarget();
    EXPECT_EQ(target->pixels(), (std::vector<uint32_t>{0, 0, 0x80800000, 0xFF0000FF, 0, 0}));
}

TEST(SoftwareRenderer, ExactFitStretchesDesignCornersOntoSurfaceCorners)
{
    // 1024 x 768 design on a 16:9 surface: 1.5625 pixels a unit across, 1.171875 down.
    const int sw = 1600, sh = 900;
    RefPtr<Texture> corners = makeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // The 2 x 2 picture is scaled by 512 and 384, which fills the 1024 x 768 design space exactly.
    DrawQuad picture = textured(corners.get(), 0, 0);
    picture.transform = AffineTransform::scaling(512.f, 384.f);
    std::vector<uint32_t> px = render(sw, sh, 1024, 768, {picture});
    // Captures the pixel vector by reference, so the same lambda reads the second rendering after
    // px is assigned again. Row 0 is the top of the surface.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * sw + x]; };
    // The picture's top-left texel shows at the surface's top-left, its bottom-right at the bottom-right.
    EXPECT_EQ(at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(at(sw - 1, 0), 0xFF00FF00u);
    EXPECT_EQ(at(0, sh - 1), 0xFF0000FFu);
    EXPECT_EQ(at(sw - 1, sh - 1), 0xFFFFFFFFu);

    // One design unit at each corner covers the pixels whose centres fall inside it.
    px = render(sw, sh, 1024, 768, {solid(Rect(0, 0, 1, 1), {1, 1, 1, 1}), solid(Rect(1023, 767, 1, 1), {1, 1, 1, 1})});
    // The unit reaches 1.5625 pixels across and 1.171875 up. Pixel centres at 0.5 and 1.5 lie
    // inside it across but 2.5 does not; upwards only 0.5 does. That gives two white pixels in one
    // row.
    EXPECT_EQ(at(0, sh - 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, sh - 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(2, sh - 1), 0xFF000000u);
    EXPECT_EQ(at(0, sh - 2), 0xFF000000u);
    // Mirrored at the far corner: the unit begins at x = 1598.4375, so the centres 1598.5 and
    // 1599.5 are covered and 1597.5 is not.
    EXPECT_EQ(at(sw - 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(sw - 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(sw - 3, 0), 0xFF000000u);
    EXPECT_EQ(at(sw - 1, 1), 0xFF000000u);
}

TEST(SoftwareRenderer, TransformedSceneMatchesGolden)
{
    // A smooth picture with a transparent hole, drawn scaled, turned, tinted, faded and clipped to a
    // sub-rectangle on a stretched surface; regressions in sampling or blending show up here.
    std::vector<uint32_t> pixels(24 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            // Three zones of alpha: a hole at columns 9 to 13 and rows 6 to 9, a half-transparent
            // strip three columns wide at the left, and opaque elsewhere.
            uint32_t a = (x > 8 && x < 14 && y > 5 && y < 10) ? 0 : (x < 3 ? 128 : 255);
            // Colours are multiplied by alpha as the renderer expects. Before that they stay
            // within a byte: red reaches 230, green 225, and blue runs from 200 down to 85.
            uint32_t r = (x * 10) * a / 255, g = (y * 15) * a / 255, b = (200 - x * 5) * a / 255;
            pixels[static_cast<size_t>(y) * 24 + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    RefPtr<Texture> t = makeTexture(24, 16, pixels);
    std::vector<DrawQuad> quads;
    // List order is drawing order, so the opaque background comes first and the later quads blend
    // onto it.
    quads.push_back(solid(Rect(0, 0, 64, 48), {0.2f, 0.3f, 0.4f, 1.f}));
    DrawQuad q = textured(t.get(), 0, 0);
    q.transform = placed(24, 16, 20, 30, 30.f, 1.5f, 1.2f);
    quads.push_back(q);
    q.transform = placed(24, 16, 44, 16, -70.f, 1.f, 2.f);
    q.color = {0.6f, 0.3f, 0.0f, 0.6f};
    quads.push_back(q);
    // Starts again from a fresh quad, so the tint and turn of the previous one do not carry over.
    // The fractional position falls between surface pixels, which makes the sampler mix
    // neighbouring texels.
    q = textured(t.get(), 36.5f, 30.25f);
    q.source = Rect(4, 2, 12, 10);
    quads.push_back(q);
    // Erase uses only the source alpha, so this strip halves what lies beneath it and adds no
    // colour.
    quads.push_back(solid(Rect(5, 5, 20, 6), {0.f, 0.f, 0.f, 0.5f}, BlendFunc::erase()));
    DrawQuad turned = solid(Rect(0, 0, 10, 4), {0.5f, 0.5f, 0.f, 0.5f});
    turned.transform = placed(10, 4, 50, 40, 45.f, 1.f, 1.f);
    quads.push_back(turned);
    // The 64 x 48 design on 96 x 54 pixels is stretched by 1.5 across and 1.125 down, so even the
    // unturned picture is resampled.
    testsupport::expectMatchesGolden("renderer_transformed", 96, 54, render(96, 54, 64, 48, quads));
}

namespace {

// A random scene that changes a little every frame, for comparing partial with full redraws.
class RandomScene {
  public:
    // Builds six textures and then 8 to 25 items. Everything follows from the seed, so a failure
    // reported with its seed and frame can be replayed.
    explicit RandomScene(uint32_t seed)
    {
        // The generator is shared by the whole program, and change() goes on drawing from it.
        // Other random calls between two changes would alter the later frames of the scene.
        Random::seed(seed);
        for (int i = 0; i < 6; ++i) {
            int w = Random::nextInt(2, 40), h = Random::nextInt(2, 40);
            bool opaque = Random::nextInt(0, 2) == 0;
            // Pictures with alpha get empty margins, as drawn art often has.
            int mx0 = opaque ? 0 : Random::nextInt(0, w / 3), mx1 = opaque ? w : w - Random::nextInt(0, w / 3);
            // At most a third is cut from each side, so a middle part is left: a height of 40
            // loses up to 13 rows at each end and keeps at least 14.
            int my0 = opaque ? 0 : Random::nextInt(0, h / 3), my1 = opaque ? h : h - Random::nextInt(0, h / 3);
            std::vector<uint32_t> px(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool inside = x >= mx0 && x < mx1 && y >= my0 && y < my1;
                    // Texels outside the margins are transparent, and so is about one in four
                    // inside them, so the picture has holes as well as empty borders.
                    uint32_t a = opaque ? 255
                                        : static_cast<uint32_t>(
                                              !inside || Random::nextInt(0, 3) == 0 ? 0 : Random::nextInt(0, 255));
                    uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) % 256) * a / 255;
                    uint32_t g = static_cast<uint32_t>(Random::nextInt(0, 255)) * a / 255;
                    uint32_t b = static_cast<uint32_t>((y * 53) % 256) * a / 255;
                    px[static_cast<size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            m_textures.push_back(makeTexture(w, h, std::move(px)));
        }
        // The items are made after the textures because randomItem() picks among the textures that
        // exist.
        int n = Random::nextInt(8, 25);
        for (int i = 0; i < n; ++i)
            m_items.push_back(randomItem());
    }

    // Draws no random numbers and changes nothing, so calling it twice without change() in between
    // gives the same list. The quads point to textures owned by the scene, which must outlive
    // their use.
    std::vector<DrawQuad> quads() const
    {
        std::vector<DrawQuad> out;
        for (const Item& it : m_items) {
            // A hidden item is left out of the list instead of being drawn transparent, so
            // toggling it changes the number of quads the renderer gets.
            if (!it.visible)
                continue;
            DrawQuad q;
            // A null texture makes a solid quad filled with the item's colour.
            q.texture = it.texture < 0 ? nullptr : m_textures[it.texture].get();
            q.source = it.source;
            q.transform = placed(it.source.size.width, it.source.size.height, it.x, it.y, it.degrees, it.sx, it.sy);
            // Replaces the whole transform, so turn and scale are dropped and (x, y) places the
            // corner instead of the centre. On the surface with one pixel a unit this lands on
            // whole pixels, where a plain copy is possible.
            if (it.snapped)
                q.transform = AffineTransform::translation(std::floor(it.x), std::floor(it.y));
            q.color = it.color;
            q.blend = it.blend;
            out.push_back(q);
        }
        return out;
    }

    // One to four random edits; sometimes none.
    void change()
    {
        if (Random::nextInt(0, 9) == 0)
            return;
        int edits = Random::nextInt(1, 4);
        for (int e = 0; e < edits; ++e) {
            // The index range includes both ends. The list is not empty here, since it starts with
            // at least eight items and removal stops at two.
            Item& it = m_items[Random::nextInt(0, static_cast<int>(m_items.size()) - 1)];
            switch (Random::nextInt(0, 9)) {
            case 0:
                it.x += Random::nextMinus1To1() * 6;
                it.y += Random::nextMinus1To1() * 6;
                break;
            case 1:
                it.degrees += Random::nextMinus1To1() * 20;
                // A snapped item ignores its turn and scale, so without this the edit would change
                // nothing on screen.
                it.snapped = false;
                break;
            case 2:
                // The factor lies between 0.8 and 1.3, and repeated edits multiply up.
                it.sx *= 0.8f + Random::nextFloat() * 0.5f;
                it.snapped = false;
                break;
            case 3:
                it.color = randomColor();
                break;
            case 4:
                it.visible = !it.visible;
                break;
            case 5:
                // Changes which of two items is drawn on top while both keep their places. Picking
                // the same item twice is possible and leaves the scene as it was.
                std::swap(it, m_items[Random::nextInt(0, static_cast<int>(m_items.size()) - 1)]);
                break;
            case 6:
                it.blend = randomBlend();
                break;
            case 7: {
                // New texel values: the texture's generation moves.
                RefPtr<Texture>& t = m_textures[Random::nextInt(0, static_cast<int>(m_textures.size()) - 1)];
                // Several items may show this texture, or none. The quads themselves stay equal,
                // so only the generation tells the renderer that they must be redrawn.
                std::vector<uint32_t>& px = t->mutablePixels();
                // The new texel is opaque and may fall in a margin that was empty until now, so
                // any bounds worked out for the old picture no longer hold.
                px[Random::nextInt(0, static_cast<int>(px.size()) - 1)] =
                    0xFF000000u | static_cast<uint32_t>(Random::nextInt(0, 0xFFFFFF));
                break;
            }
            case 8:
                // Adding or erasing can move the items in memory and leave the reference taken
                // above dangling, so it must not be used after this.
                m_items.push_back(randomItem());
                break;
            default:
                // Keeps at least two items, so later edits have something to pick.
                if (m_items.size() > 2)
                    m_items.erase(m_items.begin() + Random::nextInt(0, static_cast<int>(m_items.size()) - 1));
                break;
            }
        }
    }

  private:
    struct Item {
        // An index into the scene's textures, with -1 for a solid quad.
        int texture = -1;
        Rect source;
        float x = 0, y = 0, degrees = 0, sx = 1, sy = 1;
        bool snapped = false;
        Color4F color{1, 1, 1, 1};
        BlendFunc blend;
        bool visible = true;
    };

    // One in four colours is a plain fade with all channels equal, one in four a tint, and the
    // rest are full white. The tint's channels are multiplied by its alpha, so none exceeds it and
    // the colour stays validly premultiplied.
    static Color4F randomColor()
    {
        switch (Random::nextInt(0, 3)) {
        case 0: {
            float a = Random::nextFloat();
            return {a, a, a, a};
        }
        case 1: {
            float a = 0.3f + 0.7f * Random::nextFloat();
            return {Random::nextFloat() * a, Random::nextFloat() * a, Random::nextFloat() * a, a};
        }
        default:
            return {1, 1, 1, 1};
        }
    }

    // Half of the draws give normal blending; erase, under and adding take one sixth each.
    static BlendFunc randomBlend()
    {
        switch (Random::nextInt(0, 5)) {
        case 0:
            return BlendFunc::erase();
        case 1:
            return BlendFunc::under();
        case 2:
            return {BlendFactor::One, BlendFactor::One};
        default:
            return BlendFunc::normal();
        }
    }

    Item randomItem()
    {
        Item it;
        // With six textures this picks one of seven values, so about one item in seven is solid.
        it.texture = Random::nextInt(-1, static_cast<int>(m_textures.size()) - 1);
        if (it.texture >= 0) {
            const Texture& t = *m_textures[it.texture];
            // The part starts inside the texture and its size is limited to what remains: starting
            // at column 9 of 10 leaves a width of 1. The source is thus at least one texel and
            // does not reach past the edge.
            int x0 = Random::nextInt(0, t.width() - 1), y0 = Random::nextInt(0, t.height() - 1);
            bool whole = Random::nextInt(0, 1) == 0;
            it.source = whole ? Rect(0, 0, float(t.width()), float(t.height()))
                              : Rect(float(x0), float(y0), float(Random::nextInt(1, t.width() - x0)),
                                     float(Random::nextInt(1, t.height() - y0)));
        } else {
            it.source = Rect(0, 0, 1 + Random::nextFloat() * 50, 1 + Random::nextFloat() * 50);
        }
        // Positions run from -20 to 180 and from -20 to 140, beyond the 160 x 120 design space on
        // each side, so some quads are clipped and some may be out of sight.
        it.x = Random::nextFloat() * 200 - 20;
        it.y = Random::nextFloat() * 160 - 20;
        it.snapped = Random::nextInt(0, 2) == 0;
        if (Random::nextInt(0, 2) == 0) {
            it.degrees = Random::nextMinus1To1() * 180;
            it.snapped = false;
        }
        // A third of the items are scaled by 0.3 to 3, and about half of those evenly in both
        // directions. Like turning, this takes the item off the whole-unit grid.
        if (Random::nextInt(0, 2) == 0) {
            it.sx = 0.3f + Random::nextFloat() * 2.7f;
            it.sy = Random::nextInt(0, 1) ? it.sx : 0.3f + Random::nextFloat() * 2.7f;
            it.snapped = false;
        }
        it.color = randomColor();
        it.blend = randomBlend();
        return it;
    }

    std::vector<RefPtr<Texture>> m_textures;
    // In drawing order, the first at the bottom.
    std::vector<Item> m_items;
};

} // namespace

// One renderer lives through ten frames and may redraw only what changed, while each frame is also
// drawn from nothing by render(). Any pixel left stale by the damage tracking shows up as a
// difference.
TEST(SoftwareRenderer, PartialRedrawsEqualFullRedrawsOnRandomScenes)
{
    struct Surface {
        int width, height;
        float designWidth, designHeight;
    };
    // One pixel a unit (plain copies happen), stretched unevenly, and enlarged.
    const Surface surfaces[] = {{160, 120, 160, 120}, {203, 117, 160, 120}, {320, 180, 160, 120}};
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        const Surface& s = surfaces[seed % 3];
        RandomScene scene(seed);
        SoftwareRenderer partial;
        partial.setSurfaceSize(s.width, s.height);
        partial.setDesignSize(s.designWidth, s.designHeight);
        for (int frame = 0; frame < 10; ++frame) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " frame " + std::to_string(frame));
            std::vector<DrawQuad> quads = scene.quads();
            partial.beginFrame();
            for (const DrawQuad& q : quads)
                partial.drawQuad(q);
            partial.endFrame();
            std::vector<uint32_t> full = render(s.width, s.height, s.designWidth, s.designHeight, quads);
            // The renderer's own pixels are read through a reference, which is enough because they
            // are compared before the next frame begins.
            const std::vector<uint32_t>& got = partial.surfacePixels();
            ASSERT_EQ(got.size(), full.size());
            size_t first = 0;
            // Finds the first unequal pixel so that the message can name its position; reaching
            // the end means the pictures are equal.
            while (first < got.size() && got[first] == full[first])
                ++first;
            ASSERT_EQ(first, got.size()) << "first difference at (" << first % s.width << ", " << first / s.width
                                         << ")";
            // Comes after the comparison, so frame 0 checks the scene as it was built.
            scene.change();
        }
    }
}

TEST(SoftwareRenderer, SkippingTransparentMarginsLosesNoPixel)
{
    // Over a transparent target, "over" and "copy" give the same pixels (at full opacity, where both
    // take the same sampling path); but only "over" may skip the empty margins of a picture, so any
    // visible pixel it skipped shows up as a difference.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomScene scene(seed);
        for (DrawQuad q : scene.quads()) {
            // Solid quads have no texels and so no margins to skip.
            if (!q.texture)
                continue;
            SCOPED_TRACE("seed " + std::to_string(seed));
            q.color = {1, 1, 1, 1};
            std::vector<uint32_t> results[2];
            for (int pass = 0; pass < 2; ++pass) {
                RefPtr<Texture> target = makeTexture(200, 160, {});
                SoftwareRenderer r;
                r.beginTarget(*target);
                // The copy writes every texel it covers, transparent ones too, and serves as the
                // reference for the first pass.
                q.blend = pass == 0 ? BlendFunc::normal() : BlendFunc{BlendFactor::One, BlendFactor::Zero};
                r.drawQuad(q);
                r.endTarget();
                results[pass] = target->pixels();
            }
            size_t first = 0;
            while (first < results[0].size() && results[0][first] == results[1][first])
                ++first;
            // The message is evaluated only on failure, so results[0][first] is not read when the
            // index has reached the end.
            ASSERT_EQ(first, results[0].size())
                << "first difference at (" << first % 200 << ", " << first / 200 << ")" << std::hex << " over 0x"
                << results[0][first] << " copy 0x" << results[1][first] << std::dec << " transform " << q.transform.a
                << " " << q.transform.b << " " << q.transform.c << " " << q.transform.d << " " << q.transform.tx << " "
                << q.transform.ty;
        }
    }
}

TEST(SoftwareRenderer, UnchangedFrameHasNoDamageAndInvalidateRedrawsAll)
{
    RandomScene scene(7);
    std::vector<DrawQuad> quads = scene.quads();
    SoftwareRenderer r;
    r.setSurfaceSize(200, 100);
    r.setDesignSize(160, 120);
    // Draws on the same renderer each time, so every list is measured against the frame before it.
    auto frame = [&](const std::vector<DrawQuad>& list) {
        r.beginFrame();
        for (const DrawQuad& q : list)
            r.drawQuad(q);
        r.endFrame();
    };
    frame(quads);
    // There is no earlier frame to compare with, so the first one counts as damaged all over.
    EXPECT_EQ(r.damage(), (std::vector<PixelRect>{{0, 0, 200, 100}}));
    // A copy, because the next frames draw into the same surface.
    std::vector<uint32_t> first = r.surfacePixels();

    frame(quads);
    EXPECT_TRUE(r.damage().empty());
    EXPECT_EQ(r.lastRedrawnPixels(), 0u);
    EXPECT_EQ(r.surfacePixels(), first);

    // A small quad moving damages a little around it, not the whole surface.
    quads.push_back(solid(Rect(10, 10, 4, 4), {1, 1, 1, 1}));
    frame(quads);
    ASSERT_FALSE(r.damage().empty());
    // The quad covers about 5 by 3.3 pixels here, so half the surface is a wide limit. It catches
    // a fall back to full redraws without fixing how damage is rounded.
    EXPECT_LT(r.lastRedrawnPixels(), 200u * 100u / 2);

    r.invalidate();
    frame(quads);
    EXPECT_EQ(r.damage(), (std::vector<PixelRect>{{0, 0, 200, 100}}));
    // A new size damages the whole of the new surface, even though the quads are the same.
    r.setSurfaceSize(201, 100);
    frame(quads);
    EXPECT_EQ(r.damage(), (std::vector<PixelRect>{{0, 0, 201, 100}}));
}

TEST(SoftwareRenderer, FastPathsGiveTheSamePixelsAsPixman)
{
    // The same random scenes drawn with the renderer's own paths (resampled copies of still pictures,
    // with a roomy budget and a tight one; turned pictures drawn over without pixman) and through
    // pixman alone: every frame equal, pixel for pixel, while scenes stand still, change a little, and
    // are redrawn in full.
    struct Surface {
        int width, height;
        float designWidth, designHeight;
    };
    const Surface surfaces[] = {{160, 120, 160, 120}, {203, 117, 160, 120}, {320, 180, 160, 120}};
    // Odd seeds take the tight budget and even seeds the roomy one.
    const size_t budgets[] = {64u << 20, 20000};
    size_t keptSomething = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const Surface& s = surfaces[seed % 3];
        const size_t budget = budgets[seed % 2];
        RandomScene scene(seed);
        SoftwareRenderer plain, cached;
        // A budget of zero keeps no resampled copies, so with the switch below this renderer is
        // the plain reference.
        plain.setResampleBudget(0);
        plain.setPixmanOnly(true);
        cached.setResampleBudget(budget);
        for (SoftwareRenderer* r : {&plain, &cached}) {
            r->setSurfaceSize(s.width, s.height);
            r->setDesignSize(s.designWidth, s.designHeight);
        }
        // Each state of a scene stands for three frames, while every fourth frame is redrawn in
        // full. The two rhythms are out of step: the full redraws at frames 3, 7 and 11 fall on
        // the first, second and third frame of a state.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " frame " + std::to_string(frame));
            std::vector<DrawQuad> quads = scene.quads();
            // Only the renderer under test is invalidated, so its full redraw is compared with an
            // ordinary frame of the reference.
            if (frame % 4 == 3)
                cached.invalidate();
            for (SoftwareRenderer* r : {&plain, &cached}) {
                r->beginFrame();
                for (const DrawQuad& q : quads)
                    r->drawQuad(q);
                r->endFrame();
            }
            EXPECT_LE(cached.resampledBytes(), budget);
            EXPECT_EQ(plain.resampledBytes(), 0u);
            // Summed over all seeds to prove at the end that copies were kept at all. Otherwise
            // the comparison could pass without the cached path having run.
            keptSomething += cached.resampledBytes();
            const std::vector<uint32_t>& want = plain.surfacePixels();
            const std::vector<uint32_t>& got = cached.surfacePixels();
            ASSERT_EQ(got.size(), want.size());
            size_t first = 0;
            while (first < got.size() && got[first] == want[first])
                ++first;
            ASSERT_EQ(first, got.size()) << "first difference at (" << first % s.width << ", " << first / s.width
                                         << ")" << std::hex << " pixman 0x" << want[first] << " ours 0x"
                                         << got[first];
            // Still frames in turn with changing ones, so copies are made, used and dropped.
            if (frame % 3 == 2)
                scene.change();
        }
    }
    EXPECT_GT(keptSomething, 0u);

    // Into a render target, whose pixels may be transparent: the same again.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("target, seed " + std::to_string(seed));
        RandomScene scene(seed);
        std::vector<uint32_t> results[2];
        for (int pass = 0; pass < 2; ++pass) {
            RefPtr<Texture> target = makeTexture(200, 160, {});
            SoftwareRenderer r;
            // Pass 0 draws through pixman and pass 1 with the renderer's own paths, both from the
            // same unchanged scene.
            r.setPixmanOnly(pass == 0);
            r.beginTarget(*target);
            r.clearTarget({0, 0, 0, 0});
            for (const DrawQuad& q : scene.quads())
                r.drawQuad(q);
            r.endTarget();
            results[pass] = target->pixels();
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

TEST(SoftwareRenderer, BurstOfMovingQuadsRedrawsLikeAFullRedraw)
{
    // Many small turned, tinted, fading quads moving every frame over still pictures: the damage is
    // rounded out to tiles instead of traced box by box, and must still cover every changed pixel.
    RandomScene scene(11);
    std::vector<uint32_t> star(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d = std::hypot(x - 7.5f, y - 7.5f);
            // Alpha falls by 30 for each texel from the centre. The limit of 7 keeps the value
            // above 45, so it is positive when cast to unsigned.
            uint32_t a = d < 7.f ? static_cast<uint32_t>(255 - d * 30) : 0;
            // Green is three quarters and blue half of alpha, so no channel exceeds it and the
            // texels are validly premultiplied.
            star[static_cast<size_t>(y) * 16 + x] = (a << 24) | (a << 16) | (a * 3 / 4 << 8) | (a / 2);
        }
    RefPtr<Texture> particle = makeTexture(16, 16, star);
    SoftwareRenderer partial;
    partial.setSurfaceSize(203, 117);
    partial.setDesignSize(160, 120);
    // Seeded again after the scene is built, so the particles do not depend on how many numbers
    // the scene used. The scene is not changed in this test.
    Random::seed(5);
    struct Particle {
        float x, y, vx, vy, degrees, spin, size;
    };
    std::vector<Particle> particles;
    for (int i = 0; i < 90; ++i)
        particles.push_back({80.f + Random::nextMinus1To1() * 20.f, 60.f + Random::nextMinus1To1() * 10.f,
                             Random::nextMinus1To1() * 4.f, Random::nextMinus1To1() * 4.f, Random::nextFloat() * 360.f,
                             Random::nextMinus1To1() * 20.f, 0.4f + Random::nextFloat()});
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<DrawQuad> quads = scene.quads();
        for (size_t i = 0; i < particles.size(); ++i) {
            Particle& p = particles[i];
            // Leaves out 12 or 13 of the 90 particles. The skip comes before the movement below,
            // so a particle returns on the next frame where it stopped, and the place it left must
            // be repainted meanwhile.
            if (i % 7 == static_cast<size_t>(frame % 7))
                continue; // some leave for a frame
            DrawQuad q = textured(particle.get(), 0, 0);
            q.transform = placed(16, 16, p.x, p.y, p.degrees, p.size, p.size);
            // Fades from 1 to 0.45 over the twelve frames. The tint factors below stay at or under
            // 1, so the colour channels do not exceed this alpha.
            float a = 1.f - 0.05f * frame;
            q.color = {a * (0.5f + 0.04f * (i % 12)), a * 0.8f, a * (1.f - 0.03f * (i % 20)), a};
            quads.push_back(q);
            p.x += p.vx;
            p.y += p.vy;
            p.degrees += p.spin;
        }
        partial.beginFrame();
        for (const DrawQuad& q : quads)
            partial.drawQuad(q);
        partial.endFrame();
        std::vector<uint32_t> full = render(203, 117, 160, 120, quads);
        EXPECT_EQ(partial.surfacePixels(), full);
        // The first frame redraws the whole surface, so the limits hold only from the second on.
        // At least 77 quads are drawn each frame, so fewer than 60 rectangles means that their
        // boxes were merged.
        if (frame > 0) {
            EXPECT_LT(partial.lastRedrawnPixels(), 203u * 117u);
            EXPECT_LT(partial.damage().size(), 60u);
        }
    }
}
