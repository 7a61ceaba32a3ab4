#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// The orthographic camera looking down the z axis at the table. Screen points are reference-canvas
// pixels (origin top-left, y down); world points have their origin at the camera's centre, y up.
class Camera : public Component {
public:
    // Half the visible height in world units: 9.6 shows the 1920 px canvas at 100 px per unit.
    static constexpr float kDefaultSize = kReferenceHeight / (2 * kPixelsPerUnit);
    float orthographicSize = kDefaultSize;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screenPx) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    [[nodiscard]] float PixelsPerUnit() const;

    // Conversions through the main camera, or through a camera at the origin when the scene has none,
    // so that UI and input work in scenes without a camera object.
    [[nodiscard]] static Vec3 MainScreenToWorld(Vec2 screenPx);
    [[nodiscard]] static Vec3 MainWorldToScreen(Vec3 world);

    [[nodiscard]] static Vec3 ScreenToWorld(Vec2 screenPx, Vec3 cameraPosition, float orthographicSize);
    [[nodiscard]] static Vec3 WorldToScreen(Vec3 world, Vec3 cameraPosition, float orthographicSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
