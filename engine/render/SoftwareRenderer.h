#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Rasterises the draw commands into an offscreen RGBA framebuffer of the reference canvas, with no
// display at all: the headless game's screenshots and the tests' pictures come from here. Blending
// is straight-alpha "over", the same as the SDL window's, so both backends give the same picture.
class SoftwareRenderer final : public Renderer {
public:
    enum class Sampling { Nearest, Bilinear };

    struct Pixel {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    SoftwareRenderer();

    void BeginFrame(Color clear) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override { }
    bool SaveScreenshot(const std::filesystem::path& file) override;

    [[nodiscard]] Pixel PixelAt(int x, int y) const;
    // kReferenceWidth x kReferenceHeight pixels, RGBA bytes, rows top to bottom.
    [[nodiscard]] const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }

    Sampling sampling = Sampling::Nearest;

private:
    struct ClipBounds {
        int x0 = 0;
        int y0 = 0;
        int x1 = kReferenceWidth; // exclusive
        int y1 = kReferenceHeight;
    };

    void DrawTriangle(
        const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture, const ClipBounds& clip);

    std::vector<uint32_t> pixels;
};

} // namespace engine
