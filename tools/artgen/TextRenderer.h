#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <utility>

// NOLINTNEXTLINE(bugprone-reserved-identifier): SDL_ttf's own name for its font.
typedef struct _TTF_Font TTF_Font;

namespace artgen {

enum class Weight { Regular, Bold };

// Renders text with SDL_ttf into canvases cropped to the ink, so callers can place glyphs by their
// visible extent rather than by the font's line box.
class TextRenderer {
public:
    TextRenderer(std::string regularPath, std::string boldPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False once SDL_ttf or a font failed: the pictures would lack their text.
    [[nodiscard]] bool Ok() const { return ok && !fontMissing; }
    // The text in white on transparent, cropped to its ink; tint it when drawing.
    [[nodiscard]] Canvas Render(const std::string& utf8, int pointSize, Weight weight);

    // The same, at the point size whose ink is inkHeight pixels tall.
    [[nodiscard]] Canvas RenderToHeight(const std::string& utf8, float inkHeight, Weight weight);

    // Draws text in colour with its ink centred on (cx, cy), shrunk until it fits maxWidth.
    void DrawCentred(Canvas& target, const std::string& utf8, float cx, float cy, int pointSize,
        Weight weight, Rgba colour, float maxWidth = 1e9f);

private:
    TTF_Font* Font(int pointSize, Weight weight);

    std::string regularPath;
    std::string boldPath;
    std::map<std::pair<int, Weight>, TTF_Font*> fonts;
    bool ok = false;
    bool fontMissing = false;
};

} // namespace artgen
