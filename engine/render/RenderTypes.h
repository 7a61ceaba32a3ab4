#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The reference canvas every screen is laid out on; windows show it letterboxed.
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
// World units per reference pixel: the camera shows 10.8 x 19.2 world units, centred on the origin.
inline constexpr float kPixelsPerUnit = 100.0f;

// A picture in memory, RGBA8, straight (not premultiplied) alpha. Backends that upload it to the
// GPU cache the upload by id and version.
struct Texture {
    int width = 0;
    int height = 0;
    // Empty while the pixels are let go (see source).
    std::vector<uint8_t> rgba;
    uint64_t id = NextId();
    uint32_t version = 0; // bumped when the pixels change (glyph atlases grow)
    // Gives the same pixels again (decodes the picture's file, paints it again), so that a window
    // drawing on the CPU may keep only its own smaller copy; null for pictures made in memory.
    std::function<std::vector<uint8_t>()> source;

    [[nodiscard]] bool HasPixels() const { return rgba.size() >= static_cast<size_t>(width) * height * 4; }
    // The pixels, taken again from the source when they were let go; false when there are none.
    bool Restore()
    {
        if (HasPixels())
            return true;
        if (source)
            rgba = source();
        // A picture that cannot be had again (its file went away) is not asked for every frame.
        if (!HasPixels())
            source = nullptr;
        return HasPixels();
    }

    static uint64_t NextId()
    {
        static uint64_t next = 1;
        return next++;
    }
};

// A rectangle of a texture shown as a picture; the size in pixels is its native size.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect; // in texture pixels, origin top-left
    Vec2 pivot { 0.5f, 0.5f };
    std::string name; // the resource path it was loaded from
    // Nine-slice borders in pixels (left, bottom, right, top) for panel frames and buttons.
    float border[4] { 0, 0, 0, 0 };
};

// A vertex in reference-canvas pixels (origin top-left, y down), with a colour and texture coordinates
// in 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Triangles sharing one texture (none: plain colour), in drawing order.
struct DrawCommand {
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
    std::optional<Rect> clip; // in reference pixels
};

// Draws textured, vertex-coloured triangles into a kReferenceWidth x kReferenceHeight target.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawCommand& command) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame as a new PNG file, never over an existing file or through a
    // link; false with a log line and the reason in error when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& /*file*/, std::string& error)
    {
        error = "this renderer keeps no pictures";
        return false;
    }
    // A window keeps showing its last frame, so a frame drawing the same commands need not be drawn
    // again; false when it must be (it was resized, or it never drew), and for every offscreen target.
    [[nodiscard]] virtual bool StillShowsLastFrame() const { return false; }
    // The next frame differs from the last one only inside the areas given (reference pixels; one
    // call for each), so a renderer that still shows the last frame may redraw just those.
    virtual void LimitNextFrame(const Rect& /*area*/) { }
    // The next frame's first count commands are the last frame's own (the same pictures, clips and
    // triangles, in the same order), so a renderer keeping a picture of them need not draw them again.
    virtual void SameCommandsBelow(size_t /*count*/) { }
};

// Whatever has something to draw (the UI canvases, the simulated ad screens) adds its commands,
// already sorted among themselves; providers are drawn in their order value, lowest first.
class DrawProvider {
public:
    virtual ~DrawProvider() = default;
    virtual void CollectDraws(std::vector<DrawCommand>& out) = 0;
    [[nodiscard]] virtual int DrawOrder() const { return 0; }
};

// Glyph placement of one character of a font at one pixel size.
struct GlyphInfo {
    bool found = false; // false: neither the font nor its fallbacks have it
    Rect atlasRect; // in atlas pixels
    Vec2 size; // pixels
    Vec2 bearing; // from the pen position on the baseline to the glyph's top-left
    float advance = 0;
    const Texture* atlas = nullptr;
};

// A TrueType face at one pixel size with fallback faces consulted glyph by glyph, and a glyph atlas
// that grows as characters are first used.
class Font {
public:
    virtual ~Font() = default;
    [[nodiscard]] virtual const GlyphInfo& Glyph(char32_t codepoint) = 0;
    [[nodiscard]] virtual float Ascent() const = 0;
    [[nodiscard]] virtual float LineHeight() const = 0;
    [[nodiscard]] virtual int PixelSize() const = 0;
};

} // namespace engine
