#pragma once

#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SoftwareRenderer;

// Holds the active renderer and, at the render phase of every frame, draws what the registered
// providers have to show, lowest draw order first (providers of equal order in registration order).
class RenderSystem final : public EngineSystem {
public:
    // Starts with a NullRenderer.
    RenderSystem();
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    // The engine's render system, added (with a NullRenderer) on first use.
    static RenderSystem& Install(Engine& engine);
    // The current engine's render system, or null when there is none.
    [[nodiscard]] static RenderSystem* Current();

    void SetRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer& ActiveRenderer() { return *renderer; }
    // A headless run that takes pictures only on request: the render phase collects and draws
    // nothing until a renderer is set again. Screenshots still draw the current frame.
    void RemoveRenderer();
    [[nodiscard]] bool HasRenderer() const { return drawing; }
    // The next frame is drawn even if it shows what the last one did (the window was uncovered).
    void Invalidate() { invalidated = true; }

    // Registering twice has no effect; a provider must unregister before it is destroyed.
    void Register(DrawProvider& provider);
    void Unregister(DrawProvider& provider);
    [[nodiscard]] bool IsRegistered(const DrawProvider& provider) const;

    void Tick(FramePhase phase) override;

    // Everything the providers would draw now, in drawing order.
    [[nodiscard]] std::vector<DrawCommand> CollectFrame() const;
    // An empty command for a provider to fill, its lists keeping the storage of a command of an
    // earlier frame, so that collecting a frame like the last one allocates almost nothing.
    [[nodiscard]] DrawCommand SpareCommand();
    void DrawFrame(Renderer& target) const;
    // Draws the current draw lists offscreen and writes them as a new PNG file, whatever the active
    // renderer; false with the reason in error for a file that exists already or a link.
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    Color clearColor { 0.05f, 0.32f, 0.16f, 1 };
    // Frames handed to the active renderer; a window's unchanged frames are not.
    [[nodiscard]] int64_t FramesDrawn() const { return framesDrawn; }
    // Whether the last render phase drew a frame that differed from the one before.
    [[nodiscard]] bool LastFrameChanged() const { return lastFrameChanged; }

private:
    // What a frame showed, kept to tell whether the next one shows anything new.
    struct ShownFrame {
        std::vector<DrawCommand> commands;
        std::vector<uint64_t> textureIds;
        std::vector<uint32_t> textureVersions;
        Color clear;
    };

    // Where these commands draw differently from the frame shown, empty when they do not, and how many
    // of the first commands are the shown frame's own.
    [[nodiscard]] std::vector<Rect> ChangedAreas(
        const std::vector<DrawCommand>& commands, size_t& unchanged) const;
    void CollectInto(std::vector<DrawCommand>& commands) const;
    void Remember(std::vector<DrawCommand>& commands);
    // Keeps the commands' storage for later frames and leaves the list empty.
    void Recycle(std::vector<DrawCommand>& commands);

    std::unique_ptr<Renderer> renderer;
    std::vector<DrawProvider*> providers;
    std::unique_ptr<SoftwareRenderer> offscreen;
    int64_t framesDrawn = 0;
    bool drawing = true;
    bool invalidated = false;
    bool lastFrameChanged = false;
    ShownFrame shown;
    std::vector<DrawCommand> frame;
    std::vector<DrawCommand> spare;
};

} // namespace engine
