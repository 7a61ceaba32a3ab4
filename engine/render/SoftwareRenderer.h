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
    // With keepsLowerLayers, a limited frame copies the commands below these from its kept picture.
    void SameCommandsBelow(size_t count) override;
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
    // A window keeps a second picture: the commands below those that have changed in the last few
    // frames (the cloth and the resting cards under a dragged card, the table under the balloon). A
    // limited frame copies its areas from it and draws only the commands above, which gives the
    // pixels a whole frame would, as the same commands blend in the same order.
    bool keepsLowerLayers = false;
    // How many commands the kept picture holds.
    [[nodiscard]] size_t LowerLayerCount() const { return lowerCount; }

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

    // How a frame uses the kept picture of the lower layers.
    enum class Pass {
        Whole, // every command is drawn; the picture is taken when the lower ones are
        Kept, // the lower commands are unchanged: their picture is copied
        Repaired, // some lower commands changed: the picture is drawn again in the frame's areas
        Remade, // the lower layers are now another count of commands: the picture is drawn whole
    };

    // Draws the command into target inside each of the areas.
    void DrawInAreas(const DrawCommand& command, const std::vector<Bounds>& areas);
    // Draws the command inside frameBounds.
    void DrawInArea(const DrawCommand& command, Source& source);
    void ChoosePass();
    // Puts the kept picture under the frame's areas; drawing goes on into the frame.
    void ShowLowerLayers();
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

    // The rasteriser writes here: the frame's pixels, or the kept picture while it is drawn.
    uint32_t* target = nullptr;
    std::vector<uint32_t> lowerLayers;
    std::vector<Bounds> wholeTarget;
    size_t lowerCount = 0;
    size_t unchangedBelow = 0;
    size_t drawIndex = 0;
    Pass pass = Pass::Whole;
    bool lowerShown = false;
    // Frames in a row whose unchanged commands were fewer (or more) than the picture holds, and the
    // fewest of them: a count that holds is the next picture's.
    int belowStreak = 0;
    int aboveStreak = 0;
    size_t streakLeast = 0;
};

} // namespace engine
