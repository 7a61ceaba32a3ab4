#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of graphics drawn together. Screen-overlay canvases cover the reference canvas
// (1 unit = 1 px, origin bottom-left, y up) and draw above every world canvas; world canvases live in
// the world (scaled so 1 px = 0.01 unit) and sort by layer, then order. A nested canvas draws as part
// of its parent unless it overrides the sorting, as every card does to move between layers.
class Canvas : public Component {
public:
    static constexpr float kWorldScale = 0.01f;

    Canvas();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;

    [[nodiscard]] RenderMode GetRenderMode() const { return renderMode; }
    // A root world canvas is scaled to 0.01 unit per pixel; a root overlay canvas is laid over the
    // whole reference canvas.
    void SetRenderMode(RenderMode mode);
    // The mode of the root canvas, which nested canvases share.
    [[nodiscard]] RenderMode EffectiveRenderMode() const;

    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Canvas* RootCanvas();
    // Sorts on its own: a root canvas, or a nested one overriding the sorting.
    [[nodiscard]] bool IsSortingRoot() const { return overrideSorting || IsRootCanvas(); }
    [[nodiscard]] int SortingLayerIndex() const;

    [[nodiscard]] RectTransform& rectTransform();

    // Reference-canvas pixels (y down) of a world point of a graphic under this canvas, and back.
    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
    [[nodiscard]] Vec3 ScreenToWorld(Vec2 screen) const;

protected:
    void Awake() override;

private:
    void LayOutOverlay();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    mutable std::string cachedLayerName;
    mutable int cachedLayerIndex = 0;
};

} // namespace engine
