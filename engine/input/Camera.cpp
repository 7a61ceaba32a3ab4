/*
 * Keeps a list of the enabled cameras and converts between reference-canvas pixels and world
 * units. OnEnable and OnDisable maintain the list, Main picks from it, and the static conversions
 * do the arithmetic from a position and a size that the instance and main-camera variants supply.
 * Both directions take their scale from one helper, so x and y survive a round trip apart from
 * float rounding.
 */
#include "engine/input/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

float PixelsPerUnitFor(float orthographicSize)
{
    // The usual view gets the exact 100, so pixel and world positions convert without drift.
    if (orthographicSize == Camera::kDefaultSize || orthographicSize <= 0)
        return kPixelsPerUnit;
    // The canvas height spans twice the size, so a size of 19.2 gives 1920 / 38.4 = 50 pixels per
    // unit.
    return kReferenceHeight / (2 * orthographicSize);
}

} // namespace

void Camera::OnEnable()
{
    EnabledCameras().push_back(this);
}

void Camera::OnDisable()
{
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::Main()
{
    const auto& cameras = EnabledCameras();
    for (Camera* camera : cameras) {
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
    }
    // The list is in enabling order, so a camera switched off and on again moves to the back.
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::PixelsPerUnit() const
{
    return PixelsPerUnitFor(orthographicSize);
}

Vec3 Camera::ScreenToWorld(Vec2 screenPx, Vec3 cameraPosition, float orthographicSize)
{
    float ppu = PixelsPerUnitFor(orthographicSize);
    // Screen y grows downwards, hence the reversed subtraction: at the default size and camera y
    // 0, pixel row 0 maps to 9.6 and row 1920 to -9.6.
    return { cameraPosition.x + (screenPx.x - kReferenceWidth * 0.5f) / ppu,
        cameraPosition.y + (kReferenceHeight * 0.5f - screenPx.y) / ppu, cameraPosition.z };
}

Vec3 Camera::WorldToScreen(Vec3 world, Vec3 cameraPosition, float orthographicSize)
{
    float ppu = PixelsPerUnitFor(orthographicSize);
    return { kReferenceWidth * 0.5f + (world.x - cameraPosition.x) * ppu,
        kReferenceHeight * 0.5f - (world.y - cameraPosition.y) * ppu, world.z - cameraPosition.z };
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPx) const
{
    return ScreenToWorld(screenPx, transform().Position(), orthographicSize);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    return WorldToScreen(world, transform().Position(), orthographicSize);
}

Vec3 Camera::MainScreenToWorld(Vec2 screenPx)
{
    if (const Camera* camera = Main())
        return camera->ScreenToWorldPoint(screenPx);
    return ScreenToWorld(screenPx, {}, kDefaultSize);
}

Vec3 Camera::MainWorldToScreen(Vec3 world)
{
    if (const Camera* camera = Main())
        return camera->WorldToScreenPoint(world);
    return WorldToScreen(world, {}, kDefaultSize);
}

} // namespace engine
