#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

// Draws the shell's own pages with SDL_Renderer: soft-edged rounded rectangles, circles, thick
// lines, and text in DejaVu Sans Bold through SDL2_ttf. Without a font it draws no text and says
// so once on stderr. Coordinates are output pixels.
class UiPainter {
public:
    enum class Align { Left, Centre };

    explicit UiPainter(SDL_Renderer* renderer);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool hasText() const { return !m_fontPath.empty(); }
    // Whether the font has this character (for symbols with a fallback).
    bool hasGlyph(char32_t c);

    void fillRect(const SDL_FRect& r, SDL_Color c);
    void fillRoundedRect(const SDL_FRect& r, float radius, SDL_Color c);
    void strokeRoundedRect(const SDL_FRect& r, float radius, float width, SDL_Color c);
    void fillCircle(SDL_FPoint centre, float radius, SDL_Color c);
    void strokeCircle(SDL_FPoint centre, float radius, float width, SDL_Color c);
    void drawLine(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color c);

    // Draws `text` `pixelSize` high. Centre: `at` is the middle of the text; Left: the middle of its
    // left edge. With wrapWidth > 0 lines break at that width. Returns the size drawn (0,0 without a font).
    SDL_FPoint drawText(const std::string& text, float pixelSize, SDL_Color c, SDL_FPoint at,
                        Align align = Align::Centre, float wrapWidth = 0.f);

private:
    // The outline of a rounded rectangle, clockwise, `segments` points per corner.
    static void outline(const SDL_FRect& r, float radius, int segments, std::vector<SDL_FPoint>& out);
    static int segmentsFor(float radius);
    // Fills between two outlines of equal length, colour `inner` on the first and `outer` on the second.
    void fillBand(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb);
    void fillFan(const std::vector<SDL_FPoint>& pts, SDL_Color c);
    TTF_Font* font(int size);

    SDL_Renderer* m_renderer;
    bool m_ttf = false;
    std::string m_fontPath;
    std::map<int, TTF_Font*> m_fonts;
    struct CachedText {
        SDL_Texture* texture;
        int width, height;
    };
    // Rendered white and tinted when drawn: text, size, wrap width, alignment.
    std::map<std::tuple<std::string, int, int, int>, CachedText> m_texts;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace platform
