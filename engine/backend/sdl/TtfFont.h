#pragma once

#include "engine/render/RenderTypes.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {

// A Font over SDL_ttf faces: the first face that provides a character draws it. Each glyph is
// rendered once into a shelf-packed atlas that grows downwards, so atlas rectangles already handed
// out stay valid.
class TtfFont final : public Font {
public:
    TtfFont(int pixelSize, const std::vector<std::filesystem::path>& faceFiles);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    [[nodiscard]] const GlyphInfo& Glyph(char32_t codepoint) override;
    [[nodiscard]] float Ascent() const override { return ascent; }
    [[nodiscard]] float LineHeight() const override { return lineHeight; }
    [[nodiscard]] int PixelSize() const override { return pixelSize; }
    [[nodiscard]] const Texture& Atlas() const { return atlas; }

private:
    [[nodiscard]] GlyphInfo Render(char32_t codepoint);
    // The face of that file set to this size, opened on first use; null when the file cannot be opened.
    [[nodiscard]] TTF_Font* Face(size_t index);
    [[nodiscard]] Vec2 Allocate(int width, int height);

    int pixelSize = 0;
    float ascent = 0;
    float lineHeight = 0;
    // Fallback faces are opened only once a character needs them: most labels never do.
    std::vector<std::filesystem::path> files;
    std::vector<TTF_Font*> faces;
    std::vector<bool> tried;
    Texture atlas;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

} // namespace engine
