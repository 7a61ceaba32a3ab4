#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    Color color { 1, 1, 1, 1 };
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;
    Vec2 generationExtents; // the label's rectangle size in pixels
    Vec2 pivot { 0.5f, 0.5f };

    bool operator==(const TextGenerationSettings&) const = default;
};

// Lays a UTF-8 text out into glyph quads in the label's local space (pixels, y up, origin at the
// pivot). It emits one quad of four vertices per UTF-16 unit of the text, in text order, with the
// corners upper left, upper right, lower right, lower left, then one end-of-text quad. Characters
// that draw nothing (spaces, line breaks, rich-text tags, the second unit of a character beyond the
// 16-bit range) give degenerate quads, so effects can find a character's vertices at 4 x its index.
class TextGenerator {
public:
    // Repeating the last text and settings reuses the last layout while the font's atlas is unchanged.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    [[nodiscard]] const std::vector<Vertex>& Verts() const { return verts; }
    [[nodiscard]] int VertexCount() const { return static_cast<int>(verts.size()); }
    [[nodiscard]] int LineCount() const { return lineCount; }
    // The glyph atlas the quads sample; null when nothing visible was laid out.
    [[nodiscard]] const Texture* FontTexture() const { return texture; }
    [[nodiscard]] uint32_t FontTextureVersion() const { return textureVersion; }

    // The width the text needs on one line per paragraph, and the height it needs wrapped to the
    // settings' width.
    [[nodiscard]] float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    [[nodiscard]] float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    struct Unit {
        char32_t codepoint = 0;
        bool hidden = false; // a rich-text tag or the second half of a surrogate pair
        Color color;
        float scale = 1;
        float advance = 0;
    };
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
        float height = 0;
        float ascent = 0;
    };

    void Decode(std::string_view text, const TextGenerationSettings& settings);
    void Measure(const TextGenerationSettings& settings);
    void BreakLines(const TextGenerationSettings& settings, bool wrap);
    void Emit(const TextGenerationSettings& settings);
    [[nodiscard]] float TotalHeight(float lineSpacing) const;

    std::vector<Unit> units;
    std::vector<Line> lines;
    std::vector<Vertex> verts;
    int lineCount = 0;
    const Texture* texture = nullptr;
    uint32_t textureVersion = 0;

    bool cached = false;
    std::string cachedText;
    TextGenerationSettings cachedSettings;
};

} // namespace engine
