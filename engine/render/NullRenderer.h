#pragma once

#include "engine/render/RenderTypes.h"

namespace engine {

// Draws nothing: the fastest renderer, for tests and headless runs that take no pictures.
class NullRenderer final : public Renderer {
public:
    void BeginFrame(Color) override { }
    void Draw(const DrawCommand&) override { ++drawCount; }
    void EndFrame() override { ++frameCount; }

    [[nodiscard]] int64_t DrawCount() const { return drawCount; }
    [[nodiscard]] int64_t FrameCount() const { return frameCount; }

private:
    int64_t drawCount = 0;
    int64_t frameCount = 0;
};

} // namespace engine
