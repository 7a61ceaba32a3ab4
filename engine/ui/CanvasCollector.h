#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

struct CanvasGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1; // of the canvas groups above it
    bool blocksRaycasts = true; // no canvas group above it lets touches through
    std::optional<Rect> clip; // the overlap of the masks above it, in reference pixels
};

// The graphics a canvas draws together, in hierarchy order.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    bool overlay = false;
    int layer = 0;
    int order = 0;
    std::vector<CanvasGraphic> graphics;
};

// Walks the active scene objects once and groups every enabled graphic by the canvas that sorts it,
// the batches in drawing order: world canvases by layer, then order, then hierarchy; then the
// screen overlays sorted the same way. Raycasts read the same list back to front.
class CanvasCollector {
public:
    [[nodiscard]] static std::vector<CanvasBatch> Collect(const World& world);
    // The same, into the batches of an earlier frame: their lists keep their storage, so a frame
    // that shows what the last one did allocates nothing.
    static void Collect(const World& world, std::vector<CanvasBatch>& batches);
};

} // namespace engine
