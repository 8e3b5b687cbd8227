/*
 * Draws antialiased shapes and text through an SDL renderer. Shapes start as point lists from
 * outline(), which fillFan() and fillBand() turn into triangles, and circles, strokes and lines
 * are built from these same pieces. Both fill methods reuse the same vertex and index buffers,
 * clearing them at each call. Text goes through a font cache by size and a texture cache by
 * content; without a usable font it is skipped while shapes still draw. The textures belong to the
 * renderer, so the painter must be destroyed before it.
 */
#include "platform/desktop/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxCachedTexts = 256;

// Where Debian and a few other systems keep a bold sans font.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};

// Keeps the colour and drops only the alpha, so a fade towards it does not shift towards black on
// the way.
SDL_Color transparent(SDL_Color c) { return SDL_Color{c.r, c.g, c.b, 0}; }

// A negative amount shrinks the rectangle, which strokeRoundedRect() uses for its inner edges.
SDL_FRect grow(const SDL_FRect& r, float by) { return SDL_FRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

} // namespace

// A failure here is not fatal: the font path stays empty, and font() then gives null for every
// size.
UiPainter::UiPainter(SDL_Renderer* renderer) : m_renderer(renderer)
{
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "littlepie: no text in the host pages (%s)\n", TTF_GetError());
        return;
    }
    m_ttf = true;
    std::error_code ec;
    for (const char* path : kFontCandidates) {
        if (std::filesystem::is_regular_file(path, ec)) {
            m_fontPath = path;
            break;
        }
    }
    if (m_fontPath.empty()) std::fprintf(stderr, "littlepie: no DejaVu Sans Bold font found; the host pages show no text\n");
}

UiPainter::~UiPainter()
{
    for (auto& [key, text] : m_texts) SDL_DestroyTexture(text.texture);
    // Fonts must be closed before TTF_Quit, which runs only if TTF_Init succeeded.
    for (auto& [size, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_ttf) TTF_Quit();
}

// Opens each size once and keeps it until the destructor. The path is tested before the cache, so
// after one failed opening, sizes that are already open are refused too and the warning is not
// repeated.
TTF_Font* UiPainter::font(int size)
{
    if (m_fontPath.empty()) return nullptr;
    size = std::clamp(size, 6, 400);
    auto it = m_fonts.find(size);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "littlepie: cannot open %s (%s); the host pages show no text\n", m_fontPath.c_str(), TTF_GetError());
        m_fontPath.clear();
        return nullptr;
    }
    m_fonts[size] = f;
    return f;
}

bool UiPainter::hasGlyph(char32_t c)
{
    // Any size would do, since the glyphs provided depend on the font file and not on the size.
    TTF_Font* f = font(24);
    return f && TTF_GlyphIsProvided32(f, Uint32(c));
}

// Steps per quarter circle: radius 30 gives 10, while radii under 12 stay at 3 and those from 72
// up at 24.
int UiPainter::segmentsFor(float radius) { return std::clamp(int(radius / 3.f), 3, 24); }

// Lists the points clockwise on screen, beginning at the top of the top right corner. The count is
// 4 * (segments + 1) whatever the radius, so two outlines made with the same segments pair up
// point by point in fillBand(). A radius of 0 still gives that many points, with those of a corner
// coinciding.
void UiPainter::outline(const SDL_FRect& r, float radius, int segments, std::vector<SDL_FPoint>& out)
{
    out.clear();
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
    const SDL_FPoint centres[4] = {
        {r.x + r.w - radius, r.y + radius},       // top right
        {r.x + r.w - radius, r.y + r.h - radius}, // bottom right
        {r.x + radius, r.y + r.h - radius},       // bottom left
        {r.x + radius, r.y + radius},             // top left
    };
    for (int corner = 0; corner < 4; ++corner) {
        // Since y grows downwards, -90 degrees points up; each corner turns a quarter further.
        float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * float(i) / float(segments);
            out.push_back(SDL_FPoint{centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
}

// Joins every edge to the average of the points, which fills the shape properly only if it is
// convex. Four points give the triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-1, the modulo closing the
// ring.
void UiPainter::fillFan(const std::vector<SDL_FPoint>& pts, SDL_Color c)
{
    if (pts.size() < 3) return;
    m_vertices.clear();
    m_indices.clear();
    SDL_FPoint centre{0, 0};
    for (const SDL_FPoint& p : pts) {
        centre.x += p.x;
        centre.y += p.y;
    }
    centre.x /= float(pts.size());
    centre.y /= float(pts.size());
    m_vertices.push_back(SDL_Vertex{centre, c, {0, 0}});
    for (const SDL_FPoint& p : pts) m_vertices.push_back(SDL_Vertex{p, c, {0, 0}});
    int n = int(pts.size());
    for (int i = 0; i < n; ++i) {
        m_indices.push_back(0);
        m_indices.push_back(1 + i);
        m_indices.push_back(1 + (i + 1) % n);
    }
    // Opaque shapes need no blending, which SDL's software rasteriser does a lot faster.
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(), int(m_indices.size()));
}

// Fills the ring between two closed outlines, with the colour running from ca to cb across it.
// Outlines of different lengths draw nothing.
void UiPainter::fillBand(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb)
{
    if (a.size() != b.size() || a.size() < 2) return;
    m_vertices.clear();
    m_indices.clear();
    int n = int(a.size());
    for (int i = 0; i < n; ++i) {
        m_vertices.push_back(SDL_Vertex{a[size_t(i)], ca, {0, 0}});
        m_vertices.push_back(SDL_Vertex{b[size_t(i)], cb, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int a0 = 2 * i, b0 = 2 * i + 1, a1 = 2 * j, b1 = 2 * j + 1;
        // Two triangles for each stretch of the ring; the first uses vertices 0, 2, 3 and 0, 3, 1.
        m_indices.insert(m_indices.end(), {a0, a1, b1, a0, b1, b0});
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), int(m_vertices.size()), m_indices.data(), int(m_indices.size()));
}

void UiPainter::fillRect(const SDL_FRect& r, SDL_Color c)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m_renderer, &r);
}

void UiPainter::fillRoundedRect(const SDL_FRect& r, float radius, SDL_Color c)
{
    // The wider edge outline below uses this count too; working it out again from radius + 1 could
    // give another number, and fillBand() would then drop the fade.
    int segments = segmentsFor(radius);
    std::vector<SDL_FPoint> body, edge;
    outline(r, radius, segments, body);
    fillFan(body, c);
    // A one-pixel fade around the edge stands in for antialiasing.
    outline(grow(r, 1.f), radius + 1.f, segments, edge);
    fillBand(body, c, edge, transparent(c));
}

// The stroke lies inside r, with a one-pixel fade beyond each side. Radius 10 and width 3 give an
// inner radius of 7 and an inner fade ending at 6.
void UiPainter::strokeRoundedRect(const SDL_FRect& r, float radius, float width, SDL_Color c)
{
    int segments = segmentsFor(radius);
    std::vector<SDL_FPoint> outer, inner, fade;
    outline(r, radius, segments, outer);
    outline(grow(r, -width), std::max(radius - width, 0.f), segments, inner);
    fillBand(outer, c, inner, c);
    outline(grow(r, 1.f), radius + 1.f, segments, fade);
    fillBand(outer, c, fade, transparent(c));
    outline(grow(r, -width - 1.f), std::max(radius - width - 1.f, 0.f), segments, fade);
    fillBand(inner, c, fade, transparent(c));
}

void UiPainter::fillCircle(SDL_FPoint centre, float radius, SDL_Color c)
{
    // A square whose corner radius is half its side has no straight edges left, so the four arcs
    // form a circle.
    fillRoundedRect(SDL_FRect{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, c);
}

void UiPainter::strokeCircle(SDL_FPoint centre, float radius, float width, SDL_Color c)
{
    strokeRoundedRect(SDL_FRect{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, width, c);
}

// A rectangle with a disc at each end, so the line reaches half its width beyond a and b. If both
// points coincide nothing is drawn, which also avoids dividing by zero.
void UiPainter::drawLine(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color c)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.f) return;
    // Half the width, at right angles to the line: from (0,0) to (10,0) with width 4 this is
    // (0,2).
    float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    fillFan({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
    fillCircle(a, width * 0.5f, c);
    fillCircle(b, width * 0.5f, c);
}

// The y of `at` is the vertical middle of the text; its x is the middle when centred and otherwise
// the left edge. Returns the drawn size, or zeros when nothing could be drawn.
SDL_FPoint UiPainter::drawText(const std::string& text, float pixelSize, SDL_Color c, SDL_FPoint at, Align align,
                               float wrapWidth)
{
    if (text.empty()) return {0, 0};
    int size = int(std::lround(pixelSize));
    TTF_Font* f = font(size);
    if (!f) return {0, 0};
    // At 0 the text breaks only at its own newlines.
    int wrap = std::max(0, int(wrapWidth));
    // Colour is left out of the key: the texture is rendered white and tinted at each draw, so one
    // entry serves all colours.
    auto key = std::make_tuple(text, size, wrap, int(align));
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        // A full cache is emptied as a whole, and texts still in use are rendered again when next
        // drawn.
        if (m_texts.size() >= kMaxCachedTexts) {
            for (auto& [k, t] : m_texts) SDL_DestroyTexture(t.texture);
            m_texts.clear();
        }
        // Alignment is a setting of the font, which other texts share, so it is set before each
        // rendering.
        TTF_SetFontWrappedAlign(f, align == Align::Centre ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
        if (!surface) return {0, 0};
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        CachedText cached{texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        // Failures are not cached, so the next call tries again.
        if (!texture) return {0, 0};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = m_texts.emplace(key, cached).first;
    }
    const CachedText& t = it->second;
    // The tint stays on the texture from its last use, so it has to be set every time.
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    float x = align == Align::Centre ? at.x - float(t.width) * 0.5f : at.x;
    // Whole pixel positions keep the glyphs sharp: y 100 with height 25 gives 87.5, rounded to 88.
    SDL_FRect dst{std::round(x), std::round(at.y - float(t.height) * 0.5f), float(t.width), float(t.height)};
    SDL_RenderCopyF(m_renderer, t.texture, nullptr, &dst);
    return {float(t.width), float(t.height)};
}

} // namespace platform
