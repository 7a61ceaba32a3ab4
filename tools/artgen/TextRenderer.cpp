/*
 * Turns UTF-8 strings into white canvases trimmed to the pixels their glyphs cover, and stamps
 * them on other canvases in a chosen colour. Render does the drawing; RenderToHeight and
 * DrawCentred call it again at other point sizes until the ink has the wanted height or width.
 * Fonts are opened on first use for a size and weight and stay open until the destructor. A font
 * that fails to open is remembered, and from then on Render returns a 1x1 canvas, so Ok() has to
 * be asked again after drawing.
 */
#include "TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

TextRenderer::TextRenderer(std::string regularPath, std::string boldPath)
    : regularPath(std::move(regularPath))
    , boldPath(std::move(boldPath))
{
    ok = TTF_Init() == 0;
    if (!ok) {
        std::fprintf(stderr, "artgen: SDL_ttf could not start: %s\n", TTF_GetError());
        return;
    }
    // Fail before drawing anything rather than write pictures without their text.
    if (!Font(20, Weight::Regular) || !Font(20, Weight::Bold))
        fontMissing = true;
}

TextRenderer::~TextRenderer()
{
    // The fonts are closed before TTF_Quit shuts down the library they belong to.
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
    if (ok)
        TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pointSize, Weight weight)
{
    auto key = std::make_pair(pointSize, weight);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    const std::string& path = weight == Weight::Bold ? boldPath : regularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        std::fprintf(stderr, "artgen: font %s could not be opened: %s\n", path.c_str(), TTF_GetError());
        fontMissing = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[key] = font;
    return font;
}

Canvas TextRenderer::Render(const std::string& utf8, int pointSize, Weight weight)
{
    TTF_Font* font = Ok() ? Font(pointSize, weight) : nullptr;
    if (!font || utf8.empty())
        return Canvas(1, 1);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color { 255, 255, 255, 255 });
    if (!rendered)
        return Canvas(1, 1);
    // RGBA32 puts the bytes in the order R, G, B, A on any host, which is why alphaAt finds alpha
    // at offset 3.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return Canvas(1, 1);

    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by pitch, as a surface may pad them beyond w * 4 bytes.
        const auto* row
            = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        return row[x * 4 + 3];
    };
    // The box starts inside out, so the first inked pixel sets all four edges. If maxX is still -1
    // after the scan, nothing was inked, as with a string of spaces.
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        SDL_FreeSurface(surface);
        return Canvas(1, 1);
    }
    Canvas out(maxX - minX + 1, maxY - minY + 1);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            out.Set(x - minX, y - minY, { 1, 1, 1, alphaAt(x, y) / 255.0f });
    SDL_FreeSurface(surface);
    return out;
}

Canvas TextRenderer::RenderToHeight(const std::string& utf8, float inkHeight, Weight weight)
{
    // The first size is a guess, corrected once in proportion to the ink it gave. For an inkHeight
    // of 50 the guess is 70; if that ink is 35 tall, the final size is 70 * 50 / 35 = 100.
    int pointSize = std::max(6, static_cast<int>(inkHeight * 1.4f));
    Canvas ink = Render(utf8, pointSize, weight);
    if (ink.Height() > 1)
        pointSize = std::max(6, static_cast<int>(std::lround(pointSize * inkHeight / ink.Height())));
    return Render(utf8, pointSize, weight);
}

void TextRenderer::DrawCentred(Canvas& target, const std::string& utf8, float cx, float cy, int pointSize,
    Weight weight, Rgba colour, float maxWidth)
{
    Canvas ink = Render(utf8, pointSize, weight);
    while (ink.Width() > maxWidth && pointSize > 6) {
        // Integer division lowers any size above 6, so the loop ends: 40, 36, 32, 28 and so on. At
        // 6 the text is drawn even if it is still too wide.
        pointSize = std::max(6, pointSize * 9 / 10);
        ink = Render(utf8, pointSize, weight);
    }
    target.Draw(ink, static_cast<int>(std::lround(cx - ink.Width() / 2.0f)),
        static_cast<int>(std::lround(cy - ink.Height() / 2.0f)), colour);
}

} // namespace artgen
