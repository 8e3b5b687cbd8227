/*
 * Paints textures from seeded random numbers, places them as items, and turns the items into a
 * list of quads. The constructor fills the item list once, and its insertion order is the drawing
 * order. One list holds the references to the textures while the items carry plain pointers into
 * it. Stepping the scene edits a few items in place through indices saved during construction, so
 * the next quad list picks up the changes.
 */
#include "KitchenScene.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

using engine::AffineTransform;
using engine::DrawQuad;
using engine::RefPtr;
using engine::Texture;

RefPtr<Texture> makePicture(int width, int height, uint32_t seed, bool opaque)
{
    // Drawn-looking art: a gradient ground with a few flat shapes on it, antialiased edges.
    std::mt19937 rng(seed);
    auto unit = [&] { return static_cast<float>(rng() % 1000) / 1000.f; };
    float c0[3] = {unit(), unit(), unit()}, c1[3] = {unit(), unit(), unit()};
    struct Blob {
        float x, y, r;
        float colour[3];
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 4; ++i)
        blobs.push_back({unit() * width,
                         unit() * height,
                         (0.08f + 0.2f * unit()) * std::min(width, height),
                         {unit(), unit(), unit()}});
    float holeX = unit() * width, holeY = unit() * height, holeR = (0.05f + 0.1f * unit()) * std::min(width, height);
    std::vector<uint32_t> px(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = (static_cast<float>(x) / width + static_cast<float>(y) / height) * 0.5f;
            float colour[3];
            for (int k = 0; k < 3; ++k)
                colour[k] = c0[k] * (1.f - t) + c1[k] * t;
            for (const Blob& b : blobs) {
                float d = std::sqrt((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y));
                // A one pixel ramp smooths the rim: half a pixel inside the radius gives 1, on it
                // 0.5, half a pixel outside 0.
                float cover = std::clamp(b.r - d + 0.5f, 0.f, 1.f);
                for (int k = 0; k < 3; ++k)
                    colour[k] = colour[k] * (1.f - cover) + b.colour[k] * cover;
            }
            float a = 1.f;
            if (!opaque) {
                float dx = (x + 0.5f) / width * 2.f - 1.f, dy = (y + 0.5f) / height * 2.f - 1.f;
                float r = std::sqrt(dx * dx + dy * dy);
                // One pixel along the shorter side, in units where the picture spans -1 to 1; a
                // 150 x 60 picture gives 2 / 60, about 0.033.
                float edge = 2.f / std::min(width, height);
                a = std::clamp((1.f - r) / edge, 0.f, 1.f);
                float hx = x - holeX, hy = y - holeY;
                a *= std::clamp(std::sqrt(hx * hx + hy * hy) - holeR + 0.5f, 0.f, 1.f);
            }
            uint32_t A = static_cast<uint32_t>(std::lround(a * 255.f));
            uint32_t ch[3];
            // Colour is premultiplied by the already rounded alpha, so no channel can exceed it.
            for (int k = 0; k < 3; ++k)
                ch[k] = static_cast<uint32_t>(std::lround(std::clamp(colour[k], 0.f, 1.f) * A));
            px[static_cast<size_t>(y) * width + x] = (A << 24) | (ch[0] << 16) | (ch[1] << 8) | ch[2];
        }
    auto* t = new Texture(width, height, std::move(px));
    RefPtr<Texture> p(t);
    t->release();
    return p;
}

Texture* KitchenScene::add(RefPtr<Texture> texture)
{
    // Keeps a reference for the scene's lifetime, which is what keeps the plain pointers in the
    // items and quads valid.
    m_textures.push_back(texture);
    return texture.get();
}

KitchenScene::KitchenScene()
{
    std::mt19937 rng(2024);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 10000) / 10000.f; };
    // The wide background overfills the 1024-unit design width, as on a wide screen.
    m_items.push_back({add(makePicture(1365, 768, 1, true)), 512.f, 384.f, 0.f, 1.f, 1.f});
    m_items.push_back({add(makePicture(1382, 300, 2, false)), 512.97f, 145.35f, 0.f, 1.f, 1.f});
    for (int i = 0; i < 27; ++i) {
        float t = uniform(0.f, 1.f);
        // Squaring t favours narrow pictures: t = 0.5 gives a width of 187, not 325, and a height
        // below 275.
        int w = static_cast<int>(50 + t * t * 550), h = static_cast<int>(50 + uniform(0.f, 1.f) * t * 450);
        Item item{add(makePicture(w, h, 100 + i, false)), uniform(60.f, 960.f), uniform(60.f, 700.f), 0.f, 1.f, 1.f};
        // Draws extra random numbers for some pictures only, so changing either condition also
        // shifts the sizes and places of the pictures after it.
        if (i % 4 == 1)
            item.scaleX = item.scaleY = uniform(0.6f, 1.3f);
        if (i % 13 == 4)
            item.degrees = uniform(-50.f, 50.f);
        m_items.push_back(item);
    }
    m_eyelidPictures[0] = add(makePicture(150, 60, 500, false));
    m_eyelidPictures[1] = add(makePicture(150, 60, 501, false));
    // Taken before the push, so it is the index of the item about to be added; an index stays good
    // when the vector reallocates.
    m_eyelid = m_items.size();
    m_items.push_back({m_eyelidPictures[0], 202.98f, 551.15f, 0.f, 1.f, 1.f});
    m_marker = m_items.size();
    m_items.push_back({add(makePicture(120, 120, 502, false)), 640.3f, 300.7f, 10.f, 1.f, 1.f});
    m_hand = m_items.size();
    m_items.push_back({add(makePicture(100, 120, 503, false)), 420.5f, 250.25f, 0.f, 1.f, 1.f});
}

std::vector<DrawQuad> KitchenScene::quads() const
{
    std::vector<DrawQuad> out;
    for (const Item& it : m_items) {
        float w = static_cast<float>(it.texture->width()), h = static_cast<float>(it.texture->height());
        float r = it.degrees * 3.14159265f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        AffineTransform turn{cs * it.scaleX, -sn * it.scaleX, sn * it.scaleY, cs * it.scaleY, 0.f, 0.f};
        DrawQuad q;
        q.texture = it.texture;
        q.source = engine::Rect(0, 0, w, h);
        // The picture's middle goes to the origin first, so scaling and turning pivot on it, and
        // only then is it moved into place.
        q.transform =
            AffineTransform::translation(it.x, it.y).concat(turn).concat(AffineTransform::translation(-w / 2, -h / 2));
        out.push_back(q);
    }
    return out;
}

void KitchenScene::advance()
{
    ++m_frame;
    // The counter is already 1 on the first call, which selects the second picture, so even that
    // call changes the eyelid.
    m_items[m_eyelid].texture = m_eyelidPictures[m_frame % 2];
    m_items[m_marker].degrees += 1.5f;
    m_items[m_hand].x += 0.8f;
    // Odd calls add 0.5 and even calls take it back, so y returns every second call while x keeps
    // advancing.
    m_items[m_hand].y += (m_frame % 2) ? 0.5f : -0.5f;
}

} // namespace bench
