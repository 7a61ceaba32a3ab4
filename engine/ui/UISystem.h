#pragma once

#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasCollector.h"
#include "engine/ui/UIMesh.h"

#include <vector>

namespace engine {

class Graphic;

// Draws every active canvas: the batches of CanvasCollector in order, each graphic's mesh in
// hierarchy order, world-canvas geometry taken to screen pixels through the main camera, canvas
// group alpha and the button tints applied. It registers itself with the render system.
class UISystem final
    : public EngineSystem
    , public DrawProvider {
public:
    // Adds the input system, the event system and the UI drawing to the engine (each once).
    static UISystem& Install(Engine& engine);
    [[nodiscard]] static UISystem* Current();

    void Tick(FramePhase phase) override;
    void CollectDraws(std::vector<DrawCommand>& out) override;

private:
    void EnsureRegistered();
    // The graphic's mesh taken to screen pixels, kept from the last frame while the mesh, the
    // transform, the tint, the alpha and the camera are what they were.
    static const std::vector<Vertex>& ScreenVertices(Graphic& graphic, const UIMesh& mesh, bool overlay,
        float alpha, Vec3 cameraPosition, float orthographicSize);

    std::vector<const UIMesh*> meshes;
    std::vector<CanvasBatch> batches;
};

} // namespace engine
