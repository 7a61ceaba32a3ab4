#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Rasterises the draw commands into an RGBA framebuffer, with no display at all: the headless game's
// screenshots and the tests' pictures come from here at the reference canvas's size, and a window
// without a GPU draws through it at the size the canvas covers on screen. Blending is straight-alpha
// "over", the same as the SDL window's, so both backends give the same picture.
class SoftwareRenderer final : public Renderer {
public:
    // Auto samples a picture drawn larger than its pixels by nearest texels, as the GPU window does,
    // and one drawn smaller bilinearly, so that a canvas scaled down to a window stays smooth.
    enum class Sampling { Nearest, Bilinear, Auto };

    struct Pixel {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    // Target pixels from x0, y0 up to (not including) x1, y1.
    struct Bounds {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };

    SoftwareRenderer();
    // The reference canvas scaled to width x height pixels.
    SoftwareRenderer(int width, int height);

    void BeginFrame(Color clear) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override { }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // The next frame clears and draws only the pixels inside the areas given (each call adds one);
    // the others keep the last frame's. A pixel depends on the triangles over it alone, so the
    // picture is the one a full frame gives.
    void LimitNextFrame(const Rect& area) override;
    // The parts of the target the last frame drew, none overlapping another.
    [[nodiscard]] const std::vector<Bounds>& LastFrameAreas() const { return frameAreas; }

    // Changes the target size; the pixels are undefined until the next BeginFrame.
    void Resize(int width, int height);
    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }

    [[nodiscard]] Pixel PixelAt(int x, int y) const;
    // Width() x Height() pixels, RGBA bytes, rows top to bottom.
    [[nodiscard]] const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }

    Sampling sampling = Sampling::Nearest;

private:
    // Draws the command inside frameBounds.
    void DrawInArea(const DrawCommand& command);
    void DrawTriangle(
        const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, const Bounds& clip);

    int width = kReferenceWidth;
    int height = kReferenceHeight;
    float scaleX = 1;
    float scaleY = 1;
    std::vector<uint32_t> pixels;
    Bounds frameBounds { 0, 0, kReferenceWidth, kReferenceHeight };
    std::vector<Bounds> frameAreas { frameBounds };
    std::vector<Bounds> nextFrameAreas;
};

} // namespace engine
