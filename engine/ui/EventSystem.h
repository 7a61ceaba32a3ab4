#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
struct Touch;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool overlay = false;
    Vec2 screenPosition;
};

// Turns the frame's touches into pointer events. A touch going down raycasts the canvases and sends
// pointer-down to the topmost hit that handles it (or to the parent that does); the release goes to
// the object that took the press wherever the finger is then, and a click follows when the finger
// is released over that same object.
class EventSystem final : public EngineSystem {
public:
    [[nodiscard]] static EventSystem* Current();

    // Every raycast target under a screen point, topmost first: overlays above world canvases, then
    // by sorting layer, sorting order, and later siblings above earlier ones. Graphics under a
    // canvas group that lets touches through are skipped.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    [[nodiscard]] GameObject* RaycastTop(Vec2 screenPoint) const;
    // Whether a touch is over a UI object (any touch when pointerId is negative).
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;

    void Tick(FramePhase phase) override;

    bool enabled = true;
    // Pixels a touch must travel before a drag begins.
    float dragThreshold = 10;

private:
    void Process(const Touch& touch);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Move(PointerEventData& data);

    std::map<int, PointerEventData> pointers;
};

} // namespace engine
