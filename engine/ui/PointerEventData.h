#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the touch that reached it.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position; // reference-canvas pixels, y down
    Vec2 pressPosition; // where the touch went down
    Vec2 delta; // movement since the last frame
    Ref<GameObject> pointerEnter; // the topmost object under the pointer now
    Ref<GameObject> pointerPress; // the object that took the press
    Ref<GameObject> rawPointerPress; // the object hit when the touch went down
    Ref<GameObject> pointerDrag; // the object receiving drag events
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
};

} // namespace engine
