#pragma once

#include "engine/render/Letterbox.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/WindowPlatform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SoftwareRenderer;

// Shows the reference canvas in an SDL window. On a GPU each frame is drawn at reference size into an
// offscreen target with SDL_RenderGeometry, then scaled into the window letterboxed, so the picture
// (and a screenshot of it) does not depend on the window's size. Drawing in software, our own
// rasteriser draws the frame at the size the canvas covers in the window, straight into the window's
// surface with only the changed parts sent to the display; when SDL itself hands out its software
// renderer, into one streaming texture, which is cheaper than SDL's triangles on the CPU and does
// not crash with them.
class SdlWindowRenderer final : public Renderer {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Lucky Klondike";
        bool vsync = true;
        // The window cannot be made smaller than this; the canvas stays letterboxed inside.
        int minimumWidth = 360;
        int minimumHeight = 640;
        WindowDrawing drawing = WindowDrawing::Accelerated;
    };

    // Null when no window can be opened (no display), with the reason in whyNot.
    [[nodiscard]] static std::unique_ptr<SdlWindowRenderer> Create(
        const Options& options, std::string& whyNot);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(const SdlWindowRenderer&) = delete;
    SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override;
    // Reads the last finished frame back at reference size.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;
    // Until the window's size changes, it shows the frame last presented.
    [[nodiscard]] bool StillShowsLastFrame() const override;
    // On the CPU only that part is drawn and sent to the window's texture; the GPU draws it all.
    void LimitNextFrame(const Rect& area) override;
    void SameCommandsBelow(size_t count) override;

    [[nodiscard]] uint32_t WindowId() const;
    [[nodiscard]] size_t CachedTextureCount() const { return cache.size(); }
    // True when frames are drawn on the CPU by our rasteriser rather than by SDL's renderer.
    [[nodiscard]] bool DrawsOnCpu() const { return cpu != nullptr; }
    // The SDL render driver in use ("opengl", "software", ...).
    [[nodiscard]] std::string DriverName() const;
    // What Auto picks on this machine: accelerated when a GPU render node can be opened.
    [[nodiscard]] static WindowDrawing AutomaticChoice();

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        int64_t lastUsedFrame = 0;
    };

    SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* canvas);
    void UseCpu(const Options& options);
    SDL_Texture* Upload(const Texture& texture);
    void EvictUnused();
    void BeginCpuFrame(Color clear);
    void EndCpuFrame();
    void EndSurfaceFrame();
    // Brings the copy of the canvas at the window's size up to date; false where there is none.
    bool KeepScaledCanvas(const Letterbox& box);
    void OutputSize(int& width, int& height) const;
    bool SaveCpuScreenshot(const std::filesystem::path& file, std::string& error) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Texture* scaledCanvas = nullptr;
    int scaledWidth = 0;
    int scaledHeight = 0;
    std::unordered_map<uint64_t, CachedTexture> cache;
    int64_t frame = 0;
    std::vector<int> indexScratch;
    // The parts of the canvas the next frame and this one draw, in reference pixels.
    std::vector<SDL_Rect> nextFrameAreas;
    std::vector<SDL_Rect> frameAreas;
    std::vector<SDL_Rect> drawClips;
    std::unique_ptr<SoftwareRenderer> cpu;
    SDL_Texture* stream = nullptr;
    float cpuOffsetX = 0;
    float cpuOffsetY = 0;
    bool presented = false;
    bool decodedOnDemand = false;
    int presentedWidth = 0;
    int presentedHeight = 0;
};

} // namespace engine
