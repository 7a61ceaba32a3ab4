#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <unordered_map>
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
    void EndFrame() override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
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
    // A window drawing alone on the CPU lets go of the full pixels of a picture it can get again
    // (see Texture::source) once it holds its own copy of the picture at its scale.
    bool releasesPictures = false;

    // The copies of a picture drawn smaller than its pixels that Auto sampling reads at a target
    // smaller than the canvas, made once for the target's size and the picture's version: the
    // picture at the target's scale, then halved level by level.
    struct ScaledPicture {
        struct Level {
            int width = 0;
            int height = 0;
            std::vector<uint32_t> texels;
            bool opaque = false;
        };
        int width = 0;
        int height = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        uint32_t version = 0;
        std::vector<Level> levels;
        int64_t lastUsedFrame = 0;
    };
    [[nodiscard]] size_t ScaledPictureCount() const { return scaledPictures.size(); }

private:
    // The texels one command draws from: a copy at the target's scale when there is one, and the
    // picture's own pixels, found only when a triangle needs them.
    struct Source {
        const Texture* texture = nullptr;
        const ScaledPicture* scaled = nullptr;
        const uint32_t* full = nullptr;
    };

    // Draws the command inside frameBounds.
    void DrawInArea(const DrawCommand& command, Source& source);
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Source& source, const Bounds& clip);
    const ScaledPicture* ScaledCopy(const Texture& texture);
    const uint32_t* FullTexels(const Texture& texture);

    int width = kReferenceWidth;
    int height = kReferenceHeight;
    float scaleX = 1;
    float scaleY = 1;
    std::vector<uint32_t> pixels;
    Bounds frameBounds { 0, 0, kReferenceWidth, kReferenceHeight };
    std::vector<Bounds> frameAreas { frameBounds };
    std::vector<Bounds> nextFrameAreas;
    std::unordered_map<uint64_t, ScaledPicture> scaledPictures; // by texture id
    // Pixels taken again for this frame only, from pictures a window let go.
    std::unordered_map<uint64_t, std::vector<uint8_t>> restored;
    int64_t frame = 0;
    bool letGo = false;
};

} // namespace engine
